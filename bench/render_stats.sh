#!/usr/bin/env bash
# What a drawn 720x1280 frame asks of the GPU and costs on the CPU, per camera pose and mid-play
# in each tool family, from the program's --render-stats lines (the frame is waited for, so the
# CPU includes the software rasterizer's threads).
#
#   bench/render_stats.sh GAME OUT_DIR [poses|levels|all]
#
# With OTO_REFERENCE_SHADING=1 in the environment the frames are drawn with the old shading, for
# side-by-side figures. Prints a table: for each pose, and for each tool in play on a level of its
# family, the median and the highest of each figure over its frames.
set -euo pipefail
game=$(realpath "$1")
out=$2
what=${3:-all}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0

start_at() {  # DATA_DIR LEVEL: a fresh data folder whose stored current level is LEVEL
  rm -rf "$1"
  mkdir -p "$1"
  python3 - "$1/prefs.db" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL"
           " CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES ('curSelectLevel', 'int', ?)", (int(sys.argv[2]),))
db.execute("INSERT OR REPLACE INTO prefs VALUES ('CurFtueStep', 'int', 99)")
db.commit()
PY
}

if [[ $what == poses || $what == all ]]; then
  for pose in start approach outer-ear before-canal move-in in-canal decoration; do
    rm -rf "$out/data-$pose"
    "$game" --headless --pose "$pose" --seconds 1 --render-stats --data-dir "$out/data-$pose" \
      >"$out/pose-$pose.log" 2>"$out/pose-$pose.err"
  done
fi
if [[ $what == levels || $what == all ]]; then
  # A level of each family: 9 the flake tweezers and the spoon; 16 the pimple needle, the spoon
  # and the feather; 26 the foam; 32 the thorn and bug tweezers; 35 the wash spray and the swab
  # on stains; 44 the laser and the scissors.
  pids=()
  for level in 9 16 26 32 35 44; do
    start_at "$out/data-$level" "$level"
    "$game" --headless --autoplay 1 --seed 1 --render-stats --data-dir "$out/data-$level" \
      >"$out/level-$level.log" 2>"$out/level-$level.err" &
    pids+=($!)
    if (( ${#pids[@]} >= 3 )); then wait "${pids[0]}" || true; pids=("${pids[@]:1}"); fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
fi

python3 - "$out" <<'PY'
import glob, os, re, statistics, sys
out = sys.argv[1]
line = re.compile(r"render-stats frame (\d+) (\S+(?: \S+)?): draws (\d+), triangles (\d+), texture bytes (\d+), "
                  r"buffer bytes (\d+), full-screen passes (\d+), target switches (\d+), cameras (\d+), covering meshes (\d+)(?:, cpu ([\d.]+) ms)?")
rows = {}
for path in sorted(glob.glob(os.path.join(out, "*.log"))):
    name = os.path.basename(path)[:-4]
    for m in map(line.match, open(path)):
        if not m:
            continue
        where = m.group(2)
        key = name if name.startswith("pose-") else f"{name} {where}"
        if name.startswith("pose-") and int(m.group(1)) <= 2:
            continue  # the first frames build shaders and upload the scene
        vals = [int(m.group(i)) for i in range(3, 11)] + [float(m.group(11) or 0)]
        rows.setdefault(key, []).append(vals)
cols = ["draws", "tris", "tex B", "buf B", "fullscr", "switch", "cams", "cover", "cpu ms"]
print(f"{'view':34} {'frames':>6} " + " ".join(f"{c + ' med/max':>18}" for c in cols))
for key, vals in rows.items():
    if "scene" in key or key.endswith(" game") and not key.startswith("pose-"):
        continue  # menus and the level's start, not play
    cells = []
    for i in range(len(cols)):
        col = [v[i] for v in vals]
        med, top = statistics.median(col), max(col)
        cells.append(f"{med:>9.1f}/{top:<8.1f}" if i == 8 else f"{med:>9.0f}/{top:<8.0f}")
    print(f"{key:34} {len(vals):>6} " + " ".join(cells))
PY
