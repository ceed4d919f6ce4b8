#!/usr/bin/env bash
# Start-up CPU to the game scene: a headless run of 1.3 s of game time (the game scene loads at
# 1.15 s), on one core, 12 times under perf stat, from a fresh data folder each time (a first
# launch) and again on one folder (a repeat launch).
#
#   bench/startup_cpu.sh GAME [CORE]
set -euo pipefail
game=$(realpath "$1")
core=${2:-1}
command -v perf >/dev/null || { echo "startup_cpu.sh: needs perf (linux-perf)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/first.sh" <<SH
#!/usr/bin/env bash
rm -rf "$work/first" && mkdir -p "$work/first"
exec "$game" --headless --seconds 1.3 --data-dir "$work/first"
SH
chmod +x "$work/first.sh"
mkdir -p "$work/repeat"
echo "first launch (fresh data folder; the figure includes a tiny shell):"
taskset -c "$core" perf stat -r 12 -e task-clock "$work/first.sh" 2>&1 >/dev/null | grep -E "task-clock|elapsed"
echo "repeat launch:"
taskset -c "$core" perf stat -r 12 -e task-clock "$game" --headless --seconds 1.3 --data-dir "$work/repeat" 2>&1 >/dev/null |
  grep -E "task-clock|elapsed"
