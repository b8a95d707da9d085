#!/usr/bin/env python3
"""A game played in the real window with --record, then replayed headless:
the record starts with the seed and holds the pen events, the focus loss, the
restore request and the close in order; tolvane-replay, given the record,
draws the very picture the window showed, pixel for pixel, and each image
pixel covers a crisp square of the window.

Usage: record_replay_test.py TOLVANE_PROGRAM TOLVANE_REPLAY
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import game_window_test as game  # noqa: E402
from xharness import (HarnessError, IMAGE_HEIGHT, IMAGE_WIDTH, check, read_png,  # noqa: E402
                      run_checks, wait_until)

BLOCKS = 6  # taps on empty cells after the game starts


def events_of(path):
    """The record's event lines (comments left out)."""
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def replay(replay_tool, record, folder, name):
    """The replay tool's picture of the record as it stands now."""
    png = os.path.join(folder, name + ".png")
    state = os.path.join(folder, name + ".json")
    result = subprocess.run([replay_tool, "--script", record, "--png", png, "--state", state],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise HarnessError("tolvane-replay failed (%d): %s" % (result.returncode, result.stderr.strip()))
    with open(state) as f:
        return read_png(png), f.read()


def choose_cells(image):
    """Empty cells where blocks make no line of five, even counting every
    taken cell and the blocks chosen before them."""
    taken = game.board_cells(image)
    chosen = []
    for cell in sorted(taken, key=lambda c: (c[1], c[0])):
        if not taken[cell] and game.longest_line_through(taken, cell) < 5:
            taken[cell] = True
            chosen.append(cell)
        if len(chosen) == BLOCKS:
            break
    return chosen


def differences(a, b):
    return sum(1 for row_a, row_b in zip(a, b) for p, q in zip(row_a, row_b) if p != q)


def crisp(x, window):
    """Whether every window pixel of the image shows its image pixel's colour."""
    left, top, scale = x.image_origin(window)
    shot = x.screenshot()
    for y in range(IMAGE_HEIGHT * scale):
        for x_ in range(IMAGE_WIDTH * scale):
            centre = shot.pixel(left + x_ // scale * scale + scale // 2, top + y // scale * scale + scale // 2)
            if shot.pixel(left + x_, top + y) != centre:
                return False
    return True


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, replay_tool = (os.path.abspath(path) for path in sys.argv[1:])

    def scenarios(x):
        with tempfile.TemporaryDirectory(prefix="record-replay-") as folder:
            record = os.path.join(folder, "session.txt")
            first = x.start([program, "--record", record])
            window = x.wait_for_window(game.TITLE)
            x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)

            x.click(window, *game.START_STOP)
            image = game.wait_for_level_one(x, window)
            pen_events = 2
            for cell in choose_cells(image):
                x.click(window, cell[0] * game.CELL + game.CELL // 2, cell[1] * game.CELL + game.CELL // 2)
                pen_events += 2
            # Another application takes the screen, and the player comes back.
            x.minimize(window)
            x.wait_hidden(window)
            x.activate(window)
            x.wait_shown(window)

            # Every input is in the record as soon as the game has it.
            wanted = pen_events + 2
            wait_until(lambda: len(events_of(record)) >= wanted, "the record to hold %d events" % wanted)
            with open(record) as f:
                first_line = f.readline().strip()
            check(first_line.startswith("# seed ") and first_line[7:].isdigit(),
                  "the record starts with its seed: %r" % first_line)
            events = events_of(record)
            kinds = [event.split()[0] for event in events]
            check(kinds == ["down", "up"] * (pen_events // 2) + ["killfocus", "restore"],
                  "the record holds the pen, the focus loss and the restore in order: %s" % kinds)

            # The window settles on the replay's picture (the game may still
            # be drawing when the record is complete).
            expected, _ = replay(replay_tool, record, folder, "played")
            seen = []

            def same_picture():
                seen[:] = [x.image(window)]
                return seen[0] == expected
            try:
                wait_until(same_picture, "the window to show the replay's picture")
            except HarnessError:
                pass
            check(seen[0] == expected, "the window shows the replay's picture pixel for pixel (%d pixels differ)"
                  % differences(seen[0], expected))
            check(crisp(x, window), "each image pixel covers a crisp %dx%d square" % ((x.scale(window),) * 2))

            x.close(window)
            code = first.wait_exit()
            check(code == 0, "the window manager's close ends the game with 0 (got %s)" % code)
            check(first.stderr() == "", "nothing on stderr: %r" % first.stderr())
            check(events_of(record)[-1:] == ["close"], "the record ends with the close")
            _, state = replay(replay_tool, record, folder, "closed")
            check('"closed": true' in state, "replayed, the record ends the game too")
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
