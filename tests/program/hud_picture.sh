#!/usr/bin/env bash
# The game scene's start screen from the outside: rendered headless on a 16:9 and a 19.5:9
# screen, the picture is not blank, the coin bar sits at the top right with its coin and its
# light back, and the big green start button sits low in the middle with its white caption; on
# the tall screen both keep clear of the notch-sized strips at the top and the bottom.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for size in 720x1280 540x1170; do
  "$game" --headless --seconds 3 --size "$size" --screenshot "$work/shot_$size.png" --data-dir "$work/data_$size" \
    >"$work/$size.log" 2>&1 || { tail -5 "$work/$size.log" >&2; fail "the start screen did not render at $size"; }
done

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import glob, os, sys
from pictures import read_png, share


def region(rows, x0, y0, x1, y1):
    return [rows[y][x] for y in range(max(0, int(y0)), min(len(rows), int(y1)))
            for x in range(max(0, int(x0)), min(len(rows[0]), int(x1)))]


coin = lambda p: p[0] > 200 and p[1] > 140 and p[2] < 110 and p[0] > p[2] + 100
light = lambda p: min(p) > 215
green = lambda p: p[1] > p[0] + 40 and p[1] > p[2] + 40
white = lambda p: min(p) > 235

failures = []
for path in sorted(glob.glob(os.path.join(sys.argv[1], "shot_*.png"))):
    name = os.path.basename(path)
    w, h, rows = read_png(path)
    s = w / 768.0  # the interface keeps the design's width, 768 units
    # Screens taller than about 16:9 lose a notch-sized strip at the top and at the bottom.
    inset = h * 0.048029557 if h / w > 1.7977529 else 0.0
    everything = [rows[y][x] for y in range(0, h, 8) for x in range(0, w, 8)]
    if len(set(everything)) < 200:
        failures.append(f"{name}: the picture is almost blank ({len(set(everything))} colours)")
    # The coin bar: 250 x 76 units, 24 from the right and 28 from the top; its coin 84 across at its left.
    coin_box = region(rows, (534 - 30) * s, inset + (66 - 30) * s, (534 + 30) * s, inset + (66 + 30) * s)
    if share(coin_box, coin) < 0.35:
        failures.append(f"{name}: no coin at the top right ({share(coin_box, coin):.2f} gold)")
    back_box = region(rows, 620 * s, inset + 52 * s, 700 * s, inset + 58 * s)
    if share(back_box, light) < 0.6:
        failures.append(f"{name}: the coin bar's back is missing ({share(back_box, light):.2f} light)")
    # Nothing of the bar below it.
    under_box = region(rows, (534 - 30) * s, inset + 130 * s, (534 + 30) * s, inset + 150 * s)
    if share(under_box, coin) > 0.2:
        failures.append(f"{name}: gold under the coin bar, so it sits too low")
    if inset > 0:
        notch_box = region(rows, (534 - 30) * s, 0, (534 + 30) * s, inset * 0.8)
        if share(notch_box, coin) > 0.2:
            failures.append(f"{name}: the coin bar reaches into the notch strip")
    # The start button: 460 x 150 units, its middle 250 above the bottom, in the middle.
    cy = h - inset - 250 * s
    button_box = region(rows, 384 * s - 200 * s, cy - 50 * s, 384 * s + 200 * s, cy + 50 * s)
    if share(button_box, green) < 0.5:
        failures.append(f"{name}: no green start button low in the middle ({share(button_box, green):.2f} green)")
    if share(button_box, white) < 0.05:
        failures.append(f"{name}: the start button has no caption")
    above_box = region(rows, 384 * s - 200 * s, cy - 140 * s, 384 * s + 200 * s, cy - 100 * s)
    if share(above_box, green) > 0.3:
        failures.append(f"{name}: green above the start button, so it sits too high")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("start screen pictures look right")
PY
