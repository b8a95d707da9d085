#!/bin/sh
# Makes a fresh Wine prefix for one test run (about 700 MB, some seconds):
# every Wine test of the run shares it. Usage: make_wine_prefix.sh PREFIX
set -eu
prefix=$1
# Stop a Wine server still serving the previous run's prefix, by its own command.
if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; fi
rm -rf "$prefix"
WINEPREFIX=$prefix WINEDEBUG=-all wineboot --init >/dev/null 2>&1
WINEPREFIX=$prefix wineserver --wait
test -d "$prefix/drive_c/windows"
