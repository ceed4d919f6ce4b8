#!/usr/bin/env bash
# The rewards of a level from the outside: eight levels from a fresh folder, for several seeds
# (which decide the videos the autoplayer takes). Every level pays its table reward through the
# level-finished screen, three times over when its triple-coins video was watched, the VIP
# patient of level 5 five times the level before when its video is taken; the stored coins are
# what the screens paid less what the decorations bought at the day's end cost;
# the first day ends with the day reward and its certificate, and level 6 follows.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"

for seed in 1 2 3; do
  mkdir "$work/d$seed"
  "$game" --headless --autoplay 8 --seed "$seed" --data-dir "$work/d$seed" --report "$work/r$seed.json" \
    >"$work/run$seed.log" 2>&1 || { tail -20 "$work/run$seed.log" >&2; fail "seed $seed did not exit 0"; }
  python3 - "$work/r$seed.json" "$root/resources/_GLD/LevelGLD_Android.csv" "$work/d$seed/prefs.db" "$work/skins$seed" <<'PY' \
    || fail "seed $seed: the rewards are wrong: $(cat "$work/r$seed.json")"
import csv, json, sqlite3, sys
r = json.load(open(sys.argv[1]))
rows = list(csv.reader(open(sys.argv[2], encoding="utf-8-sig")))
reward = {int(row[0]): int(row[7]) for row in rows[1:] if row and row[0].isdigit()}
levels = r["levels"]
assert [l["level"] for l in levels] == list(range(1, 9)), levels
ads = r["ads"]
def watched(level, place):
    return any(a["level"] == level and a["place"] == place and a["result"] == "rewarded" for a in ads)
for l in levels:
    n = l["level"]
    assert l["finished"], l
    assert l["popups"] and l["popups"][0]["name"] == "GameFinshedPopup", l["popups"]
    base = reward[n]
    if watched(n, "VipStart"):
        base = 5 * reward[n - 1]
    expected = 3 * base if watched(n, "LevelFinishedTriple") else base
    assert l["coins_paid"] == expected, (n, l["coins_paid"], expected)
# What was paid, less what the decorations cost, is what is stored.
paid = sum(p["coins"] for l in levels for p in l["popups"])
spent = sum(d["coins"] for d in r["decorations"])
assert r["coins"] == paid - spent, (r["coins"], paid, spent)
row = sqlite3.connect(sys.argv[3]).execute("select value from prefs where key = 'ComCurrencyAmount_Gold'").fetchone()
assert row is not None and int(row[0]) == r["coins"], (row, r["coins"])
# The first day ends with level 5: the day reward with the first certificate.
assert "GameBigLevelRewardPopup" in [p["name"] for p in levels[4]["popups"]], levels[4]["popups"]
assert all("GameBigLevelRewardPopup" not in [p["name"] for p in l["popups"]] for l in levels[:4]), levels
assert r["current_level"] == 9, r["current_level"]
# The report names the certificate of that day, and whether its video made it gold.
assert [(c["certificate"], c["level"]) for c in r["certificates"]] == [(1, 5)], r["certificates"]
gold_video = any(a["place"] == "RvUpgradeCertificate" and a["result"] == "rewarded" for a in ads)
assert r["certificates"][0]["gold"] == gold_video, (r["certificates"], ads)
# A skin chosen in the tool cabinet is the one its tools come in next time, unless a video
# unlocked (and so chose) another skin in between.
plain = {"LevelFinishedTriple", "VipStart", "DayReward", "RvUpgradeCertificate", "SkipLevel"}
checked = 0
choices = r["skin_choices"]
for i, c in enumerate(choices):
    later = [l for l in levels if l["level"] >= c["level"] and set(l["tools"]) & set(c["tools"])]
    if not later:
        continue
    n = later[0]["level"]
    if any(d["tools"] == c["tools"] and d["at"] > c["at"] and d["level"] <= n for d in choices[i + 1:]):
        continue
    if any(a["result"] == "rewarded" and a["place"] not in plain and a["at"] > c["at"] and a["level"] <= n for a in ads):
        continue
    for tool, skin in zip(later[0]["tools"], later[0]["skins"]):
        if tool in c["tools"]:
            assert skin == c["skin"], ("level", n, tool, skin, "chosen", c)
            checked += 1
open(sys.argv[4], "w").write(str(checked))
PY
  echo "seed $seed: rewards ok"
done
[ "$(cat "$work"/skins* | awk '{ s += $1 } END { print s + 0 }')" -gt 0 ] || fail "no seed chose a skin that a later level used"

# With nothing to fill, the video buttons have nothing to show and the continue path pays the
# plain rewards.
mkdir "$work/nofill"
"$game" --headless --autoplay 3 --seed 1 --ad-fill 0 --data-dir "$work/nofill" --report "$work/nofill.json" \
  >"$work/nofill.log" 2>&1 || { tail -20 "$work/nofill.log" >&2; fail "the run with --ad-fill 0 did not exit 0"; }
python3 - "$work/nofill.json" <<'PY' || fail "with --ad-fill 0: $(cat "$work/nofill.json")"
import json, sys
r = json.load(open(sys.argv[1]))
assert [l["coins_paid"] for l in r["levels"]] == [20, 25, 25], r["levels"]
assert r["ads"] == [] and r["coins"] == 70, r
PY
echo "rewards runs: ok"
