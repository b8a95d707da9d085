#!/usr/bin/env python3
"""The Windows program under Wine at 96, 144 and 192 DPI (Wine's LogPixels),
and its command line the Windows way.

At each DPI the window's client area is the 240x320 picture at the largest
whole factor whose window, frame included, fits the screen (720x960 on
1280x1024); every screen pixel of it shows the picture pixel it
belongs to (crisp: no blur, no stretching by the system); and the pen maps to
the right picture pixel even at the first and last screen pixel of a picture
pixel's square: taps there give tolvane-replay's picture for the same taps.

Then the options: --version, --help and a mistake answer in a message box
(exit 0, 0 and 2 once it is closed), and an argument that is not an option
(a file dropped on the program) is ignored: the game starts.

Usage: wine_dpi_test.py TOLVANE_EXE TOLVANE_REPLAY
WINEPREFIX names the Wine prefix to run in (made once per run by CTest).
"""

import subprocess
import sys

from wine_program import answer_message_box, close_game, game, main, replayed_taps, same_picture
from xharness import IMAGE_HEIGHT, IMAGE_WIDTH, check, close_to  # noqa: E402 (found through wine_program)

SEED = 4321
DPIS = [96, 144, 192]
SCREEN = (1280, 1024)
# Board taps, each at a corner of its picture pixel's square of screen pixels:
# "last" is its bottom-right screen pixel, "first" its top-left. (39, 39) and
# (40, 40) lie in neighbouring cells, so a mapping one screen pixel off lands
# in the wrong cell.
TAPS = [(game.START_STOP, "centre"), ((39, 39), "last"), ((40, 80), "first"), ((119, 160), "last"),
        ((200, 219), "first"), ((60, 180), "last")]
DPI_KEYS = [r"HKCU\Control Panel\Desktop",
            r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"]


def set_dpi(x, dpi):
    """Sets Wine's DPI and restarts the prefix's server, so the next program reads it."""
    for key in DPI_KEYS:
        subprocess.run(["wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                       env=x.env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-k"], env=x.env, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=x.env, stderr=subprocess.DEVNULL)


def click_screen(x, sx, sy):
    where = dict(item.split(":") for item in x._tool(["xdotool", "getmouselocation"]).split()[:2])
    if (int(where["x"]), int(where["y"])) != (sx, sy):
        x._tool(["xdotool", "mousemove", "--sync", str(sx), str(sy)])
    x._tool(["xdotool", "mousedown", "1"])
    x._tool(["xdotool", "mouseup", "1"])


def tap_point(left, top, scale, point, where):
    px, py = point
    offset = {"first": 0, "last": scale - 1, "centre": scale // 2}[where]
    return left + px * scale + offset, top + py * scale + offset


def crisp_mismatch(shot, left, top, scale, expected):
    """The first screen pixel of the client area that does not show its picture
    pixel, as (sx, sy, seen, wanted), or None."""
    for y in range(IMAGE_HEIGHT * scale):
        row = expected[y // scale]
        for x in range(IMAGE_WIDTH * scale):
            seen = shot.pixel(left + x, top + y)
            if not close_to(seen, row[x // scale]):
                return x, y, seen, row[x // scale]
    return None


def scenario_dpi(x, program, dpi, expected):
    set_dpi(x, dpi)
    seeded = x.start([program, "--seed", str(SEED)])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    left, top, width, height = x.geometry(window)
    scale = width // IMAGE_WIDTH
    check(scale >= 1 and (width, height) == (IMAGE_WIDTH * scale, IMAGE_HEIGHT * scale),
          "at %d DPI the client area %dx%d is the picture at a whole factor (%d)" % (dpi, width, height, scale))
    check(left >= 0 and top >= 0 and left + width <= SCREEN[0] and top + height <= SCREEN[1],
          "at %d DPI the window (%d, %d, %dx%d) is on the %dx%d screen" % (dpi, left, top, width, height, *SCREEN))
    for point, where in TAPS:
        click_screen(x, *tap_point(left, top, scale, point, where))
    game.wait_for_picture(x, window, "the seeded game's picture at %d DPI" % dpi,
                          lambda image: same_picture(image, expected))
    mismatch = crisp_mismatch(x.screenshot(), left, top, scale, expected)
    check(mismatch is None, "at %d DPI every screen pixel shows its picture pixel after taps at the squares' "
          "corners (first mismatch: %s)" % (dpi, mismatch))
    close_game(x, window, seeded, "at %d DPI the game" % dpi)
    return scale


def scenario_options(x, program):
    answer_message_box(x, program, ["--version"], 0, "--version")
    answer_message_box(x, program, ["--help"], 0, "--help")
    answer_message_box(x, program, ["--bogus"], 2, "a bad option")
    answer_message_box(x, program, ["--seed", "12a"], 2, "a bad seed")
    dropped = x.start([program, r"C:\users\Public\Desktop\dropped file.txt"])
    window = x.wait_for_window(game.TITLE)
    x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
    check(dropped.running(), "a file dropped on the program is ignored: the game starts")
    close_game(x, window, dropped, "and it")


def scenarios_for(program, replay, workdir):
    expected = replayed_taps(replay, [point for point, _ in TAPS], workdir, SEED)

    def scenarios(x):
        try:
            scales = [scenario_dpi(x, program, dpi, expected) for dpi in DPIS]
            print("factors at %s DPI: %s" % (DPIS, scales), flush=True)
            # 720x960 and its frame fit 1280x1024 at every DPI: the frame is
            # taken off the screen once, and nothing more.
            check(scales == [3] * len(DPIS), "on a %dx%d screen the client area is 720x960 at every DPI "
                  "(factors %s)" % (*SCREEN, scales))
        finally:
            set_dpi(x, 96)  # the prefix as the other tests expect it
        scenario_options(x, program)
    return scenarios


if __name__ == "__main__":
    sys.exit(main(__doc__, scenarios_for, screen="%dx%dx24" % SCREEN))
