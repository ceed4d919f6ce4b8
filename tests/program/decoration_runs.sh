#!/usr/bin/env bash
# The decoration scene from the outside: five levels from a fresh folder end the first day in the
# decoration scene, where the autoplayer buys what its coins allow (with this seed, both for coins and by
# video; the rewards runs cover other seeds). The report
# lists what was bought, the stored coins are what the screens paid less what the decorations
# cost, the record of bought models keeps one placed model per category, and every purchase is
# pictured: the panel with its six offers stays clear of the banner and the room changes. A start
# from the same folder keeps all of it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for seed in 3; do
  mkdir "$work/d$seed"
  "$game" --headless --autoplay 5 --seed "$seed" --size 360x640 --data-dir "$work/d$seed" \
    --report "$work/r$seed.json" --shots "$work/shots$seed" >"$work/run$seed.log" 2>&1 \
    || { tail -20 "$work/run$seed.log" >&2; fail "seed $seed did not exit 0"; }
  PYTHONPATH="$(dirname "$0")" python3 - "$work/r$seed.json" "$work/d$seed" "$work/shots$seed" <<'PY' \
    || fail "seed $seed: the decorations are wrong: $(cat "$work/r$seed.json")"
import json, os, sqlite3, sys
from pictures import read_png, share
r = json.load(open(sys.argv[1]))
folder, shots = sys.argv[2], sys.argv[3]
decorations = r["decorations"]
assert decorations, "nothing was bought at the end of the first day"
assert all(d["level"] == 5 and d["by"] in ("coins", "video") for d in decorations), decorations
assert {d["by"] for d in decorations} == {"coins", "video"}, decorations
assert all((d["coins"] > 0) == (d["by"] == "coins") for d in decorations), decorations
paid = sum(p["coins"] for l in r["levels"] for p in l["popups"])
spent = sum(d["coins"] for d in decorations)
assert r["coins"] == paid - spent >= 0, (r["coins"], paid, spent)
row = sqlite3.connect(os.path.join(folder, "prefs.db")).execute(
    "select value from prefs where key = 'ComCurrencyAmount_Gold'").fetchone()
assert row is not None and int(row[0]) == r["coins"], (row, r["coins"])
# Each group sells its models in order, so the bought ones are its next ones.
by_group = {}
for d in decorations:
    by_group.setdefault(d["group"], []).append(d["model"])
for group, models in by_group.items():
    kind = models[0].split("_")[0]
    assert models == ["%s_%03d" % (kind, n) for n in range(2, 2 + len(models))], models
# The record: everything bought, the last of each category the one placed.
record = json.load(open(os.path.join(folder, "usm.rec")))
names = [m["ModelPrefab"] for m in record]
assert all(d["model"] in names for d in decorations), names
for category in {m["Category"] for m in record}:
    placed = [m["ModelPrefab"] for m in record if m["Category"] == category and m["IsSelect"]]
    assert len(placed) == 1, (category, placed)
for group, models in by_group.items():
    assert models[-1] in [m["ModelPrefab"] for m in record if m["IsSelect"]], (group, models)

# The pictures: the room as the scene opened, then one per purchase.
entry = os.path.join(shots, "level005_2_decoration.png")
assert os.path.exists(entry), sorted(os.listdir(shots))
w, h, before = read_png(entry)
s = w / 768.0
def at(rows, x, y_from_bottom):
    return rows[h - 1 - int(y_from_bottom * s)][int(x * s)]
def region(rows, x0, y0, x1, y1):  # design units, y from the bottom
    return [at(rows, x, y) for y in range(int(y0), int(y1), 4) for x in range(int(x0), int(x1), 4)]
pink = lambda p: p[0] > 200 and p[1] < 190 and p[2] < 200 and p[0] > p[1] + 40
offer = lambda p: (p[0] > 200 and p[1] > 150 and p[2] < 110) or (p[1] > p[0] + 40 and p[1] > p[2] + 40)
for d in decorations:
    path = os.path.join(shots, "level005_2_decoration_%s.png" % d["model"])
    assert os.path.exists(path), (path, sorted(os.listdir(shots)))
    _, _, rows = read_png(path)
    title = region(rows, 300, 560, 468, 584)
    band = share(title, lambda p: pink(p) or min(p) > 225)  # the band and its white caption
    assert share(title, pink) > 0.3 and band > 0.85, (d["model"], "no title band", share(title, pink), band)
    # Six offers, each with its price or its video button, above the banner strip (groups 1 to 3
    # in the top row); a group bought out has no offer left.
    for group, (x, y) in zip("123456", [(150, 356), (384, 356), (618, 356), (150, 130), (384, 130), (618, 130)]):
        if len(by_group.get(group, [])) == 3:
            continue
        cell = region(rows, x - 40, y - 10, x + 40, y + 10)
        assert share(cell, offer) > 0.5, (d["model"], group, share(cell, offer))
# The room above the panel changed with what was bought.
_, _, after = read_png(os.path.join(shots, "level005_2_decoration_%s.png" % decorations[-1]["model"]))
room_before = region(before, 0, 640, 768, 1200)
room_after = region(after, 0, 640, 768, 1200)
changed = sum(1 for a, b in zip(room_before, room_after) if sum(abs(x - y) for x, y in zip(a, b)) > 60)
assert changed / len(room_before) > 0.03, ("the room looks the same after the purchases", changed / len(room_before))
PY
  echo "seed $seed: decorations ok"
done

# A start from the same folder: nothing bought is lost, and the bought models are placed again.
cp "$work/d3/usm.rec" "$work/usm.before"
"$game" --headless --seed 5 --seconds 3 --data-dir "$work/d3" >"$work/again.log" 2>&1 \
  || { tail -20 "$work/again.log" >&2; fail "the start after the purchases failed"; }
cmp -s "$work/d3/usm.rec" "$work/usm.before" || fail "the record of bought models changed over a start"
grep -q "CreateModel" "$work/again.log" && fail "a bought model could not be placed: $(grep CreateModel "$work/again.log")"
echo "decoration runs: ok"
