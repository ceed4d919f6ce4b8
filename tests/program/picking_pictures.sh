#!/usr/bin/env bash
# The tweezers at work, from the outside: headless autoplay runs from the first tweezers level
# and from the first thorn level save pictures of each tool as it comes in and half-way through
# its work. Skin flakes show in the canal before the tweezers peel them, red bugs crawl there
# when the bug tweezers come, and the thorn tweezers' blue grips show over the outer ear while
# they pull; none of those colours is in the same view without that work.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

start_at() {  # DATA_DIR LEVEL: a fresh data folder whose stored current level is LEVEL
  mkdir -p "$1"
  python3 - "$1/prefs.db" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', ?)", (int(sys.argv[2]),))
db.commit()
PY
}

# Level 9: the flake tweezers, then the spoon. Levels 27 and 28: the thorn tweezers (and the
# swab), then the spoon and the bug tweezers.
start_at "$work/d9" 9
"$game" --headless --autoplay 1 --seed 1 --size 360x640 --data-dir "$work/d9" --shots "$work/shots" \
  --report "$work/r9.json" >"$work/run9.log" 2>&1 || { tail -20 "$work/run9.log" >&2; fail "level 9 did not finish"; }
start_at "$work/d27" 27
"$game" --headless --autoplay 2 --seed 1 --size 360x640 --data-dir "$work/d27" --shots "$work/shots" \
  --report "$work/r27.json" >"$work/run27.log" 2>&1 || { tail -20 "$work/run27.log" >&2; fail "levels 27, 28 did not finish"; }
grep -q "no tool Clip\|no tool BugClip\|no tool ClipThron" "$work"/run*.log && fail "a tweezers tool was left out"

PYTHONPATH="$(dirname "$0")" python3 - "$work/shots" <<'PY'
import os, sys
from pictures import read_png, share

folder = sys.argv[1]
def pixels(name, y0=200, y1=640):
    """Below the HUD's bars, every other pixel."""
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        sys.exit("FAIL: no picture " + name + " among " + " ".join(sorted(os.listdir(folder))))
    w, h, rows = read_png(path)
    assert (w, h) == (360, 640), name
    return [rows[y][x] for y in range(y0, y1, 2) for x in range(0, w, 2)]

def flake(p):   # dry skin: cream to tan, not the wax's orange nor the wall's red
    r, g, b = p
    return r > 110 and r >= g > b and r - b > 50 and g - b > 30 and r - g < 45
def blue(p):    # the first skin's grips
    r, g, b = p
    return b > 80 and b > r + 40 and b > g + 15
def ladybug(p):  # the bugs' red shells, far redder than the canal's wall
    r, g, b = p
    return r > 80 and g < 70 and b < 70 and r > 2.5 * g  # dark levels dim them

# Each: the picture with the tweezers' work, the same view without it, the colour, what it shows.
checks = [("level009_1_Clip_in.png", "level009_2_Spoon_half.png", flake, 530, "skin flakes in the canal"),
          ("level027_1_ClipThron_half.png", "level027_2_Swab_in.png", blue, 640,
           "the thorn tweezers over the outer ear"),
          ("level028_4_BugClip_half.png", "level009_2_Spoon_in.png", ladybug, 640, "bugs crawling in the canal")]
for name, without, test, y1, what in checks:
    got = share(pixels(name, y1=y1), test)
    base = share(pixels(without, y1=y1), test)
    if got < 0.0003 or got < 3 * base:
        sys.exit(f"FAIL: {what}: {got:.4f} of {name} has their colour, {base:.4f} of {without}")
for a, b in [("level009_1_Clip_in.png", "level009_1_Clip_half.png"),
             ("level028_4_BugClip_in.png", "level028_4_BugClip_half.png"),
             ("level027_1_ClipThron_in.png", "level027_1_ClipThron_half.png")]:
    if open(os.path.join(folder, a), "rb").read() == open(os.path.join(folder, b), "rb").read():
        sys.exit(f"FAIL: {a} and {b} show the same moment")
PY
echo "picking pictures: ok"
