#!/usr/bin/env python3
"""The Windows program under Wine in a real X server with openbox: the same
scenarios as the desktop program's (start screen, level 1, help panel, one
instance, minimise and a second start, Close then Yes), then what is the
Windows backend's own: with --seed the picture after a script of taps equals
tolvane-replay's for the same seed and taps; the game's Minimise button sends
the window to the taskbar and restoring it from there brings the picture back;
an idle game uses next to no CPU.

Usage: wine_game_test.py TOLVANE_EXE TOLVANE_REPLAY
WINEPREFIX names the Wine prefix to run in (made once per run by CTest).
"""

import sys
import time

from wine_program import close_game, game, main, replayed_taps, same_picture
from xharness import check, cpu_seconds, wait_until  # noqa: E402 (found through wine_program)

SEED = 1234
TAPS = [game.START_STOP, (30, 30), (110, 110), (200, 50), (60, 180)]
MINIMIZE = (190, 305)
IDLE_SECONDS = 10.0
IDLE_CPU_LIMIT = 0.3  # CPU seconds over the idle span: a waiting message loop, not a spinning one


def scenario_seeded_taps(x, program, expected):
    seeded = x.start([program, "--seed", str(SEED)])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    for tap in TAPS:
        x.click(window, *tap)
    seen = game.wait_for_picture(x, window, "the seeded game's picture", lambda image: same_picture(image, expected))
    check(same_picture(seen, expected), "with --seed %d the picture after the taps equals tolvane-replay's" % SEED)
    return seeded, window


def scenario_idle(x, seeded):
    before = cpu_seconds(seeded.pid)
    time.sleep(IDLE_SECONDS)  # the span measured, not a wait for a state
    used = cpu_seconds(seeded.pid) - before
    check(used <= IDLE_CPU_LIMIT, "idle for %.0f s the game used %.2f s of CPU" % (IDLE_SECONDS, used))


def scenario_minimise_button(x, seeded, window):
    before = x.image(window)
    x.click(window, *MINIMIZE)
    x.wait_hidden(window)
    check(seeded.running(), "the Minimise button leaves the game running")
    x.activate(window)  # as from the taskbar
    x.wait_shown(window)
    after = game.wait_for_picture(x, window, "the picture after restoring", lambda image: image == before)
    check(after == before, "restoring from the taskbar brings back the same picture")


def scenario_close_box(x, seeded, window):
    close_game(x, window, seeded, "the close box: the program")


def scenarios_for(program, replay, workdir):
    expected = replayed_taps(replay, TAPS, workdir, SEED)

    def scenarios(x):
        first, window = game.scenario_start_screen(x, program)
        picture = game.scenario_start_a_game(x, window)
        game.scenario_help(x, window, picture)
        game.scenario_single_instance(x, program, first, window, picture)
        game.scenario_close(x, first, window)
        wait_until(lambda: not x.windows(game.TITLE), "the first window to go")
        seeded, window = scenario_seeded_taps(x, program, expected)
        scenario_idle(x, seeded)
        scenario_minimise_button(x, seeded, window)
        scenario_close_box(x, seeded, window)
    return scenarios


if __name__ == "__main__":
    # openbox's iconify animation can leave a window restored from the
    # taskbar unheard of (docs/architecture.md): off, as in the desktop's
    # restore tests.
    sys.exit(main(__doc__, scenarios_for, iconify_animation=False))
