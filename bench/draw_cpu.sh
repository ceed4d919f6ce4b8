#!/usr/bin/env bash
# The CPU of one drawn frame in a camera pose, for one or more builds side by side: a 720x1280
# run of 2 s of game time drawing every frame (120 drawn), less the same run drawing only its
# last frame, twice each, divided by the 119 frames between. Every thread counts, the software
# rasterizer's too. A build from an older tree takes that tree's resources.
#
#   bench/draw_cpu.sh POSE GAME[:RESOURCE_DIR] [GAME[:RESOURCE_DIR] ...]
#
# e.g. bench/draw_cpu.sh outer-ear /tmp/old/otoclinic:/tmp/old-tree/resources build/release/app/otoclinic
set -euo pipefail
pose=$1
shift
[[ $# -gt 0 ]] || { echo "usage: draw_cpu.sh POSE GAME[:RESOURCE_DIR] ..." >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0

run() {  # GAME RESOURCES [--draw-all]: prints the run's user+system seconds
  local dir
  dir=$(mktemp -d)
  local resources=()
  [[ -n "$2" ]] && resources=(--resources "$2")
  /usr/bin/time -o "$dir/time" -f "%U %S" "$1" --headless "${resources[@]}" --data-dir "$dir/data" --seed 1 \
    --pose "$pose" --size 720x1280 --seconds 2 --screenshot "$dir/frame.png" "${@:3}" >/dev/null 2>&1
  [[ -s "$dir/frame.png" ]] || { echo "draw_cpu.sh: $1 drew no picture" >&2; exit 1; }
  awk '{print $1 + $2}' "$dir/time"
  rm -rf "$dir"
}

for given in "$@"; do
  game=${given%%:*}
  resources=""
  [[ "$given" == *:* ]] && resources=${given#*:}
  all1=$(run "$game" "$resources" --draw-all); one1=$(run "$game" "$resources")
  all2=$(run "$game" "$resources" --draw-all); one2=$(run "$game" "$resources")
  python3 -c "import sys; a1,o1,a2,o2=map(float,sys.argv[1:5]); print('%s %s: %.1f ms a drawn frame' % (sys.argv[5], sys.argv[6], ((a1 + a2) - (o1 + o2)) / 2 / 119 * 1000))" \
    "$all1" "$one1" "$all2" "$one2" "$pose" "$game"
done
