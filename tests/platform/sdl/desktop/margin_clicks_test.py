#!/usr/bin/env python3
"""Clicks in the margin of a window larger than the picture: the desktop
window made full screen by the window manager (as a tiling window manager or
a player's full-screen key would) shows the picture centred at the largest
whole factor, with black margins around it.

A press that goes down in a margin reaches the game not at all, even when it
is lifted over the picture: no block in column 0, no button at the edge,
nothing in the record. A press that goes down on a button and is lifted in a
margin ends there, as a press slid off a button always does in the game (its
action follows its release), at the place it went down. The record holds
exactly what the game was given: replayed, it is the window's picture.

Usage: margin_clicks_test.py TOLVANE_PROGRAM TOLVANE_REPLAY
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import game_window_test as game  # noqa: E402
from record_replay_test import events_of, replay  # noqa: E402
from xharness import IMAGE_HEIGHT, IMAGE_WIDTH, check, close_to, run_checks, wait_until  # noqa: E402

SCREEN = (1280, 1024)


def press_at_screen(x, down, up):
    """The left button pressed at one screen point and released at another."""
    for point, action in ((down, "mousedown"), (up, "mouseup")):
        x.pointer_to_screen(*point)
        x._tool(["xdotool", action, "1"])


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, replay_tool = (os.path.abspath(path) for path in sys.argv[1:])

    def scenarios(x):
        with tempfile.TemporaryDirectory(prefix="margin-clicks-") as folder:
            record = os.path.join(folder, "session.txt")
            started = x.start([program, "--seed", "7", "--record", record])
            window = x.wait_for_window(game.TITLE)
            x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
            x.click(window, *game.START_STOP)
            level = game.wait_for_level_one(x, window)
            wait_until(lambda: len(events_of(record)) == 2, "the record to hold the tap on Start")

            # A tiling window manager ignores the window's fixed size; openbox,
            # told to forget it, then makes the window full screen.
            x._tool(["xprop", "-id", str(window), "-remove", "WM_NORMAL_HINTS"])
            x._tool(["wmctrl", "-i", "-r", hex(window), "-b", "add,fullscreen"])
            wait_until(lambda: x.geometry(window)[2:] == SCREEN, "the window to fill the %dx%d screen" % SCREEN)
            left, top, scale = x.image_origin(window)
            check((left, top, scale) == (280, 32, 3), "the picture is centred at 3 in the full-screen window "
                  "(at %d, %d, factor %d)" % (left, top, scale))
            wait_until(lambda: x.image(window) == level, "the picture to be shown again, full screen")
            shot = x.screenshot()
            check(close_to(shot.pixel(100, 500), (0, 0, 0)), "the margin is black")

            # Down in the margins beside the board's first and last columns,
            # above and below the picture, and left of the buttons: one of
            # them lifted over an empty board cell, which a down there would fill.
            row = top + 5 * game.CELL * scale + scale
            empty = game.safe_empty_cell(level)
            over_empty = x.screen_point(window, empty[0] * game.CELL + 10, empty[1] * game.CELL + 10)
            for down, up in [((left - 1, row), (left - 1, row)), ((left + IMAGE_WIDTH * scale, row),) * 2,
                             ((640, top - 1),) * 2, ((640, top + IMAGE_HEIGHT * scale),) * 2,
                             ((100, top + 250 * scale),) * 2, ((left - 30, row), over_empty)]:
                press_at_screen(x, down, up)
            # The game has taken whatever it was given once a tap on the
            # picture, which changes nothing, is in the record after them.
            x.click(window, 120, 260)  # between the counters: no control
            wait_until(lambda: len(events_of(record)) >= 4, "the record to hold the tap between the counters")
            check(events_of(record)[2:] == ["down 120 260", "up 120 260"],
                  "presses that went down in a margin are not in the record (%r)" % events_of(record)[2:])
            check(x.image(window) == level, "presses that went down in a margin changed nothing on the picture")

            # Down on Help, lifted in the right margin: the press ends, and
            # Help acts on its release as a press slid off it always does.
            press_at_screen(x, x.screen_point(window, *game.HELP), (1200, 500))
            x.wait_for_pixel(window, 120, 100, game.CREAM)
            wait_until(lambda: len(events_of(record)) >= 6, "the record to hold the press on Help")
            check(events_of(record)[4:] == ["down %d %d" % game.HELP, "up %d %d" % game.HELP],
                  "a press lifted in a margin ends where it went down (%r)" % events_of(record)[4:])
            x.click(window, *game.HELP_CLOSE_BUTTON)
            after = game.wait_for_picture(x, window, "the help panel to slide out", lambda image: image == level)
            wait_until(lambda: len(events_of(record)) >= 8, "the record to hold the panel's answer")

            expected, _ = replay(replay_tool, record, folder, "margins")
            check(after == expected, "the record replayed is the window's picture")
            x.close(window)
            code = started.wait_exit()
            check(code == 0, "the game ends with 0 (got %s)" % code)
    return run_checks(scenarios, screen="%dx%dx24" % SCREEN)


if __name__ == "__main__":
    sys.exit(main())
