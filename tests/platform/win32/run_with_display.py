#!/usr/bin/env python3
"""Runs a command that opens windows: on the X display already given, or, when
DISPLAY is unset, in an X server of its own (Xvfb with -noreset, and openbox
as the window manager, started and stopped by tests/support/xharness.py).
A Wine window needs a display to exist. Exits with the command's exit code.

Usage: run_with_display.py COMMAND [ARGUMENT...]
"""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "support"))
from xharness import HarnessError, Session  # noqa: E402


def main():
    command = sys.argv[1:]
    if not command:
        print(__doc__, file=sys.stderr)
        return 2
    if os.environ.get("DISPLAY"):
        return subprocess.call(command)
    try:
        with Session() as x:
            print("display %s" % x.display, flush=True)
            return subprocess.call(command, env=x.env)
    except HarnessError as error:
        print("no X display: %s" % error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
