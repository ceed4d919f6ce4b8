#!/usr/bin/env bash
# The window shows its first frame before anything is loaded: the start scene, the game data and
# the game scene all come after it, and the log gives its time since launch. An unsanitized
# build must show it within 0.15 s (the best of three launches, so a busy moment does not
# decide); sanitizers start far slower, so there only the order is checked.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
draws_pictures

best=""
for run in 1 2 3; do
  "$game" --channel Brisel --seconds 0.05 --seed 1 --data-dir "$work/data$run" >"$work/run$run.log" 2>&1 \
    || { tail -5 "$work/run$run.log" >&2; fail "the windowed run $run did not exit 0"; }
  log="$work/data$run/otoclinic.log"
  line="$(grep -n "First frame shown" "$log" | head -1)" || fail "run $run logged no first frame"
  first="${line%%:*}"
  scene="$(grep -n "Scene loaded: StartScene (0)" "$log" | head -1 | cut -d: -f1)"
  [ -n "$scene" ] || fail "run $run loaded no start scene"
  [ "$first" -lt "$scene" ] || fail "run $run showed its first frame only after the start scene loaded"
  data="$(grep -n "GlobalSettingData -> InitForRunning" "$log" | head -1 | cut -d: -f1)"
  [ -z "$data" ] || [ "$first" -lt "$data" ] || fail "run $run showed its first frame only after the game data loaded"
  at="$(echo "$line" | sed -E 's/.*shown ([0-9.]+) s after launch.*/\1/')"
  awk -v t="$at" 'BEGIN { exit !(t > 0 && t < 60) }' || fail "run $run gave no time since launch: $line"
  if [ -z "$best" ] || awk -v t="$at" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$at"; fi
done
# A windowed run without a display draws on SDL's offscreen driver, as the log says.
grep -q "Window 540x960" "$work/data1/otoclinic.log" || fail "no window opened"

symbols="$( { nm -D "$game"; nm "$game"; } 2>/dev/null || true)"
if grep -q "__asan_init" <<<"$symbols"; then
  echo "first frame: ok (best ${best} s after launch; sanitized build, time not checked)"
else
  awk -v t="$best" 'BEGIN { exit !(t < 0.15) }' || fail "the first frame came ${best} s after launch, not within 0.15 s"
  echo "first frame: ok (best ${best} s after launch)"
fi
