#!/usr/bin/env python3
"""The Windows program's --record FILE under Wine: a played session, with a
minimise from the title bar, a restore by a second start, the game's own
Minimise and a restore from the taskbar, is recorded as a replay script whose
replay by tolvane-replay gives the window's last picture pixel for pixel; a
game started without --seed is recorded with the tick count's seed. The
second start, itself given --record, creates no file; a record that cannot be
made (a folder as the file) is said in a message box and the program ends 1
without starting the game. Started from a shortcut set to "Minimized", the
game writes nothing to the record until the player acts; from one set to
"Maximized", its window keeps its own size.

Usage: wine_record_test.py TOLVANE_EXE TOLVANE_REPLAY
WINEPREFIX names the Wine prefix to run in (made once per run by CTest).
"""

import os
import re
import sys

from wine_program import answer_message_box, close_game, game, main, replayed_picture, same_picture
from xharness import HarnessError, check, wait_until  # noqa: E402 (found through wine_program)

TAPS = [game.START_STOP, (30, 30), (110, 110), (200, 50)]
# A level on which none of the session's taps makes a line or completes the
# track: the panel either would open takes every tap after it, the game's
# Minimise included. (Of the levels laid out from the tick count, about one in
# three does, so the session's own level is fixed.)
SEED = 5
MINIMIZE = (190, 305)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def recorded_inputs(record):
    """The inputs the program has written to its record so far, its seed line left out."""
    try:
        with open(record, encoding="utf-8") as f:
            return f.read().splitlines()[1:]
    except FileNotFoundError:
        return []


def wait_recorded(record, lines, what):
    """Waits until the record ends with these lines: the program has taken
    those inputs. The window manager's minimise and restore reach the program
    in its own time, and a restore request (a posted message) is handled
    before input still queued behind it, so each step waits for the last to
    be taken, as a player's would have been."""
    try:
        wait_until(lambda: recorded_inputs(record)[-len(lines):] == lines, what)
    except HarnessError as error:
        raise HarnessError("%s; the record ends %r" % (error, recorded_inputs(record)[-6:])) from None


def taps_recorded(*taps):
    return [line for x, y in taps for line in ("down %d %d" % (x, y), "up %d %d" % (x, y))]


def check_replays_to_window(x, window, replay, record, workdir, name, claim):
    """The record so far, replayed, is the picture the window comes to; that picture."""
    picture = replayed_picture(replay, record, workdir, name)
    seen = game.wait_for_picture(x, window, "the window to show the replayed record's picture",
                                 lambda image: same_picture(image, picture))
    check(same_picture(seen, picture), claim)
    return picture


def scenario_recorded_session(x, program, replay, workdir):
    record = os.path.join(workdir, "session.txt")
    other = os.path.join(workdir, "second.txt")
    first = x.start([program, "--seed", str(SEED), "--record", windows_path(record)])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    for tap in TAPS:
        x.click(window, *tap)
    wait_recorded(record, taps_recorded(*TAPS), "the game to take the taps")
    x.minimize(window)  # from the title bar: the screen is lost
    x.wait_hidden(window)
    wait_recorded(record, ["killfocus"], "the game to hear of the minimise")
    code = x.run([program, "--record", windows_path(other)])
    check(code == 0, "a second start exits 0 (got %s)" % code)
    check(not os.path.exists(other), "a second start given --record creates no file")
    x.wait_shown(window)
    wait_recorded(record, ["restore"], "the second start's restore request")
    x.click(window, 60, 180)
    wait_recorded(record, taps_recorded((60, 180)), "the game to take the tap")
    x.click(window, *MINIMIZE)  # the game's own Minimise
    x.wait_hidden(window)
    x.activate(window)  # as from the taskbar
    x.wait_shown(window)
    wait_recorded(record, ["restore"], "the restore from the taskbar")
    # The game's own hiding is not an input: its replay hides the window itself.
    check(recorded_inputs(record)[-3:] == taps_recorded(MINIMIZE) + ["restore"],
          "the game's own Minimise adds no loss of the screen to the record (%r)" % recorded_inputs(record)[-4:])
    x.click(window, 150, 90)
    wait_recorded(record, taps_recorded((150, 90)), "the game to take the last tap")
    # Every input is in the file as it happens: the record so far, replayed,
    # is the picture the window comes to once the last tap has been handled.
    picture = check_replays_to_window(x, window, replay, record, workdir, "so-far",
                                      "the record so far replayed by tolvane-replay gives the window's picture")
    close_game(x, window, first, "the recorded game")

    with open(record, encoding="utf-8") as f:
        lines = f.read().splitlines()
    check(lines[:1] == ["# seed %d" % SEED], "the record names its seed first (%r)" % lines[:1])
    for word in ("killfocus", "restore", "close"):
        check(word in lines, "the record holds a %s line" % word)
    check(same_picture(replayed_picture(replay, record, workdir, "whole"), picture),
          "the whole record, its close included, replays to the window's last picture")


