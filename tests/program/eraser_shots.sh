#!/usr/bin/env bash
# The paint erasers at work, from the outside: level 35 starts with the canal's wash spray and
# ointment, level 39 with the outer ear's scar spray and ice pack. The autoplayer finishes both
# levels by pointer events and pictures each tool coming in and half-way; the pictures show the
# crust washed off to the red scrapes below, and the red swelling gone once the pack has cooled it.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for level in 35 39; do
  mkdir -p "$work/d$level"
  python3 - "$work/d$level/prefs.db" "$level" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
           " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', ?)", (int(sys.argv[2]),))
db.commit()
PY
  "$game" --headless --autoplay 1 --seed 1 --size 360x640 --data-dir "$work/d$level" --report "$work/r$level.json" \
    --shots "$work/shots" >"$work/run$level.log" 2>&1 \
    || { tail -20 "$work/run$level.log" >&2; fail "level $level did not finish by the autoplayer"; }
  if grep -q "no tool Erase" "$work/run$level.log"; then fail "level $level left out an eraser"; fi
done

python3 - "$work/shots" "$(dirname "$0")" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png, share
folder = sys.argv[1]
names = set(os.listdir(folder))
for n in ["level035_1_EraseDirtyIn_in.png", "level035_1_EraseDirtyIn_half.png", "level035_2_EraseHurtIn_in.png",
          "level035_2_EraseHurtIn_half.png", "level039_1_EraseScarOut_in.png", "level039_1_EraseScarOut_half.png",
          "level039_2_EraseSwellingOut_in.png", "level039_2_EraseSwellingOut_half.png", "level035_3_Swab_in.png"]:
    assert n in names, (n, sorted(names))

def pixels(name):
    w, h, rows = read_png(os.path.join(folder, name))
    assert (w, h) == (360, 640), name
    return [p for row in rows for p in row]

def scrape(p):   # the bright red of an open scrape
    return p[0] > 170 and p[1] < 90 and p[2] < 90 and p[0] - p[1] > 110

def crust(p):    # the brown and yellow of the crust, unlike the canal's pink-red wall
    return p[1] > 0.55 * p[0] and p[0] > 70 and p[2] < 0.55 * p[1]

def swelling(p): # the red of a swelling on the skin
    return p[0] > 150 and p[0] - p[1] > 95 and p[0] - p[2] > 95

dirty, washed, healed = (pixels("level035_%s.png" % n) for n in ("1_EraseDirtyIn_in", "2_EraseHurtIn_in", "3_Swab_in"))
print("crust %.4f %.4f %.4f, scrapes %.4f %.4f" % (share(dirty, crust), share(washed, crust), share(healed, crust),
                                                   share(washed, scrape), share(healed, scrape)))
# The HUD has some of those colours too: the picture after the erasers is the measure.
assert share(dirty, crust) > share(healed, crust) + 0.005, "no crust in the canal before washing"
assert share(washed, crust) < share(healed, crust) + 0.002, "the crust is still there after washing"
assert share(washed, scrape) > 0.002, "washing did not bare the scrapes"
assert share(healed, scrape) < 0.25 * share(washed, scrape), "the ointment left the scrapes"

swollen, cooled = pixels("level039_1_EraseScarOut_in.png"), pixels("level039_2_EraseSwellingOut_half.png")
print("swelling %.4f -> %.4f" % (share(swollen, swelling), share(cooled, swelling)))
assert share(swollen, swelling) > share(cooled, swelling) + 0.004, "the ice pack left the swelling"
PY
echo "eraser pictures: ok"
