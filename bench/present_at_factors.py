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
no framebuffer, as on macOS). Each run times every way once, one after the
other; a ratio is the median of the runs' own ratios, so the machine's load
moves both sides of a ratio alike.

The game's side is the stand-in program of the desktop tests
(tests/platform/sdl/desktop/demo_window.cpp), which presents through the
game's backend; the bare side is bench/bare_sdl_window --copy.

With --windows, the same for the Windows program's backend under Wine (whose
screen is the X screen): bench/windows/backend_presents.exe presents through
the backend in a window the backend placed, against
bench/windows/bare_win32_window.exe --presents, which copies a ready 32-bit
picture of the same size one to one into its window (BitBlt from a DIB
section, GetDC to GdiFlush, as the backend does). --no-desktop leaves the
desktop half out.

Usage: bench/present_at_factors.py [BUILD_DIR] [--windows [WINDOWS_BUILD_DIR]] [--no-desktop]
                                   [--runs N] [--presents N] [--render-driver NAME]
BUILD_DIR defaults to build/default (the optimised gcc build), WINDOWS_BUILD_DIR
to build/windows. Wine uses WINEPREFIX if set, else WINDOWS_BUILD_DIR/wineprefix
(made by ctest --preset windows, or by Wine on first use).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from desktop_measurements import measure_presents  # noqa: E402
from xharness import HarnessError, Session  # noqa: E402 (found through desktop_measurements)

SCREENS = [(2, "1366x768x24"), (6, "3840x2160x24")]
GOAL = 1.2


def output_of(x, argv):
    """The words a program printed, once it ended well."""
    program = x.start(argv)
    code = program.wait_exit(timeout=300)
    with open(program.stdout_path) as f:
        words = f.read().split()
    if code != 0 or not words:
        raise HarnessError("%s ended with %s: %s" % (" ".join(argv), code, program.stderr().strip()))
    return words


def wine_presents(x, backend_exe, bare_exe, count, runs):
    """Median microseconds of one present of the Windows backend, of the same
    picture and of one that changed in every row, and of the bare window's
    copy at the size the backend's window took, in turn."""
    samples, size = {"game": [], "every row": [], "copy": []}, None
    for _ in range(runs):
        words = output_of(x, ["wine", backend_exe, str(count)])
        samples["game"].append(float(words[0]))
        size = (int(words[1]), int(words[2]))
        samples["copy"].append(
            float(output_of(x, ["wine", bare_exe, "--presents", str(count), str(size[0]), str(size[1])])[0]))
        samples["every row"].append(float(output_of(x, ["wine", backend_exe, str(count), "--every-row"])[0]))
    return summary(samples), size


def summary(samples):
    """The median of each way's means, and the median of the runs' own ratios
    to the bare copy: each run times the game and the copy one after the
    other, so a run's ratio keeps most of what the machine's load does to
    both out of it, where the medians' ratio does not."""
    result = {name: statistics.median(values) for name, values in samples.items()}
    for name, values in samples.items():
        result[name + " ratio"] = statistics.median(value / copy for value, copy in zip(values, samples["copy"]))
    return result


