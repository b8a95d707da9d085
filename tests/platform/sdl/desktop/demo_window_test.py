#!/usr/bin/env python3
"""The desktop backend in a real X server, driven through the stand-in program
(tests/platform/sdl/desktop/demo_window.cpp): its picture at the right pixels, the pen at
the right image pixel, the idle refresh, minimise and restore (by the program,
by the window manager, by a second start and from the taskbar), one instance
only, the window manager's close, and a restart after the first copy was killed.

Usage: demo_window_test.py DEMO_PROGRAM
"""

import os
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import check, close_to, expect_pixel, rgb565, run_checks  # noqa: E402

TITLE = "^Tolvane demo$"
BLUE, WHITE, RED = rgb565(0x001F), rgb565(0xFFFF), rgb565(0xF800)
GREY, YELLOW, GREEN, DARK = rgb565(0x8410), rgb565(0xFFE0), rgb565(0x07E0), rgb565(0x2104)
CLOSE = (150, 300)     # inside the Close button
MINIMISE = (210, 300)  # inside the Minimise button

def scenario_picture_pen_and_refresh(x, demo, tag):
    first = x.start([demo, tag])
    window = x.wait_for_window(TITLE)
    left, top, width, height = x.geometry(window)
    scale = width // 240
    check(scale >= 1 and (width, height) == (240 * scale, 320 * scale),
          "the window is the image at a whole scale: %dx%d" % (width, height))
    x.wait_for_pixel(window, 10, 10, BLUE)
    shot = x.screenshot()
    for point, colour, what in [((10, 10), BLUE, "cell (0,0)"), ((30, 10), WHITE, "cell (1,0)"),
                                ((0, 0), BLUE, "the top-left pixel"), ((239, 239), BLUE, "the board's last pixel"),
                                ((20, 0), WHITE, "the first pixel of cell (1,0)"), ((5, 250), GREY, "the panel"),
                                (CLOSE, YELLOW, "Close"), (MINIMISE, GREEN, "Minimise"),
                                ((239, 319), GREEN, "the image's last pixel")]:
        seen = x.pixel(window, *point, shot=shot)
        check(close_to(seen, colour), "%s at %s shows %s, expected %s" % (what, point, seen, colour))

    # The pen lands on the image pixel that was clicked, at any scale.
    x.click(window, 20, 0)
    x.wait_for_pixel(window, 30, 10, RED)
    expect_pixel(x, window, (19, 0), BLUE, "the pixel left of the clicked cell")
    x.click(window, 239, 239)
    x.wait_for_pixel(window, 230, 230, RED)

    # A pressed button is drawn without a present: only the idle refresh shows it.
    x.pen_down(window, *MINIMISE)
    x.wait_for_pixel(window, *MINIMISE, DARK)
    check(True, "the idle refresh shows the pressed Minimise button")
    return first, window


def scenario_minimise_and_restore(x, demo, tag, first, window):
    # The program minimises itself on release; the window stays in the taskbar.
    x.pen_up(window, *MINIMISE)
    x.wait_hidden(window)
    check(first.running(), "the program runs on while minimised")

    # A second start brings it back with the same picture, and exits 0.
    code = x.run([demo, tag])
    check(code == 0, "the second start exits 0 (got %s)" % code)
    x.wait_shown(window)
    x.wait_for_pixel(window, *MINIMISE, GREEN)
    expect_pixel(x, window, (30, 10), RED, "the clicked cell after the restore")
    check(len(x.windows(TITLE)) == 1, "one window after the second start")
    before = x.image(window)

    # Minimised by the window manager: the program loses the screen and hides.
    x.minimize(window)
    x.wait_hidden(window)
    code = x.run([demo, tag])
    check(code == 0, "a second start while minimised exits 0 (got %s)" % code)
    x.wait_shown(window)
    x.wait_for_pixel(window, *MINIMISE, GREEN)
    check(x.image(window) == before, "the same picture after minimise and a second start")

    # Restored from the taskbar (the window manager's activate).
    x.minimize(window)
    x.wait_hidden(window)
    x.activate(window)
    x.wait_shown(window)
    x.wait_for_pixel(window, 30, 10, RED)
    check(x.image(window) == before, "the same picture after a restore from the taskbar")

    # A second start while shown leaves one instance too.
    code = x.run([demo, tag])
    check(code == 0, "a second start while shown exits 0 (got %s)" % code)
    check(first.running() and len(x.windows(TITLE)) == 1, "still one instance")


def scenario_close(x, first, window):
    x.close(window)
    code = first.wait_exit()
    check(code == 0, "the window manager's close ends the program with 0 (got %s)" % code)
    check(first.stderr() == "", "nothing on stderr: %r" % first.stderr())


def scenario_killed_first_copy(x, demo, tag):
    first = x.start([demo, tag])
    x.wait_for_window(TITLE)
    os.kill(first.pid, signal.SIGKILL)
    first.wait_exit()
    second = x.start([demo, tag])
    window = x.wait_for_window(TITLE)
    x.wait_for_pixel(window, 10, 10, BLUE)
    check(second.running(), "a start after kill -9 of the first becomes the running copy")
    x.click(window, *CLOSE)
    code = second.wait_exit()
    check(code == 0, "the Close button ends the program with 0 (got %s)" % code)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    demo = os.path.abspath(sys.argv[1])
    tag = "--tag=%d" % os.getpid()

    def scenarios(x):
        first, window = scenario_picture_pen_and_refresh(x, demo, tag)
        scenario_minimise_and_restore(x, demo, tag, first, window)
        scenario_close(x, first, window)
        scenario_killed_first_copy(x, demo, tag)
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
