#!/usr/bin/env bash
# The desktop program's options, as a player or a packager tries them:
# --help and --version answer on standard output with exit 0; a mistake gets
# one line and the usage on standard error with exit 2; a record is not
# touched before the program plays. None of it needs a display.
# Usage: options_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

# run ARGS...: sets code, out and err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" "$@" >"$work/out" 2>"$work/err"
  code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run --help
if ((code == 0)) && [[ $out == "usage: tolvane "* && $out == *--seed* && $out == *--record* && -z $err ]]; then
  ok "--help: the usage on stdout, exit 0"
else
  fail "--help: exit $code, stdout '$out', stderr '$err'"
fi

run --version
if ((code == 0)) && [[ $out =~ ^tolvane\ [0-9]+\.[0-9]+\.[0-9]+$ && -z $err ]]; then
  ok "--version: '$out', exit 0"
else
  fail "--version: exit $code, stdout '$out', stderr '$err'"
fi

# A mistake: exit 2, nothing on stdout, one line saying what, then the usage.
for args in "--bogus" "--seed" "--seed twelve" "--seed 4294967296" "--record" "stray"; do
  read -ra words <<<"$args"
  run "${words[@]}"
  first=$(head -n 1 <<<"$err")
  if ((code == 2)) && [[ -z $out && $first == "tolvane: "* && $(sed -n 2p <<<"$err") == "usage: tolvane "* ]]; then
    ok "$args: exit 2: $first"
  else
    fail "$args: exit $code, stdout '$out', stderr '$err'"
  fi
done

# Good options get as far as the display, which is missing here: the one
# line. The record file is opened only by the copy that plays, so none is made.
run --seed 7 --record "$work/game.txt"
if ((code == 1)) && [[ $err == *"cannot open a window"* && $(wc -l <"$work/err") == 1 && ! -e $work/game.txt ]]; then
  ok "good options reach the display, and no record file is made: $err"
else
  fail "--seed 7 --record: exit $code, stderr '$err', record made: $([[ -e $work/game.txt ]] && echo yes || echo no)"
fi

((failures == 0)) || { echo "$failures failed"; exit 1; }
