#!/usr/bin/env python3
"""Starts the Windows program once in a fresh Wine prefix, in an X session of
its own, and closes it: the first window program of a prefix finishes setting
the prefix up, and the tests' first game was seen to misbehave while that ran
(no picture, a restore that did not show the window's picture). What this run
finds is not checked: the tests after it do that.

Usage: warm_wine_prefix.py TOLVANE_EXE
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import HarnessError, Session  # noqa: E402


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    try:
        with Session() as x:
            started = x.start(["wine", os.path.abspath(sys.argv[1])])
            try:
                x.close(x.wait_for_window("^Tolvane$"))
                started.wait_exit()
            except HarnessError as error:
                print("the first start: %s" % error)
    except HarnessError as error:
        print("no X session: %s" % error)
    subprocess.run(["wineserver", "-w"])  # the prefix settles before the tests begin
    return 0


if __name__ == "__main__":
    sys.exit(main())
