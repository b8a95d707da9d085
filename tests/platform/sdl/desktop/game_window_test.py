#!/usr/bin/env python3
"""The game itself in a real X server: the start screen's pixels, a game
started with Start/Stop, the help panel opened and closed, one instance only,
minimise and a second start bringing back the same picture, and Close then Yes
ending the program with exit code 0.

Usage: game_window_test.py TOLVANE_PROGRAM [SCREENSHOT.png]
With a second argument, also saves the window's picture after a few moves.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import HarnessError, check, close_to, expect_pixel, run_checks, wait_until  # noqa: E402

TITLE = "^Tolvane$"


def shown(r, g, b):
    """How an image colour looks on the 5-6-5 screen: cut to 5, 6 and 5 bits,
    then widened again by bit replication."""
    r5, g6, b5 = r >> 3, g >> 2, b >> 3
    return ((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2))


BOARD_GREEN = shown(218, 227, 185)
GRID_LINE = shown(74, 74, 0)
BEVEL_OUTER = shown(235, 227, 203)
CREAM = shown(245, 241, 228)
START_STOP, HELP, CLOSE = (50, 250), (50, 280), (220, 305)
HELP_CLOSE_BUTTON = (211, 229)  # inside the help panel's corner button
YES = (50, 200)

CELL = 20  # board cell side in image pixels
BOARD_SIDE = 12


def board_cells(image):
    """For each cell (cx, cy), whether it is taken (block or rock): an empty
    cell shows the board's green at its centre."""
    return {(cx, cy): not close_to(image[cy * CELL + CELL // 2][cx * CELL + CELL // 2], BOARD_GREEN)
            for cx in range(BOARD_SIDE) for cy in range(BOARD_SIDE)}


def longest_line_through(taken, cell):
    longest = 1
    for dx, dy in ((1, 0), (0, 1), (1, 1), (1, -1)):
        run = 1
        for sign in (1, -1):
            cx, cy = cell[0] + sign * dx, cell[1] + sign * dy
            while taken.get((cx, cy)):
                run += 1
                cx, cy = cx + sign * dx, cy + sign * dy
        longest = max(longest, run)
    return longest


def safe_empty_cell(image):
    """An empty cell where a block makes no line of five even if every taken
    cell were a block, preferring one with the fewest taken neighbours."""
    taken = board_cells(image)
    candidates = []
    for cell, occupied in taken.items():
        if occupied or longest_line_through(taken, cell) >= 5:
            continue
        neighbours = sum(taken.get((cell[0] + dx, cell[1] + dy), False)
                         for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy)
        candidates.append((neighbours, cell))
    return min(candidates)[1] if candidates else None


def counter_places(image, left):
    """For each of a counter's four glyph places, whether it shows ink."""
    places = []
    for place in range(4):
        x0 = left + 14 * place
        ink = any(not close_to(image[y][x], CREAM) for y in range(268, 292) for x in range(x0, x0 + 14))
        places.append(ink)
    return places


def scenario_start_screen(x, program):
    first = x.start([program])
    window = x.wait_for_window(TITLE)
    x.wait_for_pixel(window, 0, 0, BOARD_GREEN)
    shot = x.screenshot()
    for point, colour, what in [((0, 0), BOARD_GREEN, "board green"), ((19, 5), GRID_LINE, "the grid line"),
                                ((10, 10), BEVEL_OUTER, "the title's top-left corner"),
                                ((229, 229), BEVEL_OUTER, "the title's bottom-right corner"),
                                ((0, 240), BEVEL_OUTER, "the control panel's top-left corner")]:
        expect_pixel(x, window, point, colour, what, shot)
    image = x.image(window)
    check(counter_places(image, 112) == [False] * 4, "the Level counter is empty")
    check(counter_places(image, 177) == [False] * 4, "the Score counter is empty")
    return first, window


def wait_for_picture(x, window, what, test):
    """Waits until the window's picture passes the test (animations and slides
    take a moment), and returns it."""
    seen = []

    def settled():
        seen[:] = [x.image(window)]
        return test(seen[0])
    try:
        wait_until(settled, what)
    except HarnessError:
        pass  # the checks that follow say what is wrong
    return seen[0] if seen else x.image(window)


def wait_for_level_one(x, window):
    """Waits for the first level after a tap on Start, whole, and returns it.
    Level generation repaints every cell, then the counters are drawn, the
    Level's and then the Score's, each shown as it is drawn: a picture taken
    between the two is no picture the game rests on."""
    return wait_for_picture(x, window, "level 1 and its counters",
                            lambda image: counter_places(image, 112)[3] and any(counter_places(image, 177))
                            and not close_to(image[10][10], BEVEL_OUTER))


def scenario_start_a_game(x, window):
    x.click(window, *START_STOP)
    image = wait_for_level_one(x, window)
    check(not close_to(image[10][10], BEVEL_OUTER), "the title panel is gone")
    check(counter_places(image, 112) == [False, False, False, True], "the Level counter shows one digit")
    check(any(counter_places(image, 177)), "the Score counter shows the score")
    return image


def scenario_help(x, window, before):
    x.click(window, *HELP)
    x.wait_for_pixel(window, 120, 100, CREAM)
    x.click(window, *HELP_CLOSE_BUTTON)
    after = wait_for_picture(x, window, "the help panel to slide out", lambda image: image == before)
    check(after == before, "closing the help panel brings back the picture beneath")


def scenario_single_instance(x, program, first, window, before):
    code = x.run([program])
    check(code == 0, "a second start exits 0 (got %s)" % code)
    check(first.running() and len(x.windows(TITLE)) == 1, "one instance runs")

    x.minimize(window)
    x.wait_hidden(window)
    check(first.running(), "the game runs on while minimised")
    code = x.run([program])
    check(code == 0, "a second start while minimised exits 0 (got %s)" % code)
    x.wait_shown(window)
    after = wait_for_picture(x, window, "the picture to come back", lambda image: image == before)
    check(after == before, "the second start brings back the same picture")


def scenario_close(x, first, window):
    x.click(window, *CLOSE)
    x.wait_for_pixel(window, 120, 150, CREAM)
    x.click(window, *YES)
    code = first.wait_exit()
    check(code == 0, "Close then Yes ends the program with exit code 0 (got %s)" % code)
    check(first.stderr() == "", "nothing on stderr: %r" % first.stderr())


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])

    def scenarios(x):
        first, window = scenario_start_screen(x, program)
        picture = scenario_start_a_game(x, window)
        scenario_help(x, window, picture)
        scenario_single_instance(x, program, first, window, picture)
        if len(sys.argv) == 3:
            x.save_png(window, sys.argv[2])
        scenario_close(x, first, window)
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
