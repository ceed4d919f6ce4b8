#!/usr/bin/env bash
# Saving is cheap where it matters: a three-level headless run from a fresh data folder makes
# no sync in the frames of play (the game's own count, logged at exit) and only a few syncs per
# level in all; where strace is at hand, the system calls themselves are counted too.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
export ASAN_OPTIONS=detect_leaks=0
levels=3
mkdir "$work/data"
run=("$game" --headless --autoplay $levels --seed 1 --data-dir "$work/data")
if command -v strace >/dev/null && strace -f -qq -o /dev/null true 2>/dev/null; then
  strace -f -qq -e trace=fsync,fdatasync -o "$work/syncs.txt" "${run[@]}" >"$work/run.log" 2>&1 \
    || { tail -20 "$work/run.log" >&2; fail "the run failed"; }
  calls=$(grep -c -E "(fsync|fdatasync)\(" "$work/syncs.txt" || true)
  # Start-up (a fresh store), one record file per level (file and folder), the exit's checkpoint.
  [ "$calls" -le $((levels * 4 + 12)) ] || fail "$calls sync calls in $levels levels"
  echo "strace: $calls sync calls in $levels levels"
else
  echo "strace cannot trace here; only the game's own count is checked"
  "${run[@]}" >"$work/run.log" 2>&1 || { tail -20 "$work/run.log" >&2; fail "the run failed"; }
fi
[ "$(grep -c "Autoplay: level .* finished" "$work/run.log")" -eq $levels ] || fail "not every level finished"
line=$(grep "Saving: everything is saved; syncs this run:" "$work/run.log") || fail "no saving summary at exit"
echo "$line"
read -r total background safe inplay < <(echo "$line" | sed -E 's/.*syncs this run: ([0-9]+) \(([0-9]+) in the background, ([0-9]+) at start and exit, ([0-9]+) in play\).*/\1 \2 \3 \4/')
[ "$inplay" -eq 0 ] || fail "$inplay syncs in the frames of play"
[ "$total" -le $((levels * 4 + 12)) ] || fail "$total syncs in $levels levels"
[ "$background" -gt 0 ] || fail "the record files were never synced"
