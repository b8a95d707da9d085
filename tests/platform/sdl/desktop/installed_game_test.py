#!/usr/bin/env python3
"""The installed game under Xvfb: the start screen's pixels, the window's
class matching the desktop entry's StartupWMClass (so the desktop puts the
window under the entry's icon), and Close then Yes ending it with exit code 0.

Usage: installed_game_test.py PROGRAM DESKTOP_ENTRY
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
import game_window_test as game  # noqa: E402
from xharness import check, run_checks  # noqa: E402


def entry_value(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.strip().partition("=")
            if name == key:
                return value
    return None


def window_classes(x, window):
    """The two strings of the window's WM_CLASS property."""
    out = subprocess.run(["xprop", "-id", str(window), "WM_CLASS"], env=x.env, capture_output=True, text=True).stdout
    return [part.strip().strip('"') for part in out.partition("=")[2].split(",")]


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, entry = sys.argv[1:]

    def scenarios(x):
        first, window = game.scenario_start_screen(x, program)
        wanted = entry_value(entry, "StartupWMClass")
        classes = window_classes(x, window)
        check(wanted in classes, "the window's class %s holds StartupWMClass=%s" % (classes, wanted))
        game.scenario_close(x, first, window)
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
