#!/usr/bin/env bash
# One game per data folder, from the outside: while one game runs on a folder, a second exits
# with code 3 naming the folder and the first one's process; with --wait-lock it waits instead
# and plays once the first is gone, even when the first was killed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mkdir "$work/data"

"$game" --headless --seconds 600 --seed 1 --data-dir "$work/data" >"$work/first.log" 2>&1 &
first=$!
trap 'kill -9 $first 2>/dev/null || true; rm -rf "$work"' EXIT
# The first game has the folder once its id is in the lock file.
for _ in $(seq 1 600); do
  [ "$(cat "$work/data/otoclinic.lock" 2>/dev/null)" = "$first" ] && break
  kill -0 $first 2>/dev/null || fail "the first game ended early: $(tail -5 "$work/first.log")"
  sleep 0.05
done
[ "$(cat "$work/data/otoclinic.lock")" = "$first" ] || fail "the first game never took the folder"

set +e
"$game" --headless --seconds 1 --data-dir "$work/data" >"$work/second.log" 2>&1
code=$?
set -e
[ $code -eq 3 ] || fail "a second game on the folder exited $code, not 3"
grep -q "data folder $work/data is in use by another game (process $first)" "$work/second.log" \
  || fail "the second game's message does not name the folder and the first game: $(cat "$work/second.log")"

# A waiting game goes on once the first one is killed.
"$game" --headless --wait-lock --seconds 0.5 --data-dir "$work/data" >"$work/third.log" 2>&1 &
third=$!
for _ in $(seq 1 600); do
  grep -q "waiting for the game (process $first)" "$work/third.log" && break
  sleep 0.05
done
grep -q "waiting for the game (process $first)" "$work/third.log" || fail "the waiting game did not say whom it waits for"
kill -9 $first
wait $third || fail "the waiting game did not run after the first was killed: $(tail -5 "$work/third.log")"
[ "$(cat "$work/data/otoclinic.lock")" = "$third" ] || fail "the waiting game did not take the folder"
echo "data folder lock: ok"
