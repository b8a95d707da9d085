#!/usr/bin/env python3
"""The installer under Wine, as a player meets it.

- A silent install (/S) is per user: the program, its licence and uninstaller
  in the user's own programs folder, a Start-menu entry for the game and none
  for the uninstaller, and the uninstall entry under HKCU (not HKLM) with the
  version and the quiet uninstall command. The installer carries version
  information.
- The installed game starts; an upgrade while it runs changes nothing: silent,
  it ends with 32 (the files are in use) instead of a dialog; with a player, it
  asks for the game to be closed (Retry, Cancel), and asks again on Retry
  while the game still runs. With the game closed the same upgrade succeeds.
- A silent uninstall takes all of it away, registry entry included.
- /ALLUSERS installs for every user (Program Files, HKLM), and the uninstall
  command it registers removes that install.
- Given a signed installer and its certificate, the uninstaller it installs is
  signed too (osslsigncode verify).

Usage: installer_test.py INSTALLER.exe [SIGNED_INSTALLER.exe CERTIFICATE.pem]
WINEPREFIX names the Wine prefix to install into.
"""

import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "support"))
from xharness import HarnessError, check, run_checks, wait_until  # noqa: E402

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"
GAME_RUNNING = 32  # ERROR_SHARING_VIOLATION, the installer's word for "close the game first"


