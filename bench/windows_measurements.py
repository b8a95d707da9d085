#!/usr/bin/env python3
"""The Windows program measured under Wine in a real X server (Xvfb, openbox,
through tests/support/xharness.py), each figure against a reference taken in
the same run:

  start-up    from starting tolvane.exe under Wine to its first presented
              frame, against bench/windows/bare_win32_window (a window of the
              same size that paints once), both started the same way
  help panel  the panel rising and sinking, each from its click to the last
              present of its burst, against the sum of its sleeps; goal <= 1.10
  size        the .exe's size, every resource inside; goal <= 1 MB

The presents' times come from the record the Windows backend writes when
TOLVANE_PRESENT_LOG names a file: the wall-clock time of each frame shown
(the host's CLOCK_REALTIME under Wine), which this script reads as it sends
each click. Each timing is the median of the runs.

Usage: bench/windows_measurements.py [BUILD_DIR] [--runs N]
BUILD_DIR defaults to build/windows. Uses WINEPREFIX if set, else
BUILD_DIR/wineprefix (made by ctest --preset windows, or by Wine on first use).
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
sys.path.insert(0, os.path.join(ROOT, "bench"))
import desktop_measurements as desktop  # noqa: E402
import game_window_test as game  # noqa: E402
from xharness import Session  # noqa: E402

# The record holds wall-clock times: the shared measuring code reads that clock too.
desktop.now = time.time


def wine_starter(folder, exe):
    """A program that runs the .exe under Wine, passing its arguments and exit code on."""
    path = os.path.join(folder, os.path.basename(exe) + ".sh")
    with open(path, "w") as f:
        f.write('#!/bin/sh\nexec wine "%s" "$@"\n' % exe)
    os.chmod(path, 0o755)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build_dir)
    os.environ.setdefault("WINEPREFIX", os.path.join(build, "wineprefix"))
    os.environ["WINEDEBUG"] = "-all"
    exe = os.path.join(build, "tolvane.exe")
    bare_exe = os.path.join(build, "bench", "windows", "bare_win32_window.exe")

    with tempfile.TemporaryDirectory() as folder, Session() as x:
        game_program, bare_program = wine_starter(folder, exe), wine_starter(folder, bare_exe)
        record = desktop.PresentRecord(folder, "presents")
        times = {"game": [], "bare": []}
        for _ in range(args.runs + 1):  # the first of each warms Wine and the file cache, unmeasured
            seconds, _, size = desktop.time_to_first_present(x, [game_program], game.TITLE, record)
            times["game"].append(seconds)
            seconds, _, _ = desktop.time_to_first_present(
                x, [bare_program, str(size[0]), str(size[1])], "^Bare Win32 window$", record)
            times["bare"].append(seconds)
        startup = {name: statistics.median(values[1:]) for name, values in times.items()}

        program = x.start([game_program], env=record.env())
        window = x.wait_for_window(game.TITLE)
        x.wait_for_pixel(window, 0, 0, game.BOARD_GREEN)
        x.click(window, *game.START_STOP)
        record.wait_quiet()
        rises, sinks, _ = desktop.measure_help(x, window, record, args.runs)
        rise, sink = statistics.median(rises), statistics.median(sinks)
        x.close(window)
        program.wait_exit()

    rise_sleeps = desktop.HELP_PANEL_ROWS * desktop.RISE_STEP_MS / 1000
    sink_sleeps = desktop.HELP_PANEL_ROWS * desktop.SINK_STEP_MS / 1000
    size = os.path.getsize(exe)
    print("| Measurement | Figure | Reference (same run) | Ratio | Goal |")
    print("|---|---|---|---|---|")
    print("| start under Wine to the first presented frame | %.0f ms | bare Win32 window painting once: %.0f ms | %.2f | |"
          % (startup["game"] * 1000, startup["bare"] * 1000, startup["game"] / startup["bare"]))
    print("| help panel rising | %.0f ms | %.0f ms of sleeps | %.2f | |" % (rise * 1000, rise_sleeps * 1000, rise / rise_sleeps))
    print("| help panel sinking | %.0f ms | %.0f ms of sleeps | %.2f | |" % (sink * 1000, sink_sleeps * 1000, sink / sink_sleeps))
    both = (rise + sink) / (rise_sleeps + sink_sleeps)
    print("| help panel, both | %.0f ms | %.0f ms of sleeps | %.2f | at most 1.10: %s |"
          % ((rise + sink) * 1000, (rise_sleeps + sink_sleeps) * 1000, both, "met" if both <= 1.10 else "missed"))
    print("| tolvane.exe, static, every resource inside | %d bytes (%.2f MB) | | | at most 1 MB: %s |"
          % (size, size / 1e6, "met" if size <= 1_000_000 else "missed"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
