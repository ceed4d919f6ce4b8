#!/usr/bin/env bash
# A rewarded video cut short by a kill, from the outside: the player asks to skip level 1 with a
# video and the game is killed (SIGKILL) while the video is on screen. The next start has lost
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

# Starts level 1 and presses its skip-level video button once a video has loaded.
skip=(--headless --channel Brisel --seed 1 --press StartBtn@1.5 --press SkipRvBtn@10)

mkdir "$work/kill"
"$game" --headless --channel Brisel --seed 1 --seconds 2 --data-dir "$work/kill" >/dev/null 2>&1 || fail "the first start failed"
gold_before="$(stored Gold "$work/kill")"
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
[ "$(stored curSelectLevel "$work/kill")" = "none" ] || [ "$(stored curSelectLevel "$work/kill")" = "1" ] \
  || fail "the killed video skipped the level: stored level $(stored curSelectLevel "$work/kill")"
[ "$(stored Gold "$work/kill")" = "$gold_before" ] || fail "coins changed over the kill: $gold_before -> $(stored Gold "$work/kill")"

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
