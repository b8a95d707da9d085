#!/usr/bin/env python3
"""One present of the desktop game's backend at factor 2 and at factor 6 (a
4K screen), each against a bare SDL window's blit of the same size: a picture
already at the window's size copied into its framebuffer and shown (the floor
of any present; bench/bare_sdl_window --copy), measured in the same run on the same machine (Xvfb, openbox,
SDL_VIDEODRIVER=x11, through tests/support/xharness.py). The window's factor
comes from the screen: the largest whose framed window fits, 2 on 1366x768
and 6 on 3840x2160. Goal at factor 6: <= 1.2 times the bare blit. SDL's own scaled blit
(SDL_BlitScaled) and its renderer are printed beside, for comparison, and
the game's backend made to present through SDL's renderer instead of the
framebuffer (TOLVANE_SDL_PRESENT=renderer, the way taken where a window has
no framebuffer, as on macOS).

The game's side is the stand-in program of the desktop tests
(tests/platform/sdl/desktop/demo_window.cpp), which presents through the
game's backend; the bare side is bench/bare_sdl_window --framebuffer.

Usage: bench/present_at_factors.py [BUILD_DIR] [--runs N] [--presents N] [--render-driver NAME]
BUILD_DIR defaults to build/default (the optimised gcc build).
"""

import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from desktop_measurements import measure_presents  # noqa: E402
from xharness import Session  # noqa: E402 (found through desktop_measurements)

SCREENS = [(2, "1366x768x24"), (6, "3840x2160x24")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--runs", type=int, default=5, help="repetitions of each timing (median reported)")
    parser.add_argument("--presents", type=int, default=200, help="presents per timing")
    parser.add_argument("--render-driver", help="SDL_RENDER_DRIVER for the renderer rows (e.g. software)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    demo = os.path.join(build, "tests", "platform", "sdl", "desktop", "tolvane_sdl_demo")
    bare = os.path.join(build, "bench", "bare_sdl_window")
    for path in (demo, bare):
        if not os.access(path, os.X_OK):
            print("missing %s (build the default preset's tolvane_sdl_demo and bare_sdl_window)" % path)
            return 2
    print("one present, median of %d means of %d presents; the game's backend against a bare window's blit"
          % (args.runs, args.presents))
    ratios = {}
    for factor, screen in SCREENS:
        size = (240 * factor, 320 * factor)
        with tempfile.TemporaryDirectory() as folder, Session(screen=screen, workdir=folder) as x:
            if args.render_driver:
                x.env["SDL_RENDER_DRIVER"] = args.render_driver
            means = measure_presents(x, demo, bare, size, args.presents, args.runs, game_renderer=True)
        ratios[factor] = means["game"] / means["copy"]
        print("  factor %d (%dx%d on %s): game %.0f us, bare blit %.0f us: %.2f x; SDL's scaled blit %.0f us, "
              "renderer %.0f us" % (factor, size[0], size[1], screen.rsplit("x", 1)[0], means["game"], means["copy"],
                                    ratios[factor], means["blit"], means["renderer"]), flush=True)
        print("    the game's backend through SDL's renderer: %.0f us (%.2f x its framebuffer's)"
              % (means["game renderer"], means["game renderer"] / means["game"]), flush=True)
    verdict = "met" if ratios[6] <= 1.2 else "missed"
    print("goal at factor 6: <= 1.20 x the bare blit: %.2f (%s)" % (ratios[6], verdict))
    return 0


if __name__ == "__main__":
    sys.exit(main())
