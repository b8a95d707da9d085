#!/bin/sh
# Runs a test's command when every tool it needs is installed; otherwise says
# which are missing, in REASON_FILE too (printed after CTest's summary), and
# exits 77, which the test declares as its skip code. A command that finds
# something else missing skips the same way: it writes its reason to the file
# named by TOLVANE_SKIP_REASON and exits 77.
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
  reason="${name%.txt}: skipped: not installed:$missing (scripts/install-deps installs them: see scripts/deps/)"
  mkdir -p "${reason_file%/*}" && echo "$reason" >"$reason_file"
  echo "$reason"
  exit 77
fi
export TOLVANE_SKIP_REASON="$reason_file"
exec "$@"