def scenario_seed_from_tick_count(x, program, replay, workdir):
    """Without --seed the level comes from the tick count, which the record
    names: a started game's record replays to the window's picture."""
    record = os.path.join(workdir, "tick-count.txt")
    started = x.start([program, "--record", windows_path(record)])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    x.click(window, *game.START_STOP)
    wait_recorded(record, taps_recorded(game.START_STOP), "the game to take the tap")
    check_replays_to_window(x, window, replay, record, workdir, "tick-count",
                            "a record without --seed replays to the window's level")
    close_game(x, window, started, "the game")
    with open(record, encoding="utf-8") as f:
        first_line = f.readline().strip()
    check(re.fullmatch(r"# seed \d+", first_line) is not None, "the record names the tick count's seed (%r)" % first_line)


def started_as_shortcut(x, exe, show, arguments):
    """The program started as a shortcut set to "Minimized" or "Maximized"
    starts it: Wine's start.exe passes /min or /max on as the show command
    of the new process's STARTUPINFO."""
    return x.start(["wine", "start", "/wait", show, "/unix", exe] + arguments)


def scenario_shortcut_starts(x, program, exe, replay, workdir):
    """From a "Minimized" shortcut the record holds nothing until the player
    acts: brought forward, the window has its own size and its record replays
    to its picture. From a "Maximized"
    shortcut the window opens at its own size too."""
    record = os.path.join(workdir, "minimised.txt")
    started = started_as_shortcut(x, exe, "/min", ["--seed", str(SEED), "--record", windows_path(record)])
    wait_until(lambda: x.windows(game.TITLE), "the minimised game's window")
    window = x.windows(game.TITLE)[0]
    wait_until(lambda: os.path.exists(record), "the record to begin")
    # Under Wine the window is mapped, then iconified at the game's first
    # ShowWindow; openbox, still taking the new window on, may map it again,
    # which Wine hears as the player restoring it. Either way no one took the
    # screen from the game: the player brings the window forward (from the
    # taskbar, if it is there) and plays.
    x.activate(window)
    x.wait_shown(window)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    size = tuple(x.geometry(window)[2:])
    check(size == (720, 960), "brought back, the window has its own size (%dx%d)" % size)
    x.click(window, *game.START_STOP)
    wait_recorded(record, taps_recorded(game.START_STOP), "the game to take the tap")
    check(recorded_inputs(record) == taps_recorded(game.START_STOP),
          "a minimised start writes no input nobody gave to the record (%r)" % recorded_inputs(record))
    check_replays_to_window(x, window, replay, record, workdir, "minimised",
                            "the record of a minimised start replays to the window's picture")
    close_game(x, window, started, "the minimised start")

    wait_until(lambda: not x.windows(game.TITLE), "the windows of the program before to go")
    started = started_as_shortcut(x, exe, "/max", ["--seed", str(SEED)])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    wait_until(lambda: tuple(x.geometry(window)[2:]) == (720, 960),
               "a \"Maximized\" start's window at its own size (%s)" % (x.geometry(window)[2:],))
    close_game(x, window, started, "the maximised start")


def scenario_refused(x, program, workdir):
    folder = os.path.join(workdir, "a folder")
    os.mkdir(folder)
    answer_message_box(x, program, ["--record", windows_path(folder)], 1, "a record that cannot be made")
    check(not x.windows(game.TITLE), "and the game did not start")


def scenarios_for(program, replay, workdir):
    exe = os.path.abspath(sys.argv[1])

    def scenarios(x):
        scenario_shortcut_starts(x, program, exe, replay, workdir)
        scenario_recorded_session(x, program, replay, workdir)
        scenario_seed_from_tick_count(x, program, replay, workdir)
        scenario_refused(x, program, workdir)
    return scenarios


if __name__ == "__main__":
    # openbox's iconify animation can swallow the clicks that follow a
    # restore (docs/architecture.md): off, as in the desktop's tests.
    sys.exit(main(__doc__, scenarios_for, iconify_animation=False))