def end_wine_server():
    """Ends the prefix's Wine server, and with it the Wine programs of a
    screen that is gone, so the next screen's start with a fresh one."""
    subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def measure_windows(build, args):
    os.environ.setdefault("WINEPREFIX", os.path.join(build, "wineprefix"))
    os.environ["WINEDEBUG"] = "-all"
    backend_exe = os.path.join(build, "bench", "windows", "backend_presents.exe")
    bare_exe = os.path.join(build, "bench", "windows", "bare_win32_window.exe")
    for path in (backend_exe, bare_exe):
        if not os.path.exists(path):
            print("missing %s (build the windows preset)" % path)
            return None
    print("the Windows backend under Wine (WINEPREFIX %s) against a bare Win32 window's copy" % os.environ["WINEPREFIX"])
    ratios = {}
    for factor, screen in SCREENS:
        end_wine_server()
        with tempfile.TemporaryDirectory() as folder, Session(screen=screen, workdir=folder) as x:
            output_of(x, ["wine", bare_exe, "--presents", "1", "240", "320"])  # Wine's start-up, unmeasured
            means, size = wine_presents(x, backend_exe, bare_exe, args.presents, args.runs)
        end_wine_server()
        ratios[factor] = means["game ratio"]
        print("  factor %d (%dx%d on %s): game %.0f us, bare copy %.0f us: %.2f x; a picture changed in every "
              "row %.0f us: %.2f x" % (factor, size[0], size[1], screen.rsplit("x", 1)[0], means["game"], means["copy"],
                                      ratios[factor], means["every row"], means["every row ratio"]),
              flush=True)
    return ratios


def measure_desktop(build, args):
    demo = os.path.join(build, "tests", "platform", "sdl", "desktop", "tolvane_sdl_demo")
    bare = os.path.join(build, "bench", "bare_sdl_window")
    for path in (demo, bare):
        if not os.access(path, os.X_OK):
            print("missing %s (build the default preset's tolvane_sdl_demo and bare_sdl_window)" % path)
            return None
    print("the desktop backend against a bare SDL window's blit")
    ratios = {}
    for factor, screen in SCREENS:
        size = (240 * factor, 320 * factor)
        samples = {}
        with tempfile.TemporaryDirectory() as folder, Session(screen=screen, workdir=folder) as x:
            if args.render_driver:
                x.env["SDL_RENDER_DRIVER"] = args.render_driver
            for _ in range(args.runs):  # one run of each way at a time, for the runs' own ratios
                for name, mean in measure_presents(x, demo, bare, size, args.presents, 1, game_renderer=True).items():
                    samples.setdefault(name, []).append(mean)
        means = summary(samples)
        ratios[factor] = means["game ratio"]
        print("  factor %d (%dx%d on %s): game %.0f us, bare blit %.0f us: %.2f x; SDL's scaled blit %.0f us, "
              "renderer %.0f us" % (factor, size[0], size[1], screen.rsplit("x", 1)[0], means["game"], means["copy"],
                                    ratios[factor], means["blit"], means["renderer"]), flush=True)
        print("    the game's backend through SDL's renderer: %.0f us (%.2f x its framebuffer's)"
              % (means["game renderer"], means["game renderer"] / means["game"]), flush=True)
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--windows", nargs="?", const=os.path.join(ROOT, "build", "windows"),
                        help="also the Windows program's backend under Wine, from this build")
    parser.add_argument("--no-desktop", action="store_true", help="leave the desktop half out")
    parser.add_argument("--runs", type=int, default=5, help="repetitions of each timing (median reported)")
    parser.add_argument("--presents", type=int, default=200, help="presents per timing")
    parser.add_argument("--render-driver", help="SDL_RENDER_DRIVER for the desktop's renderer rows (e.g. software)")
    args = parser.parse_args()
    print("one present, median of %d means of %d presents; a ratio is the median of the runs' own; load average %s"
          % (args.runs, args.presents, " ".join("%.1f" % load for load in os.getloadavg())), flush=True)
    halves = []
    if not args.no_desktop:
        halves.append(("desktop", measure_desktop(os.path.abspath(args.build), args)))
    if args.windows:
        halves.append(("Windows under Wine", measure_windows(os.path.abspath(args.windows), args)))
    if any(ratios is None for _, ratios in halves):
        return 2
    for name, ratios in halves:
        verdict = "met" if ratios[6] <= GOAL else "missed"
        print("%s, goal at factor 6: <= %.2f x the bare copy: %.2f (%s)" % (name, GOAL, ratios[6], verdict))
    print("load average at the end %s" % " ".join("%.1f" % load for load in os.getloadavg()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
