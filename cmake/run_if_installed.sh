#!/bin/sh
# Runs a test's command when every tool it needs is installed; otherwise says
# which are missing, in REASON_FILE too (printed after CTest's summary), and
# exits 77, which the test declares as its skip code.
# Usage: run_if_installed.sh REASON_FILE TOOL... -- COMMAND [ARG...]
reason_file=$1
shift
missing=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  command -v "$1" >/dev/null 2>&1 || missing="$missing $1"
  shift
done
[ "$1" = -- ] && shift
if [ -n "$missing" ]; then
  name=${reason_file##*/}
  reason="${name%.txt}: skipped: not installed:$missing (scripts/install-deps build desktop installs them)"
  mkdir -p "${reason_file%/*}" && echo "$reason" >"$reason_file"
  echo "$reason"
  exit 77
fi
exec "$@"
