#!/usr/bin/env bash
# A headless run that draws offscreen keeps its memory flat: every frame is finished, so the
# driver does not queue frame after frame. The peak of a run three times as long may be only a
# little higher (an unfinished frame costs megabytes).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

python3 - "$game" "$work" <<'PY'
import os, resource, subprocess, sys
game, work = sys.argv[1], sys.argv[2]
def peak_mb(seconds):
    folder = os.path.join(work, "d%s" % seconds)
    os.mkdir(folder)
    # Each run in its own child, so that the peak read is that run's alone.
    out = subprocess.run([sys.executable, "-c", """
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
""", game, "--headless", "--seed", "1", "--seconds", str(seconds), "--data-dir", folder,
         "--screenshot", os.path.join(work, "p%s.png" % seconds)], check=True, capture_output=True, text=True)
    return int(out.stdout.strip()) / 1024.0
short, long = peak_mb(2), peak_mb(6)
print("peak %.0f MB after 120 frames, %.0f MB after 360" % (short, long))
assert long - short < 150, "the offscreen run grows by %.0f MB over 240 frames" % (long - short)
PY
echo "offscreen memory: ok"
