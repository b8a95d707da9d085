#!/usr/bin/env bash
# Runs the desktop program where no display exists: it must fail with a
# non-zero code (not a crash) and say why in exactly one line on stderr.
# Usage: no_display_test.sh PROGRAM
set -uo pipefail
program=$1
err=$(mktemp)
out=$(mktemp)
trap 'rm -f "$err" "$out"' EXIT

"$program" >"$out" 2>"$err"
code=$?

fail() { echo "FAIL: $*"; echo "--- stderr:"; cat "$err"; exit 1; }
((code != 0)) || fail "exit code 0 without a display"
((code < 128)) || fail "exit code $code: the program crashed or was killed"
[[ -s $out ]] && fail "wrote to stdout"
lines=$(wc -l <"$err")
((lines == 1)) || fail "$lines lines on stderr, expected one"
grep -q "cannot open a window" "$err" || fail "the line does not say what went wrong"
echo "ok: exit $code: $(cat "$err")"
