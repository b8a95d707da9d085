#!/bin/sh
# What the built program asks of Windows' DLLs, read from its import table
# with objdump: never the display-settings calls (the game's orientation check
# goes to the stand-in every desktop backend shares, and the player's display
# mode is never changed), and only the system's own DLLs.
# Usage: imports_test.sh OBJDUMP PROGRAM
set -eu
objdump=$1 program=$2
imports=$("$objdump" -p "$program")
failed=0
for call in ChangeDisplaySettingsExW ChangeDisplaySettingsW EnumDisplaySettingsW EnumDisplaySettingsExW; do
  if printf '%s\n' "$imports" | grep -qw "$call"; then
    echo "FAIL: the program imports $call"
    failed=1
  else
    echo "ok: no $call"
  fi
done
dlls=$(printf '%s\n' "$imports" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll in $dlls; do
  case $dll in
    gdi32.dll|kernel32.dll|msvcrt.dll|shell32.dll|user32.dll|winmm.dll) ;;
    *) echo "FAIL: the program imports $dll, not one of the system's own"; failed=1 ;;
  esac
done
echo "imports: $dlls"
exit $failed
