#!/usr/bin/env bash
# The scissors and the outer-ear laser at work: level 44 starts with the laser on the outer ear
# and ends with the scissors in the canal. The autoplayer plays it to the end by the finger, and
# its pictures show the scar targets and the laser pen on the ear, and the blades among the hairs
# in front of the canal's bright far end.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

mkdir -p "$work/data"
python3 - "$work/data/prefs.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
           " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', 44)")
db.commit()
PY

"$game" --headless --autoplay 1 --seed 1 --size 360x640 --data-dir "$work/data" --shots "$work/shots" \
  --report "$work/report.json" >"$work/run.log" 2>&1 || { tail -20 "$work/run.log" >&2; fail "level 44 was not played to its end"; }
if grep -E "no tool (Scissors|LaserInEar|LaserOutEar)" "$work/run.log"; then fail "a tool of the level is missing"; fi

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import json, os, sys
from pictures import lum, read_png, share

work = sys.argv[1]
report = json.load(open(os.path.join(work, "report.json")))
level = report["levels"][0]
if not level["finished"] or level["tools"] != ["LaserOutEar", "Spoon", "Scissors"]:
    sys.exit(f"FAIL: level 44 played {level['tools']}, finished {level['finished']}")

def pic(name):
    path = os.path.join(work, "shots", name)
    if not os.path.exists(path):
        sys.exit(f"FAIL: no picture {name}: {sorted(os.listdir(os.path.join(work, 'shots')))}")
    w, h, rows = read_png(path)
    if (w, h) != (360, 640):
        sys.exit(f"FAIL: {name} is {w}x{h}")
    return rows

def scar(p):  # the targets' reddish purple, bluer than the skin around them
    r, g, b = p
    return r > 110 and b > g + 8 and r > 1.4 * g

def neutral(p):  # the steel of the blades, the laser pen's white body
    r, g, b = p
    return lum(p) > 110 and max(r, g, b) - min(r, g, b) < 14

laser_in, laser_half = pic("level044_1_LaserOutEar_in.png"), pic("level044_1_LaserOutEar_half.png")
if laser_in == laser_half:
    sys.exit("FAIL: the laser's pictures show the same moment")
play = [p for row in laser_in[150:] for p in row]
if share(play, scar) < 0.007:
    sys.exit(f"FAIL: the scar targets do not show on the outer ear ({share(play, scar):.4f})")
if share([p for row in laser_half[150:] for p in row], neutral) < 0.003:
    sys.exit("FAIL: the laser pen does not show while it works")

cut = pic("level044_3_Scissors_half.png")
if share([p for row in cut[150:] for p in row], neutral) < 0.003:
    sys.exit("FAIL: the scissors do not show while they cut")
# The far end of the canal shines in the middle; hairs stand out against it in any colour.
disc = [cut[y][x] for y in range(240, 320) for x in range(140, 220)]
ref = sorted(disc, key=lum)[len(disc) // 2]
if share(disc, lambda p: sum(abs(a - b) for a, b in zip(p, ref)) > 60) < 0.03:
    sys.exit("FAIL: no hairs in front of the canal's far end")
PY
echo "scissors and laser pictures: ok"
