#!/usr/bin/env bash
# The autoplayer from the outside: headless runs from a fresh data folder play levels 1 to 5
# through pointer events alone, for two seeds, and the report says what was played.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

# Checks a report: levels FIRST.. in order, each finished within the time limit with tools,
# strokes and finished obstacles, then the stored current level.
check_report() {
  python3 - "$1" "$2" "$3" "$4" <<'PY'
import json, sys
path, first, count, current = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
r = json.load(open(path))
levels = r["levels"]
assert [l["level"] for l in levels] == list(range(first, first + count)), [l["level"] for l in levels]
# The tools of levels 1 to 5 in the shipped level table, in any order (outer-ear work comes first).
table = {1: {"Spoon"}, 2: {"Spoon", "FeatherIn"}, 3: {"Swab", "SwellingWipeOut"},
         4: {"Spoon", "FeatherIn"}, 5: {"Swab", "FeatherOut"}}
for l in levels:
    assert l["finished"] is True, l
    assert 0 < l["seconds"] < 120, l
    assert l["strokes"] >= 1 and l["obstacles_finished"] >= 1, l
    if l["level"] in table:
        assert set(l["tools"]) == table[l["level"]], l
assert isinstance(r["coins"], int) and r["coins"] >= 0, r["coins"]
assert r["current_level"] == current, r["current_level"]
PY
}

for seed in 1 2; do
  mkdir "$work/d$seed"
  start=$SECONDS
  "$game" --headless --autoplay 5 --seed "$seed" --data-dir "$work/d$seed" --report - \
    >"$work/report$seed.json" 2>"$work/run$seed.log" || { tail -20 "$work/run$seed.log" >&2; fail "seed $seed did not exit 0"; }
  echo "seed $seed: 5 levels in $((SECONDS - start)) s"
  check_report "$work/report$seed.json" 1 5 6 || fail "the report of seed $seed is wrong: $(cat "$work/report$seed.json")"
done

# The next run goes on from the stored level, and a report can go to a file.
"$game" --headless --autoplay 1 --seed 3 --data-dir "$work/d1" --report "$work/next.json" >"$work/run3.log" 2>&1 \
  || { tail -20 "$work/run3.log" >&2; fail "the run from level 6 did not exit 0"; }
check_report "$work/next.json" 6 1 7 || fail "the run from level 6 reported $(cat "$work/next.json")"

# The consent popup of a consent channel is agreed to, and the decoration scene (opened here by a
# scripted press while the start panel waits) is left, both by taps on their buttons.
mkdir "$work/oppo"
"$game" --headless --channel Oppo --autoplay 1 --seed 1 --press UnlockSceneBtn@1.8 --data-dir "$work/oppo" \
  --report "$work/oppo.json" >"$work/run6.log" 2>&1 || { tail -20 "$work/run6.log" >&2; fail "the Oppo run did not exit 0"; }
grep -q "Autoplay: taps AgreeBtn" "$work/run6.log" || fail "the consent popup was not agreed to by a tap"
grep -q "Autoplay: taps LeaveSceneBtn" "$work/run6.log" || fail "the decoration scene was not left by a tap"
check_report "$work/oppo.json" 1 1 2 || fail "the Oppo run reported $(cat "$work/oppo.json")"

# A run stopped before its levels are played fails, and still reports what it did.
mkdir "$work/short"
if "$game" --headless --autoplay 1 --seconds 3 --data-dir "$work/short" --report "$work/short.json" >"$work/run4.log" 2>&1; then
  fail "a run stopped after 3 s reported success"
fi
grep -q "Autoplay failed" "$work/run4.log" || fail "the stopped run did not say why it failed"
python3 -c "import json,sys; r=json.load(open(sys.argv[1])); assert all(not l['finished'] for l in r['levels'])" "$work/short.json" \
  || fail "the stopped run's report claims a finished level"

# A level that cannot be finished (this spoon's tip has lost its trigger, so it catches nothing)
# ends the run loudly once 120 s of game time have gone by.
cp -r "$(dirname "$0")/../../resources" "$work/res"
python3 - "$work/res/Tool_Spoon_001.prefab.json" <<'PY'
import json, sys
path = sys.argv[1]
t = json.load(open(path))
def strip(o):
    o["components"] = [c for c in o.get("components", []) if "Collider" not in c["type"] or c["type"] == "GameToolCollider"]
    for c in o.get("children", []):
        strip(c)
strip(t)
json.dump(t, open(path, "w"))
PY
mkdir "$work/stuck"
if "$game" --headless --autoplay 1 --seed 1 --resources "$work/res" --data-dir "$work/stuck" --report "$work/stuck.json" \
  >"$work/run5.log" 2>&1; then
  fail "a level that cannot be finished reported success"
fi
grep -q "Autoplay failed: level 1 did not finish within 120 s of game time" "$work/run5.log" || fail "no loud failure for the stuck level"
python3 -c "import json,sys; r=json.load(open(sys.argv[1])); l=r['levels'][0]; assert l['level']==1 and not l['finished'] and l['seconds']>=120, l" \
  "$work/stuck.json" || fail "the stuck level's report is wrong: $(cat "$work/stuck.json")"

# Options that make no sense are refused.
for args in "--autoplay 0" "--autoplay x" "--report -" "--shots $work/p" "--autoplay 1 --report"; do
  # shellcheck disable=SC2086
  if "$game" --headless $args >"$work/bad.log" 2>&1; then fail "accepted: $args"; fi
done
echo "autoplay: ok"
