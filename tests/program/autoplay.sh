#!/usr/bin/env bash
# The autoplayer from the outside: headless runs from a fresh data folder play levels 1 to 5
# through pointer events alone, for two seeds, and the report says what was played.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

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

# A run stopped before its levels are played fails, and still reports what it did.
mkdir "$work/short"
if "$game" --headless --autoplay 1 --seconds 3 --data-dir "$work/short" --report "$work/short.json" >"$work/run4.log" 2>&1; then
  fail "a run stopped after 3 s reported success"
fi
grep -q "Autoplay failed" "$work/run4.log" || fail "the stopped run did not say why it failed"
python3 -c "import json,sys; r=json.load(open(sys.argv[1])); assert all(not l['finished'] for l in r['levels'])" "$work/short.json" \
  || fail "the stopped run's report claims a finished level"

# Options that make no sense are refused.
for args in "--autoplay 0" "--autoplay x" "--report -" "--shots $work/p" "--autoplay 1 --report"; do
  # shellcheck disable=SC2086
  if "$game" --headless $args >"$work/bad.log" 2>&1; then fail "accepted: $args"; fi
done
echo "autoplay: ok"
