#!/usr/bin/env python3
"""The installer under Wine: a silent install puts the program, its uninstaller
and a Start-menu entry in place; the installed game starts and closes; a silent
uninstall takes all of it away again, registry entry included.

Usage: installer_test.py INSTALLER.exe
WINEPREFIX names the Wine prefix to install into.
"""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import HarnessError, check, run_checks, wait_until  # noqa: E402

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"


def registered(env):
    return subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=env, capture_output=True).returncode == 0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    installer = os.path.abspath(sys.argv[1])
    prefix = os.environ["WINEPREFIX"]
    folder = os.path.join(prefix, "drive_c", "Program Files", "Tolvane")
    game = os.path.join(folder, "tolvane.exe")

    def shortcuts():
        return glob.glob(os.path.join(prefix, "drive_c", "**", "Start Menu", "Programs", "Tolvane*"), recursive=True)

    def scenarios(x):
        code = x.run(["wine", installer, "/S"], timeout=120)
        check(code == 0, "the silent install exits 0 (got %s)" % code)
        wait_until(lambda: os.path.exists(game), "the installed program")
        check(os.path.exists(os.path.join(folder, "Uninstall.exe")), "the uninstaller is installed")
        check(shortcuts() != [], "the Start menu has the game's entry")
        check(registered(x.env), "the uninstaller is registered with the system")

        started = x.start(["wine", game])
        window = x.wait_for_window("^Tolvane$")
        x.close(window)
        code = started.wait_exit()
        check(code == 0, "the installed game starts and closes with exit code 0 (got %s)" % code)

        # The uninstaller runs a copy of itself and returns at once: wait for
        # all of its work, which removes the Start-menu entry after the folder.
        x.run(["wine", os.path.join(folder, "Uninstall.exe"), "/S"], timeout=120)
        try:
            wait_until(lambda: not os.path.exists(folder) and shortcuts() == [], "the uninstaller's work", timeout=60)
        except HarnessError:
            pass  # the checks that follow say what is left
        check(not os.path.exists(folder), "the silent uninstall removes the program's folder")
        check(shortcuts() == [], "the silent uninstall removes the Start-menu entry")
        check(not registered(x.env), "the silent uninstall removes its registry entry")
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
