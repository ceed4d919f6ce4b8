#!/usr/bin/env bash
# The mobile drawing budget, from the outside: every camera pose drawn offscreen with
# --render-stats stays within the budget of docs/ARCHITECTURE.md on each frame after the first
# few (those build shaders and upload the scene): draw calls, triangles, full-screen passes,
# render-target switches, no texture uploads in a still view and only the UI's own vertices sent.
# Two poses are also drawn with the old shading (OTO_REFERENCE_SHADING=1): the fast shading must
# give the same picture within a small tolerance.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

for pose in start approach outer-ear before-canal move-in in-canal decoration; do
  shot=()
  if [[ $pose == outer-ear || $pose == start ]]; then shot=(--screenshot "$work/$pose.png"); fi
  "$game" --headless --pose "$pose" --seconds 0.15 --size 360x640 --seed 1 --render-stats "${shot[@]}" \
    --data-dir "$work/data-$pose" >"$work/$pose.log" 2>"$work/$pose.err" || { tail -5 "$work/$pose.err" >&2; fail "pose $pose did not draw"; }
  if [[ ${#shot[@]} -gt 0 ]]; then
    OTO_REFERENCE_SHADING=1 "$game" --headless --pose "$pose" --seconds 0.15 --size 360x640 --seed 1 --render-stats \
      --screenshot "$work/$pose-reference.png" --data-dir "$work/data-$pose-reference" >/dev/null 2>&1 ||
      fail "pose $pose did not draw with the reference shading"
  fi
done

PYTHONPATH="$(dirname "$0")" python3 - "$work" <<'PY'
import re, sys
from pictures import read_png

work = sys.argv[1]
BUDGET = {"draws": 160, "triangles": 150000, "full-screen passes": 1, "target switches": 2,
          "texture bytes": 0, "buffer bytes": 65536}
line = re.compile(r"render-stats frame (\d+) \S+: draws (\d+), triangles (\d+), texture bytes (\d+), buffer bytes (\d+), "
                  r"full-screen passes (\d+), target switches (\d+)")
problems = []
for pose in ["start", "approach", "outer-ear", "before-canal", "move-in", "in-canal", "decoration"]:
    frames = [m for m in map(line.match, open(f"{work}/{pose}.log")) if m]
    if len(frames) < 8:
        sys.exit(f"FAIL: pose {pose} printed {len(frames)} frames of stats")
    for m in frames:
        if int(m.group(1)) <= 3:
            continue
        got = {"draws": int(m.group(2)), "triangles": int(m.group(3)), "texture bytes": int(m.group(4)),
               "buffer bytes": int(m.group(5)), "full-screen passes": int(m.group(6)),
               "target switches": int(m.group(7))}
        problems += [f"{pose} frame {m.group(1)}: {k} {got[k]} > {v}" for k, v in BUDGET.items() if got[k] > v]
if problems:
    sys.exit("FAIL: over the drawing budget:\n  " + "\n  ".join(problems[:20]))

# The fast shading against the old one: a few steps of colour on the highlights at most.
for pose in ["start", "outer-ear"]:
    w, h, fast = read_png(f"{work}/{pose}.png")
    _, _, slow = read_png(f"{work}/{pose}-reference.png")
    diffs = [max(abs(a[i] - b[i]) for i in range(3)) for ra, rb in zip(fast, slow) for a, b in zip(ra, rb)]
    mean = sum(diffs) / len(diffs)
    far = sum(d > 12 for d in diffs) / len(diffs)
    if mean > 1.5 or far > 0.01:
        sys.exit(f"FAIL: {pose} drawn fast differs from the reference shading: mean {mean:.2f}, {100 * far:.2f}% off by more than 12")
    if max(diffs) == 0 and pose == "outer-ear":
        sys.exit("FAIL: the reference shading was not used (the pictures are identical)")
print("render budget met for every pose")
PY
