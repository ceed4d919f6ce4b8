#!/usr/bin/env bash
# The autoplayer's pictures of the needles at work: the pimple needle on the outer ear (level 14)
# and the syringe in the canal (level 33). The outer ear shows its pimples' red when the needle
# comes in, the canal shows the syringe's blue medicine while it works, and each tool's two
# pictures show different moments.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

play_level() {  # LEVEL
  mkdir -p "$work/data$1"
  python3 - "$work/data$1/prefs.db" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', ?)", (int(sys.argv[2]),))
db.commit()
PY
  "$game" --headless --autoplay 1 --seed 1 --size 360x640 --data-dir "$work/data$1" --shots "$work/shots" \
    --report "$work/report$1.json" >"$work/run$1.log" 2>&1
}
play_level 14 & first=$!
play_level 33 & second=$!
wait $first || { tail -20 "$work/run14.log" >&2; fail "level 14 did not play to its end"; }
wait $second || { tail -20 "$work/run33.log" >&2; fail "level 33 did not play to its end"; }

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import json, os, sys
from pictures import read_png, share
work = sys.argv[1]
shots = os.path.join(work, "shots")
for level in (14, 33):
    report = json.load(open(os.path.join(work, "report%d.json" % level)))
    assert report["levels"][0]["finished"], report


def middle(name):
    w, h, rows = read_png(os.path.join(shots, name))
    assert (w, h) == (360, 640), name
    return [rows[y][x] for y in range(int(0.27 * h), int(0.85 * h)) for x in range(int(0.05 * w), int(0.95 * w))]


pimple = lambda p: p[0] > 170 and p[1] < 0.5 * p[0] and p[2] < 0.45 * p[0]
medicine = lambda p: p[2] > p[0] + 40 and p[2] > 150
failures = []
outer_in, outer_half = "level014_1_NeedlePimple_in.png", "level014_1_NeedlePimple_half.png"
canal_in, canal_half = "level033_1_NeedleInEar_in.png", "level033_1_NeedleInEar_half.png"
for name in (outer_in, outer_half, canal_in, canal_half):
    if not os.path.exists(os.path.join(shots, name)):
        failures.append(name + " is missing (" + ", ".join(sorted(os.listdir(shots))) + ")")
if not failures:
    red = share(middle(outer_in), pimple)
    # The bare outer ear has about 0.3 % of such red, in its deepest folds.
    if red < 0.006:
        failures.append("%s: too little pimple red (%.4f)" % (outer_in, red))
    blue = share(middle(canal_half), medicine)
    if blue < 0.004:
        failures.append("%s: the syringe's blue is not in the canal (%.4f)" % (canal_half, blue))
    for a, b in ((outer_in, outer_half), (canal_in, canal_half)):
        if open(os.path.join(shots, a), "rb").read() == open(os.path.join(shots, b), "rb").read():
            failures.append(a + " and " + b + " are the same picture")
if failures:
    sys.exit("FAIL: " + "; ".join(failures))
PY
echo "needle pictures: ok"
