#!/usr/bin/env bash
# The fixed camera poses from the outside: each renders headless to a 360x640 picture; the
# outer-ear picture is filled by the ear, and in the canal the wall surrounds the view with its
# bright far end in the middle.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for pose in start approach outer-ear before-canal move-in in-canal decoration; do
  "$game" --headless --pose "$pose" --size 360x640 --screenshot "$work/$pose.png" --data-dir "$work/data" \
    >"$work/$pose.log" 2>&1 || { tail -5 "$work/$pose.log" >&2; fail "the $pose pose did not render"; }
done
"$game" --headless --pose nowhere --screenshot "$work/x.png" >/dev/null 2>&1 && fail "an unknown pose was accepted"

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import sys
from pictures import lum, read_png, share




work = sys.argv[1]
pics = {}
for pose in ["start", "approach", "outer-ear", "before-canal", "move-in", "in-canal", "decoration"]:
    w, h, rows = read_png(f"{work}/{pose}.png")
    if (w, h) != (360, 640):
        sys.exit(f"FAIL: the {pose} picture is {w}x{h}, not 360x640")
    pics[pose] = rows

def skin(p):
    r, g, b = p
    return r > 90 and r > g > b and r - b > 25

ear = pics["outer-ear"]
centre = [ear[y][x] for y in range(220, 420, 4) for x in range(170, 250, 4)]
if share(centre, skin) < 0.9:
    sys.exit("FAIL: the middle of the outer-ear picture is not ear-coloured")
frame = [ear[y][x] for y in range(0, 640, 8) for x in (2, 357)]
if share(frame, skin) < 0.8:
    sys.exit("FAIL: the outer ear does not fill the view to its sides")

canal = pics["in-canal"]
border = [canal[y][x] for y in range(0, 640, 8) for x in (2, 357)] + \
         [canal[y][x] for y in (2, 637) for x in range(0, 360, 8)]
def wall(p):
    r, g, b = p
    return r > g + 12 and r > b + 12
if share(border, wall) < 0.9:
    sys.exit("FAIL: the canal's wall does not surround the in-canal view")
middle = [canal[y][x] for y in range(300, 340, 4) for x in range(160, 200, 4)]
if sum(map(lum, middle)) / len(middle) < 1.25 * sum(map(lum, border)) / len(border):
    sys.exit("FAIL: the canal's far end is not visible in the middle of the view")

# The room pictures show more than a wall: a patient in the chair in front of the room.
for pose in ["start", "decoration"]:
    rows = pics[pose]
    middle = [rows[y][x] for y in range(200, 440, 6) for x in range(120, 240, 6)]
    if share(middle, skin) < 0.03:
        sys.exit(f"FAIL: no patient's skin in the middle of the {pose} picture")
    values = [lum(rows[y][x]) for y in range(0, 640, 16) for x in range(0, 360, 16)]
    mean = sum(values) / len(values)
    if mean < 110:
        sys.exit(f"FAIL: the {pose} picture is too dark for a bright clinic ({mean:.0f})")
print("pose pictures ok")
PY