def registry(env, root, value=None):
    """The value of the uninstall key under root (HKCU or HKLM), or None; with
    no value named, whether the key exists."""
    command = ["wine", "reg", "query", root + "\\" + UNINSTALL_KEY] + (["/v", value] if value else [])
    result = subprocess.run(command, env=env, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        return None
    if value is None:
        return True
    for line in result.stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[0] == value:
            return parts[2].strip()
    return None


def windows_path(prefix, path):
    """A path inside the prefix's drive C: as Windows names it."""
    relative = os.path.relpath(path, os.path.join(prefix, "drive_c"))
    return "C:\\" + relative.replace("/", "\\")


def version_strings(installer):
    """The UTF-16 text of the installer's version block, roughly: enough to find its values."""
    with open(installer, "rb") as f:
        data = f.read()
    start = data.find("StringFileInfo".encode("utf-16-le"))
    return data[start:start + 2048].decode("utf-16-le", errors="replace") if start >= 0 else ""


def main():
    if len(sys.argv) not in (2, 4):
        print(__doc__)
        return 2
    installer = os.path.abspath(sys.argv[1])
    signed = os.path.abspath(sys.argv[2]) if len(sys.argv) == 4 else None
    certificate = os.path.abspath(sys.argv[3]) if len(sys.argv) == 4 else None
    prefix = os.environ["WINEPREFIX"]
    drive = os.path.join(prefix, "drive_c")

    def user_folders():
        return glob.glob(os.path.join(drive, "users", "*", "AppData", "Local", "Programs", "Tolvane"))

    def machine_folder():
        return os.path.join(drive, "Program Files", "Tolvane")

    def start_menu_entries():
        return [os.path.basename(p) for p in glob.glob(os.path.join(drive, "**", "Start Menu", "Programs", "**", "*"),
                                                       recursive=True)
                if "tolvane" in p.lower() or "uninstall" in os.path.basename(p).lower()]

    def uninstall(x, folder, arguments=()):
        # The uninstaller runs a copy of itself and returns at once: wait for
        # all of its work, which removes the Start-menu entry after the folder.
        x.run(["wine", os.path.join(folder, "Uninstall.exe"), "/S"] + list(arguments), timeout=120)
        try:
            wait_until(lambda: not os.path.exists(folder) and start_menu_entries() == [], "the uninstaller's work",
                       timeout=60)
        except HarnessError:
            pass  # the checks that follow say what is left

    def scenarios(x):
        text = version_strings(installer)
        check("ProductVersion" in text and "0." in text and "The Tolvane developers" in text,
              "the installer carries version information (product, version, publisher)")

        # --- per user, silently -----------------------------------------------
        code = x.run(["wine", installer, "/S"], timeout=120)
        check(code == 0, "the silent install exits 0 (got %s)" % code)
        wait_until(lambda: user_folders() != [], "the per-user install folder")
        folder = user_folders()[0]
        game = os.path.join(folder, "tolvane.exe")
        for name in ("tolvane.exe", "LICENSE.txt", "Uninstall.exe"):
            check(os.path.exists(os.path.join(folder, name)), "%s is installed in the user's programs folder" % name)
        check(not os.path.exists(machine_folder()), "nothing is installed for every user")
        entries = start_menu_entries()
        check(entries == ["Tolvane.lnk"], "the Start menu has the game's entry and no uninstaller (%s)" % entries)
        check(registry(x.env, "HKCU") is True, "the uninstall entry is the user's (HKCU)")
        check(registry(x.env, "HKLM") is None, "and not the machine's (HKLM)")
        check(registry(x.env, "HKCU", "DisplayVersion") not in (None, ""), "the entry names the version")
        quiet = registry(x.env, "HKCU", "QuietUninstallString") or ""
        check(quiet.endswith("/S") and windows_path(prefix, folder).lower() in quiet.lower(),
              "the entry's quiet uninstall runs the installed uninstaller silently (%s)" % quiet)
        with open(os.path.join(folder, "LICENSE.txt"), "rb") as f:
            check(b"MIT License" in f.read(), "the installed licence is the MIT licence")

        # --- an upgrade while the game runs -----------------------------------
        started = x.start(["wine", game])
        window = x.wait_for_window("^Tolvane$")
        before = os.stat(game).st_mtime_ns
        code = x.run(["wine", installer, "/S"], timeout=120)
        check(code == GAME_RUNNING, "a silent upgrade while the game runs ends with %d (got %s)" % (GAME_RUNNING, code))
        check(started.running(), "the running game is left alone")
        check(os.stat(game).st_mtime_ns == before, "the running game's program is not touched")
        # Not silent, the installer asks the player to close the game, and asks
        # again on Retry while it still runs; cancelled, it ends with the same code.
        asking = x.start(["wine", installer])
        box = x.wait_for_window("^Tolvane Setup$")
        check(started.running() and os.stat(game).st_mtime_ns == before, "nothing changes while the installer asks")
        x.activate(box)
        wait_until(lambda: x._tool(["xdotool", "getactivewindow"]).strip() == str(box), "the question in front")
        x._tool(["xdotool", "key", "Return"])  # Retry, the default button
        wait_until(lambda: box not in x.windows("^Tolvane Setup$", visible=True), "the answer to the question")
        again = x.wait_for_window("^Tolvane Setup$")
        check(again != box and asking.running(), "Retry while the game still runs asks again")
        x.close(again)  # the box's Cancel
        code = asking.wait_exit()
        check(code == GAME_RUNNING, "cancelled, the installer ends with %d (got %s)" % (GAME_RUNNING, code))
        check(os.stat(game).st_mtime_ns == before, "and has changed nothing")

        x.close(window)
        code = started.wait_exit()
        check(code == 0, "the installed game closes with exit code 0 (got %s)" % code)
        code = x.run(["wine", installer, "/S"], timeout=120)
        check(code == 0, "with the game closed the same upgrade succeeds (got %s)" % code)
        check(user_folders() == [folder], "the upgrade goes where the game already is")

        uninstall(x, folder)
        check(not os.path.exists(folder), "the silent uninstall removes the program's folder")
        check(start_menu_entries() == [], "the silent uninstall removes the Start-menu entry")
        check(registry(x.env, "HKCU") is None, "the silent uninstall removes its registry entry")

        # --- for every user, when asked ---------------------------------------
        code = x.run(["wine", installer, "/S", "/ALLUSERS"], timeout=120)
        check(code == 0, "a silent install for every user (Wine's user is an administrator) exits 0 (got %s)" % code)
        wait_until(lambda: os.path.exists(os.path.join(machine_folder(), "tolvane.exe")), "the install for every user")
        check(user_folders() == [], "nothing is installed in the user's own folder")
        check(registry(x.env, "HKLM") is True and registry(x.env, "HKCU") is None,
              "the uninstall entry is the machine's (HKLM)")
        command = registry(x.env, "HKLM", "UninstallString") or ""
        check(command.endswith("/ALLUSERS"), "the machine's uninstall command removes that install (%s)" % command)
        uninstall(x, machine_folder(), ["/ALLUSERS"])
        check(not os.path.exists(machine_folder()), "the uninstall for every user removes the folder")
        check(registry(x.env, "HKLM") is None, "and the machine's registry entry")

        # --- the uninstaller of a signed installer is signed --------------------
        if signed:
            code = x.run(["wine", signed, "/S"], timeout=120)
            check(code == 0, "the signed installer installs (got %s)" % code)
            wait_until(lambda: user_folders() != [], "the signed installer's install")
            folder = user_folders()[0]
            for name in ("Uninstall.exe", "tolvane.exe"):
                verify = subprocess.run(["osslsigncode", "verify", "-CAfile", certificate,
                                         "-in", os.path.join(folder, name)], capture_output=True, text=True)
                check(verify.returncode == 0, "the installed %s is signed: %s" % (
                    name, (verify.stdout + verify.stderr).strip().splitlines()[-1:]))
            uninstall(x, folder)
            check(not os.path.exists(folder), "the signed uninstaller removes the game")
    return run_checks(scenarios)


if __name__ == "__main__":
    sys.exit(main())
