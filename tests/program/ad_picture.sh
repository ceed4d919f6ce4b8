#!/usr/bin/env bash
# A rewarded video on screen, from the outside: asked for through the ad manager once the
# simulated SDK has one loaded, it covers the game with its placeholder: the game dimmed behind,
# a dark card in the middle with a big yellow "Ad", the countdown under it, and the skip button
# at the top left.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

"$game" --headless --channel Brisel --seed 1 --seconds 9.5 --show-ad rv@8.2 --screenshot "$work/rv.png" \
  --data-dir "$work/data" >"$work/run.log" 2>&1 || { tail -5 "$work/run.log" >&2; fail "the run with a video did not exit 0"; }
grep -q "激励视频 开始播放" "$work/run.log" || fail "the video never started playing"

PYTHONPATH="$(dirname "$0")" python3 - "$work/rv.png" <<'PY'
import sys
from pictures import read_png, share

w, h, rows = read_png(sys.argv[1])
s = w / 768.0


def region(x0, y0, x1, y1):
    return [rows[y][x] for y in range(int(y0 * s), int(y1 * s)) for x in range(int(x0 * s), int(x1 * s))]


yellow = lambda p: p[0] > 200 and p[1] > 170 and p[2] < 100
dark = lambda p: max(p) < 80
light = lambda p: min(p) > 200
failures = []
everything = [rows[y][x] for y in range(0, h, 8) for x in range(0, w, 8)]
if share(everything, dark) < 0.7:
    failures.append(f"the game is not covered ({share(everything, dark):.2f} dark)")
ad = region(280, 460, 490, 590)
if share(ad, yellow) < 0.3:
    failures.append(f"no big yellow Ad in the middle ({share(ad, yellow):.2f} yellow)")
countdown = region(230, 840, 540, 900)
if share(countdown, light) < 0.03:
    failures.append("no countdown text under the Ad")
skip = region(40, 55, 220, 130)
if not any(max(p) > 60 and max(p) < 140 for p in skip) or share(skip, light) < 0.03:
    failures.append("no skip button at the top left")
if failures:
    print("\n".join(failures))
    sys.exit(1)
print("the video placeholder looks right")
PY
