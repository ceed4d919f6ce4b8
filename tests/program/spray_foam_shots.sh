#!/usr/bin/env bash
# The spray and foam tools at work, from the outside: level 17 starts with the sprayer, level 23
# has the foam nozzle and then the wiper. Each level plays to its end by the autoplayer's finger
# with pictures; the sprayer shows in its pictures, and the wiper arrives in a canal covered in
# the nozzle's foam, which was not there when the nozzle came in and is half gone half-way.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for level in 17 23; do
  mkdir -p "$work/d$level"
  python3 - "$work/d$level/prefs.db" "$level" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('curSelectLevel', 'int', ?)", (int(sys.argv[2]),))
db.commit()
PY
  "$game" --headless --autoplay 1 --seed 1 --size 360x640 --data-dir "$work/d$level" --report "$work/r$level.json" \
    --shots "$work/shots$level" >"$work/run$level.log" 2>&1 \
    || { tail -20 "$work/run$level.log" >&2; fail "level $level did not play to its end"; }
  if grep -E "no tool.*(Sprayer|BubbleCreate|BubbleWipe)|工具预设不存在.*(Sprayer|BubbleCreate|BubbleWipe)" "$work/run$level.log"; then
    fail "level $level lost a spray or foam tool"
  fi
done

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import json, os, sys
from pictures import lum, read_png, share

work = sys.argv[1]
for level, tools in ((17, ["Sprayer"]), (23, ["BubbleCreate", "BubbleWipe"])):
    played = json.load(open(f"{work}/r{level}.json"))["levels"][0]
    if not played["finished"] or played["seconds"] > 120:
        sys.exit(f"FAIL: level {level} was not finished within 120 s: {played}")
    for tool in tools:
        if tool not in played["tools"]:
            sys.exit(f"FAIL: level {level} played without {tool}: {played['tools']}")

def pic(level, name):
    w, h, rows = read_png(f"{work}/shots{level}/{name}.png")
    if (w, h) != (360, 640):
        sys.exit(f"FAIL: {name} is {w}x{h}")
    return rows

# The sprayer's first skin is sky blue; its hose runs up from the bottom of the view.
spray = pic(17, "level017_1_Sprayer_half")
lower = [spray[y][x] for y in range(420, 640, 4) for x in range(90, 330, 4)]
if share(lower, lambda p: p[2] > p[0] + 50 and p[2] > 150) < 0.04:
    sys.exit("FAIL: the sprayer does not show in the canal")

# Foam is white to grey; the canal's wall is red.
def foam(p):
    return max(p) - min(p) < 28 and lum(p) > 95

def foam_share(rows):
    return share([rows[y][x] for y in range(280, 430, 3) for x in range(50, 310, 3)], foam)

before = foam_share(pic(23, "level023_2_BubbleCreate_in"))
after = foam_share(pic(23, "level023_3_BubbleWipe_in"))
if after < 0.12 or after < before + 0.1:
    sys.exit(f"FAIL: the nozzle's foam does not cover the canal floor when the wiper comes ({before:.2f} -> {after:.2f})")
# Half-way through the wiper's work a good part of it is gone.
wiped = foam_share(pic(23, "level023_3_BubbleWipe_half"))
if wiped > after - 0.05:
    sys.exit(f"FAIL: the wiper does not take the foam off ({after:.2f} -> {wiped:.2f} half-way)")
print(f"foam on the floor: {before:.2f} before the nozzle, {after:.2f} when the wiper comes, {wiped:.2f} half-way")
PY
echo "spray and foam pictures: ok"
