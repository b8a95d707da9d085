#!/bin/sh
# Makes a fresh Wine prefix for one test run (about 700 MB, some seconds):
# every Wine test of the run shares it, and the run's own temporary folder,
# where Wine's server keeps its socket (Debian's wineserver makes a wine-XXXXXX
# folder in $TMPDIR). Usage: make_wine_prefix.sh PREFIX TMPDIR
set -eu
prefix=$1
tmp=$2
# Stop a Wine server still serving the previous run's prefix, by its own command.
if [ -d "$prefix" ]; then WINEPREFIX=$prefix TMPDIR=$tmp wineserver -k 2>/dev/null || true; fi
rm -rf "$prefix" "$tmp"
mkdir -p "$tmp"
export TMPDIR="$tmp"
WINEPREFIX=$prefix WINEDEBUG=-all wineboot --init >/dev/null 2>&1
WINEPREFIX=$prefix wineserver --wait
test -d "$prefix/drive_c/windows"
