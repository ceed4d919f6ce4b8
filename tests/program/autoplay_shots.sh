#!/usr/bin/env bash
# The autoplayer's pictures: a headless run drawn offscreen saves one PNG as each tool comes in
# and another half-way through its work, and the two show different moments.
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
echo "autoplay pictures: ok"
