#!/usr/bin/env bash
# A level's coins are never lost to a kill: a run killed after the level has finished, before
# (or while) its level-finished screen pays, gets them at its next start.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mkdir "$work/data"

"$game" --headless --autoplay 1 --offer-videos 0 --seed 2 --data-dir "$work/data" >"$work/run.log" 2>&1 &
run=$!
trap 'kill -9 $run 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 1200); do
  grep -q "Autoplay: level 1 finished" "$work/run.log" && break
  kill -0 $run 2>/dev/null || break
  sleep 0.05
done
grep -q "Autoplay: level 1 finished" "$work/run.log" || fail "level 1 did not finish: $(tail -5 "$work/run.log")"
kill -9 $run
wait $run 2>/dev/null || true
coins() {
  python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"select value from prefs where key='ComCurrencyAmount_Gold'\").fetchone(); print(r[0] if r else 0)" "$work/data/prefs.db"
}
before="$(coins)"
"$game" --headless --seconds 0.5 --data-dir "$work/data" >"$work/again.log" 2>&1 || fail "the restart did not exit 0"
after="$(coins)"
# Level 1 pays 20: either the screen had paid before the kill, or the restart pays.
[ "$after" = "20" ] || fail "after the kill and a restart the coins are $after (were $before), not 20"
if [ "$before" = "0" ]; then
  grep -q "coins of level 1 were shown but not paid" "$work/data/otoclinic.log" || fail "the late payment was not logged"
fi
echo "reward after kill: ok (coins before the restart: $before)"
