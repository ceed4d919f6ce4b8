#!/usr/bin/env bash
# Headless pictures: a run that draws every frame offscreen keeps its memory flat (each frame is
# finished, so the driver does not queue frame after frame: the peak of a run three times as long
# is only a little higher), and a run that draws only the pictured frames gives the very same
# pictures.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

python3 - "$game" "$work" <<'PY'
import os, subprocess, sys
game, work = sys.argv[1], sys.argv[2]
def run(name, *args):
    """The run's peak memory in MB; each run in a child of its own, so the peak is its alone."""
    folder = os.path.join(work, name)
    os.mkdir(folder)
    out = subprocess.run([sys.executable, "-c", """
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
""", game, "--headless", "--seed", "1", "--data-dir", folder, "--size", "360x640"] + list(args),
        check=True, capture_output=True, text=True)
    return int(out.stdout.strip()) / 1024.0
short = run("short", "--seconds", "2", "--draw-all", "--screenshot", os.path.join(work, "short.png"))
long = run("long", "--seconds", "6", "--draw-all", "--screenshot", os.path.join(work, "long.png"))
print("peak %.0f MB after 120 drawn frames, %.0f MB after 360" % (short, long))
assert long - short < 150, "the offscreen run grows by %.0f MB over 240 frames" % (long - short)
only = run("only", "--seconds", "6", "--screenshot", os.path.join(work, "only.png"))
assert open(os.path.join(work, "only.png"), "rb").read() == open(os.path.join(work, "long.png"), "rb").read(), \
    "the picture of a run drawing only it differs from the one drawing every frame"
PY
echo "offscreen memory: ok"
