#!/usr/bin/env bash
# Bad command lines are refused at once with exit code 2 and a message naming the option:
# numbers that are not plain decimals in range, an empty data folder, outputs that cannot be
# written. Nothing is played first.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
touch "$work/a-file"
check() {  # EXPECTED-MESSAGE ARGS...
  local want="$1"
  shift
  set +e
  "$game" --headless --data-dir "$work/data" "$@" >"$work/out" 2>&1
  local code=$?
  set -e
  [ $code -eq 2 ] || fail "'$*' exited $code, not 2"
  grep -qF -- "$want" "$work/out" || fail "'$*' did not say '$want': $(head -2 "$work/out")"
}
for bad in inf nan 1e30 1e39 0x10 -1 2000000 "" 1.2.3; do
  check "--seconds needs a number of seconds" --seconds "$bad"
done
check "--ad-latency needs seconds" --ad-latency 1e39
check "--offer-videos needs a chance from 0 to 1" --autoplay 1 --offer-videos inf
check "--data-dir needs a value, not an empty one" --data-dir ""
check "--report cannot write $work/none/r.json" --autoplay 1 --report "$work/none/r.json"
check "--shots needs a folder, and $work/a-file is a file" --autoplay 1 --shots "$work/a-file"
[ ! -e "$work/data/prefs.db" ] || fail "a refused command line still started the game"
# A plain decimal is taken.
"$game" --headless --data-dir "$work/ok" --seconds 0.25 >"$work/ok.log" 2>&1 || fail "--seconds 0.25 was refused"
echo "options refused: ok"
