#!/usr/bin/env bash
# A rewarded video cut short by a kill, from the outside: after level 1 has paid its coins, the
# player asks to skip level 2 with a video and the game is killed (SIGKILL) while the video is on
# screen. The next start has lost
# nothing that was saved and has granted nothing; a skip video watched to its end moves the
# stored level on once, and only once, however often the game starts again.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

stored() {  # stored KEY FOLDER: the key's value in the folder's key-value store, or "none"
  python3 - "$2/prefs.db" "$1" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")
PY
}

# Starts the stored level and presses its skip-level video button once a video has loaded.
skip=(--headless --channel Brisel --seed 1 --press StartBtn@1.5 --press SkipRvBtn@10)

# Level 1 is played first, so that there are coins and a stored level to lose.
mkdir "$work/kill"
"$game" --headless --channel Brisel --seed 1 --autoplay 1 --offer-videos 0 --data-dir "$work/kill" >"$work/first.log" 2>&1 \
  || { tail -20 "$work/first.log" >&2; fail "the first level was not played"; }
gold_before="$(stored ComCurrencyAmount_Gold "$work/kill")"
[ "$gold_before" -gt 0 ] || fail "level 1 paid no coins"
[ "$(stored curSelectLevel "$work/kill")" = "2" ] || fail "level 1 did not store level 2"
"$game" "${skip[@]}" --data-dir "$work/kill" --seconds 60 >"$work/kill.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  if grep -q "激励视频 开始播放" "$work/kill.log"; then break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
grep -q "激励视频 开始播放" "$work/kill.log" || { kill -9 "$pid" 2>/dev/null || true; tail -20 "$work/kill.log" >&2; fail "the skip video never came on screen"; }
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
if grep -q "激励视频 被关闭" "$work/kill.log"; then fail "the video had already closed when the game was killed; the test proves nothing"; fi

"$game" --headless --channel Brisel --seed 2 --seconds 3 --data-dir "$work/kill" >"$work/after.log" 2>&1 \
  || { tail -20 "$work/after.log" >&2; fail "the start after the kill failed"; }
[ "$(stored curSelectLevel "$work/kill")" = "2" ] \
  || fail "the killed video skipped the level: stored level $(stored curSelectLevel "$work/kill")"
[ "$(stored ComCurrencyAmount_Gold "$work/kill")" = "$gold_before" ] || fail "coins changed over the kill: $gold_before -> $(stored ComCurrencyAmount_Gold "$work/kill")"

# Watched to its end, the skip video moves the stored level on, once.
mkdir "$work/watch"
"$game" "${skip[@]}" --data-dir "$work/watch" --seconds 20 >"$work/watch.log" 2>&1 || { tail -20 "$work/watch.log" >&2; fail "the watched skip run failed"; }
grep -q "激励视频 onReward true" "$work/watch.log" || fail "the skip video was not watched to its end"
[ "$(stored curSelectLevel "$work/watch")" = "2" ] || fail "the watched skip video left the stored level at $(stored curSelectLevel "$work/watch")"
for seed in 3 4; do
  "$game" --headless --channel Brisel --seed "$seed" --seconds 3 --data-dir "$work/watch" >/dev/null 2>&1 || fail "a later start failed"
done
[ "$(stored curSelectLevel "$work/watch")" = "2" ] || fail "a later start moved the level on again: $(stored curSelectLevel "$work/watch")"
echo "interrupted ad: ok"
