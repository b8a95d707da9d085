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

# --watch: a run that cannot be watched is named in one line, exit 2, before
# any window (no display is needed to say so); a good one gets as far as the display.
printf '# seed 5\ntap 50 250\n' >"$work/run.txt"
printf '# seed 5\ntap 50 250\nhop 3 4\n' >"$work/bad.txt"
printf '# seed 5\ntap 50 999\n' >"$work/off.txt"
mkdir "$work/folder"
for args in "--watch $work/missing.txt" "--watch $work/bad.txt" "--watch $work/off.txt" "--watch $work/folder" \
            "--watch #run=AAAA" "--watch https://tolvane.example/#run=" "--watch #run=not*base64"; do
  read -ra words <<<"$args"
  run "${words[@]}"
  if ((code == 2)) && [[ -z $out && $err == "tolvane: cannot watch "* && $(wc -l <"$work/err") == 1 ]]; then
    ok "${args#--watch $work/}: exit 2: $err"
  else
    fail "$args: exit $code, stdout '$out', stderr '$err'"
  fi
done
run --watch "$work/run.txt" --seed 3
if ((code == 2)) && [[ $err == *"--seed and --watch"* ]]; then
  ok "--watch with --seed: exit 2: $(head -n 1 <<<"$err")"
else
  fail "--watch with --seed: exit $code, stderr '$err'"
fi
run --watch "$work/run.txt" --record "$work/watched.txt"
if ((code == 1)) && [[ $err == *"cannot open a window"* && ! -e $work/watched.txt ]]; then
  ok "a good run to watch reaches the display: $err"
else
  fail "--watch run.txt: exit $code, stderr '$err'"
fi
run --help
if [[ $out == *"--watch FILE|LINK"* ]]; then ok "--help lists --watch"; else fail "--help lacks --watch: '$out'"; fi

((failures == 0)) || { echo "$failures failed"; exit 1; }
