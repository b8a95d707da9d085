#!/bin/sh
# Ends a test run's Wine: stops the prefix's server, waits until it has gone,
# and removes the run's temporary folder, where the server kept its socket, so
# that nothing of the run is left running or lying in a temporary folder. The
# prefix itself stays in the build tree until the next run makes it afresh.
# Usage: end_wine_prefix.sh PREFIX TMPDIR
set -eu
prefix=$1
tmp=$2
if [ -d "$prefix" ]; then
  WINEPREFIX=$prefix TMPDIR=$tmp wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix TMPDIR=$tmp wineserver -w 2>/dev/null || true
fi
rm -rf "$tmp"
# Whatever is still there is a fault: say so.
if [ -e "$tmp" ]; then
  echo "could not remove $tmp" >&2
  exit 1
fi
