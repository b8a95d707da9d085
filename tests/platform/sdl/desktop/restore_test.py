#!/usr/bin/env python3
"""The game's restore and its window's end, in a real X server: many cycles of
Minimise, a restore (a second start, or the window manager's own from the
taskbar) and a click at once, each click reaching the game; a click on the
window while another window has the focus reaching the game too; a second start
answered while hundreds of silent connections are held open, with the game's
descriptors and threads back where they were; many second starts at once
leaving one game that still answers clicks; and the window destroyed from
outside ending the game with exit code 0 and nothing on stderr.

openbox's iconify animation is turned off here: openbox drops clicks on a
window while it thinks that animation runs, which is the window manager's
business (see docs/architecture.md), not the program's.

Usage: restore_test.py TOLVANE_PROGRAM [CYCLES] [SILENT_CONNECTIONS]
"""

import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import (HarnessError, check, open_descriptors, run_checks, threads,  # noqa: E402
                      wait_until)

TITLE = "^Tolvane$"
MINIMISE = (194, 307)
CLASS_NAME = "TOLVANE"


def start_game(x, program):
    # The record says, when a click seems lost, whether the game heard it.
    game = x.start([program, "--record", os.path.join(x.workdir, "record.txt")])
    window = x.wait_for_window(TITLE)
    x.wait_for_pixel(window, 0, 0, (222, 227, 189))  # the start screen is drawn
    return game, window


def minimise_by_click(x, window, what):
    """Clicks Minimise and waits for the window to go: the click reached the game."""
    x.click(window, *MINIMISE)
    try:
        x.wait_hidden(window, timeout=10)
        return True
    except HarnessError:
        with open(os.path.join(x.workdir, "record.txt")) as record:
            heard = [line.strip() for line in record if not line.startswith("#")][-6:]
        check(False, "the click on Minimise after %s reached the game (the record ends %s)\n%s"
              % (what, heard, x.describe()))
        return False


def scenario_restore_then_click(x, program, game, window, cycles):
    lost = 0
    for cycle in range(cycles):
        if not minimise_by_click(x, window, "cycle %d's restore" % cycle):
            lost += 1
            break
        by_second_start = cycle % 2 == 0
        if by_second_start:
            code = x.run([program])
            if code != 0:
                check(False, "a second start exits 0 (got %s)" % code)
        else:
            x.activate(window)
        x.wait_shown(window)
        # The click comes as soon as the window manager has finished bringing
        # the window back (it focuses it last): openbox drops a click that
        # meets its own activation of the window, whatever the program does.
        x.wait_active(window)
    check(lost == 0, "every click right after a restore reached the game (%d cycles)" % cycles)
    check(game.running() and game.stderr() == "", "the game runs on, nothing on stderr")
    minimise_by_click(x, window, "the last restore")



def scenario_click_from_behind(x, program, game, window, cycles=5):
    """The window is minimised. Brought back, it loses the focus to another
    window; the click that brings it forward again is the game's too, as a
    tap on a window in the background is on Windows and in the page."""
    title = "another window"
    x.start(["xmessage", "-geometry", "+0+0", "-title", title, title])
    other = wait_until(lambda: x.windows("^%s$" % title), "the other window")[0]
    lost = 0
    for cycle in range(cycles):
        check(x.run([program]) == 0, "a second start brings the game back (%d)" % cycle)
        x.wait_shown(window)
        x.wait_active(window)
        x.activate(other)
        x.wait_active(other)
        if not minimise_by_click(x, window, "another window had the focus (%d)" % cycle):
            lost += 1
            break
    check(lost == 0, "every click on the window behind another reached the game (%d cycles)" % cycles)
    check(game.running() and game.stderr() == "", "the game runs on, nothing on stderr")


def scenario_silent_crowd(x, program, game, window, count):
    """The window is minimised. Hundreds of connections sit silent while a
    second start brings it back."""
    descriptors, thread_count = open_descriptors(game.pid), threads(game.pid)
    name = "\0tolvane-%s-%d@%s" % (CLASS_NAME, os.getuid(), x.display)
    crowd = []
    try:
        for _ in range(count):
            peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            peer.connect(name)
            crowd.append(peer)
        code = x.run([program])
        check(code == 0, "a second start among %d silent connections exits 0 (got %s)" % (count, code))
        x.wait_shown(window)
        check(True, "the second start brought the window back among %d silent connections" % count)
    finally:
        for peer in crowd:
            peer.close()
    wait_until(lambda: open_descriptors(game.pid) == descriptors,
               "the game's descriptors to come back to %d" % descriptors)
    check(threads(game.pid) == thread_count, "the game's threads are back to %d" % thread_count)


def scenario_many_second_starts(x, program, game, window, count=20):
    """Second starts all at once: each exits 0, one game remains and answers clicks."""
    starts = [x.start([program]) for _ in range(count)]
    codes = [start.wait_exit() for start in starts]
    check(codes == [0] * count, "%d second starts at once all exit 0 (got %s)" % (count, sorted(set(codes))))
    check(game.running() and len(x.windows(TITLE)) == 1, "one game remains")
    x.wait_shown(window)
    if minimise_by_click(x, window, "%d second starts" % count):
        check(x.run([program]) == 0, "a second start brings it back once more")
        x.wait_shown(window)


def scenario_destroyed_from_outside(x, game, window):
    x.destroy(window)
    code = game.wait_exit()
    check(code == 0, "a window destroyed from outside ends the game with exit code 0 (got %s)" % code)
    check(game.stderr() == "", "nothing on stderr: %r" % game.stderr())


def main():
    if len(sys.argv) not in (2, 3, 4):
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    cycles = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    silent = int(sys.argv[3]) if len(sys.argv) > 3 else 300

    def scenarios(x):
        game, window = start_game(x, program)
        scenario_restore_then_click(x, program, game, window, cycles)
        scenario_click_from_behind(x, program, game, window)
        scenario_silent_crowd(x, program, game, window, silent)
        scenario_many_second_starts(x, program, game, window)
        scenario_destroyed_from_outside(x, game, window)
    return run_checks(scenarios, iconify_animation=False)


if __name__ == "__main__":
    sys.exit(main())
