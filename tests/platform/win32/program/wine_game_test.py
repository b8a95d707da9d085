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

import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "..", "support"))
# The desktop window test's points and pictures, which the Windows program shares.
sys.path.insert(0, os.path.join(here, "..", "..", "sdl", "desktop"))
import game_window_test as game  # noqa: E402
from xharness import check, close_to, cpu_seconds, read_png, run_checks, wait_until  # noqa: E402

SEED = 1234
TAPS = [game.START_STOP, (30, 30), (110, 110), (200, 50), (60, 180)]
MINIMIZE = (190, 305)
IDLE_SECONDS = 10.0
IDLE_CPU_LIMIT = 0.3  # CPU seconds over the idle span: a waiting message loop, not a spinning one


def same_picture(a, b):
    return len(a) == len(b) and all(close_to(p, q) for ra, rb in zip(a, b) for p, q in zip(ra, rb))


def replay_picture(replay, workdir):
    script = os.path.join(workdir, "taps.txt")
    png = os.path.join(workdir, "replay.png")
    with open(script, "w") as f:
        f.write("".join("tap %d %d\n" % tap for tap in TAPS))
    subprocess.run([replay, "--seed", str(SEED), "--script", script, "--png", png], check=True)
    return read_png(png)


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
    x.close(window)
    code = seeded.wait_exit()
    check(code == 0, "the close box ends the program with exit code 0 (got %s)" % code)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    exe, replay = (os.path.abspath(arg) for arg in sys.argv[1:])
    if not os.access(replay, os.X_OK):
        print("skipped: %s is missing (build it: cmake --build --preset default --target tolvane-replay)" % replay)
        return 77
    with tempfile.TemporaryDirectory() as workdir:
        # The desktop scenarios take one program to run: a starter that runs
        # the Windows program under Wine, passing its arguments and exit code on.
        program = os.path.join(workdir, "tolvane")
        with open(program, "w") as f:
            f.write('#!/bin/sh\nexec wine "%s" "$@"\n' % exe)
        os.chmod(program, 0o755)
        expected = replay_picture(replay, workdir)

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
        # openbox's iconify animation can leave a window restored from the
        # taskbar unheard of (docs/architecture.md): off, as in the desktop's
        # restore tests.
        return run_checks(scenarios, iconify_animation=False)


if __name__ == "__main__":
    sys.exit(main())
