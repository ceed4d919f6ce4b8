#!/usr/bin/env bash
# The screens after a level, pictured by the autoplayer once each has settled: the plate with
# the removed dirt, the finished screen with its coin count and buttons, the tool-unlock popup
# with the new tool in 3D, the tool cabinet, and at the first day's end the day reward with its
# certificate. A few regions of each must show what a player sees there.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures
here="$(cd "$(dirname "$0")" && pwd)"

"$game" --headless --autoplay 5 --seed 1 --size 360x640 --data-dir "$work/data" --shots "$work/shots" \
  >"$work/run.log" 2>&1 || { tail -20 "$work/run.log" >&2; fail "the run with pictures did not exit 0"; }

PYTHONPATH="$here" python3 - "$work/shots" <<'PY'
import os, sys
from pictures import read_png, share
folder = sys.argv[1]
names = sorted(os.listdir(folder))

def picture(suffix, level=None):
    found = [n for n in names if n.endswith(suffix) and (level is None or n.startswith("level%03d" % level))]
    assert found, "no picture *%s (level %s) in %s" % (suffix, level, names)
    w, h, rows = read_png(os.path.join(folder, found[0]))
    assert (w, h) == (360, 640), (found[0], w, h)
    return found[0], rows

def region(rows, x0, y0, x1, y1):
    """Pixels of the box given from the top left of the picture."""
    return [p for row in rows[y0:y1] for p in row[x0:x1]]

def check(name, what, got, at_least):
    assert got >= at_least, "%s: %s covers %.2f, expected at least %.2f" % (name, what, got, at_least)

gold = lambda p: p[0] > 190 and 120 < p[1] < 225 and p[2] < 110
pink = lambda p: p[0] > 220 and 110 < p[1] < 190 and 120 < p[2] < 200
green = lambda p: p[1] > 150 and p[1] > p[0] + 40 and p[1] > p[2] + 40
white = lambda p: min(p) > 215
dirt = lambda p: p[0] > p[2] + 50 and p[0] >= p[1] and p[0] < 235 and not gold(p)
yellow = lambda p: p[0] > 230 and p[1] > 170 and p[2] < 110

# The dirt of level 2 (spoon and in-ear feather) on the plate, before it goes into the bin.
name, rows = picture("_screen_GameFinshedPopup_dirt.png", 2)
plate = region(rows, 60, 230, 300, 390)
check(name, "the plate's white", share(plate, white), 0.25)
check(name, "the dirt on the plate", share(plate, dirt), 0.01)
# Neither the coin pile nor the title has come yet.
assert share(plate, gold) < 0.12, "%s: coins on the plate already (%.2f)" % (name, share(plate, gold))
assert share(region(rows, 60, 115, 300, 155), pink) < 0.2, name + ": the title is up already"

# The settled finished screen: the coin pile on the plate, the title band, the count above it
# (dark digits next to a coin) and the triple-coins button.
name, rows = picture("_screen_GameFinshedPopup.png", 2)
check(name, "the coin pile", share(region(rows, 120, 250, 240, 340), gold), 0.3)
check(name, "the title band", share(region(rows, 60, 115, 300, 155), pink), 0.5)
check(name, "the coin count's coin", share(region(rows, 82, 55, 122, 95), gold), 0.4)
check(name, "the count's dark digits", share(region(rows, 130, 55, 190, 95), lambda p: max(p) < 140), 0.15)
check(name, "the video button", share(region(rows, 90, 495, 270, 535), green), 0.4)

# The tool-unlock popup: the white card, the tool in 3D on its glow (neither white nor glow
# everywhere in the middle), the green button.
name, rows = picture("_screen_GameUnlockToolPopup.png", 1)
check(name, "the card", share(region(rows, 40, 110, 320, 130), white), 0.8)
middle = region(rows, 100, 150, 260, 340)
check(name, "the tool's model", share(middle, lambda p: not white(p) and not (p[0] > 230 and p[2] < 200)), 0.03)
check(name, "the button", share(region(rows, 100, 445, 260, 490), green), 0.4)

# The tool cabinet: its title, the white cards of the first row, the orange name of the chosen
# combination or the blue names of the others.
name, rows = picture("_screen_GameUnlockPopup.png", 1)
check(name, "the title", share(region(rows, 70, 15, 290, 50), pink), 0.5)
check(name, "the first row's cards", share(region(rows, 30, 110, 330, 170), white), 0.5)
check(name, "the names", share(region(rows, 30, 178, 330, 198), lambda p: p[2] > p[0] + 20 or (p[0] > 220 and p[2] < 80)), 0.3)

# The day reward at the end of the first day: its title, the certificate card, the claim button.
name, rows = picture("_screen_GameBigLevelRewardPopup.png", 5)
check(name, "the title", share(region(rows, 50, 78, 310, 118), pink), 0.5)
check(name, "the certificate", share(region(rows, 95, 230, 265, 340), lambda p: min(p) > 170 and p[2] >= p[0]), 0.6)
check(name, "the claim button", share(region(rows, 100, 455, 260, 490), yellow), 0.5)
print("screens pictures look right")
PY
echo "screens pictures: ok"
