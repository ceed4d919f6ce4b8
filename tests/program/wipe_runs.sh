#!/usr/bin/env bash
# The debug build's data wipe from the outside: a run on a consent channel plays a level, then
# opens the settings and taps the wipe; the key-value store and the record files are empty
# after it. The next start is a first start: the consent is asked again, the tutorial begins at
# its first step and play begins at level 1.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
data="$work/data"
mkdir "$data"

"$game" --headless --channel Oppo --autoplay 2 --seed 2 --offer-videos 0 --debug-ui --wipe-data --data-dir "$data" \
  --report "$work/r1.json" >"$work/run1.log" 2>&1 || { tail -20 "$work/run1.log" >&2; fail "the wiping run did not exit 0"; }
grep -q "Autoplay: taps NuvResetButton" "$work/run1.log" || fail "the wipe was not tapped"
grep -q "File \[\*.rec\] count" "$work/run1.log" || fail "the wipe did not list the record files"
python3 - "$data" <<'PY' || fail "saved data is left after the wipe"
import glob, os, sqlite3, sys
folder = sys.argv[1]
rows = sqlite3.connect(os.path.join(folder, "prefs.db")).execute("select count(*) from prefs").fetchone()[0]
assert rows == 0, f"{rows} stored values left"
left = [f for p in ("*.rec", "*.gif", "*.set", "*.png") for f in glob.glob(os.path.join(folder, p))]
assert not left, left
PY

"$game" --headless --channel Oppo --autoplay 1 --seed 2 --data-dir "$data" --report "$work/r2.json" \
  >"$work/run2.log" 2>&1 || { tail -20 "$work/run2.log" >&2; fail "the start after the wipe did not exit 0"; }
grep -q "Autoplay: taps AgreeBtn" "$work/run2.log" || fail "the consent was not asked again"
grep -q "Autoplay: taps the tutorial's marker, step 1$" "$work/run2.log" || fail "the tutorial did not begin again"
python3 - "$work/r1.json" "$work/r2.json" <<'PY' || fail "the start after the wipe is not a first start"
import json, sys
first, second = (json.load(open(p)) for p in sys.argv[1:3])
assert [l["level"] for l in first["levels"]] == [1, 2], first["levels"]
assert [l["level"] for l in second["levels"]] == [1], second["levels"]
assert second["levels"][0]["finished"], second["levels"]
PY
echo "wipe runs: ok"
