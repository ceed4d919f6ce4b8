#!/usr/bin/env bash
# The autoplayer's pictures: a headless run drawn offscreen saves one PNG as each tool comes in
# and another half-way through its work, and the two show different moments. Before the first
# level it pictures the tutorial's first step, the settings and the level list, which show their
# colours where they should.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

"$game" --headless --autoplay 2 --seed 1 --size 360x640 --data-dir "$work/data" --shots "$work/shots" \
  >"$work/run.log" 2>&1 || { tail -20 "$work/run.log" >&2; fail "the run with pictures did not exit 0"; }

python3 - "$work/shots" <<'PY'
import os, struct, sys
folder = sys.argv[1]
names = sorted(os.listdir(folder))
# Level 1 has the spoon; level 2 the spoon and the in-ear feather.
expected = ["level001_1_Spoon_half.png", "level001_1_Spoon_in.png",
            "level002_1_Spoon_half.png", "level002_1_Spoon_in.png",
            "level002_2_FeatherIn_half.png", "level002_2_FeatherIn_in.png"]
assert set(expected) <= set(names), names
for n in expected:
    data = open(os.path.join(folder, n), "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", n
    assert struct.unpack(">II", data[16:24]) == (360, 640), n
for a, b in [(expected[0], expected[1]), (expected[4], expected[5])]:
    assert open(os.path.join(folder, a), "rb").read() != open(os.path.join(folder, b), "rb").read(), a + " = " + b
PY
python3 - "$work/shots" "$(dirname "$0")" <<'PY'
import os, sys
sys.path.insert(0, sys.argv[2])
from pictures import read_png, share
folder = sys.argv[1]
pink = lambda p: p[0] > 235 and 140 < p[1] < 200 and 140 < p[2] < 200    # a title ribbon
blue = lambda p: p[2] > 220 and p[0] < 130 and p[1] > 140                # a button face
white = lambda p: min(p) > 235                                           # a panel
yellow = lambda p: p[0] > 240 and p[1] > 180 and p[2] < 120              # a test button
dark = lambda p: max(p) < 110                                            # the hint's bubble
checks = {
    # (x, y, half-size of the box around it), what most of the box shows
    "start_screen_GameSettingPopup.png": [((70, 63, 2), pink), ((91, 173, 2), blue), ((180, 450, 2), white),
                                          ((85, 290, 2), blue)],
    # the first level tile: blue around its white caption
    "start_screen_GameStartPopup.png": [((70, 40, 2), pink), ((80, 139, 12), blue), ((300, 470, 2), yellow)],
    "start_tutorial_step1.png": [((55, 310, 2), dark), ((122, 400, 2), white)],
}
for name, points in checks.items():
    width, height, rows = read_png(os.path.join(folder, name))
    assert (width, height) == (360, 640), name
    for (x, y, r), test in points:
        box = [rows[j][i] for j in range(y - r, y + r + 1) for i in range(x - r, x + r + 1)]
        assert share(box, test) > 0.6, f"{name} at {x},{y}: {box[len(box) // 2]}"
PY
echo "autoplay pictures: ok"
