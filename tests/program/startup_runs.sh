#!/usr/bin/env bash
# The program from the outside: headless runs of the start-up sequence per channel, in a
# fresh data folder, checked through the log and the simulated analytics record.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

# Brisel: no consent. The game scene loads after the root's 0.5 s, the splash wait's 0.5 s and
# the last 0.1 s, plus a few frame waits: about 1.15 s of game time.
"$game" --headless --channel Brisel --seconds 2 --seed 7 --data-dir "$work/brisel" >"$work/run1.log" 2>&1 \
  || fail "the Brisel run did not exit 0"
grep -q "Scene loaded: StartScene (0)" "$work/run1.log" || fail "no start scene"
line="$(grep "Scene loaded: GameScene (1)" "$work/run1.log")" || fail "the game scene never loaded"
at="$(echo "$line" | sed -E 's/.* at ([0-9.]+) s.*/\1/')"
awk -v t="$at" 'BEGIN { exit !(t >= 1.1 && t <= 1.25) }' || fail "the game scene loaded at $at s, not about 1.15 s"
grep -q '"event":"Game_first_start"' "$work/brisel/analytics.jsonl" || fail "first launch did not report itself"

# A second launch in the same folder does not report the first start again.
"$game" --headless --channel Brisel --seconds 2 --seed 7 --data-dir "$work/brisel" >"$work/run2.log" 2>&1 \
  || fail "the second Brisel run did not exit 0"
[ "$(grep -c '"event":"Game_first_start"' "$work/brisel/analytics.jsonl")" -eq 1 ] \
  || fail "Game_first_start was sent again on the second launch"
[ "$(grep -c '"event":"Umeng_Init_OK"' "$work/brisel/analytics.jsonl")" -eq 2 ] || fail "Umeng_Init_OK not sent per launch"

# XiaoMi: consent first (agreed by a scripted press), then the store login (the simulated store
# answers a second later); the game scene loads only after it succeeded.
"$game" --headless --channel XiaoMi --seconds 4 --data-dir "$work/xiaomi" --press AgreeBtn@0.2 >"$work/run3.log" 2>&1 \
  || fail "the XiaoMi run did not exit 0"
grep -q "Scene loaded: StartScene (0)" "$work/run3.log" || fail "no start scene on XiaoMi"
login="$(grep -n "XiaoMiLogin ->:登陆成功 " "$work/run3.log" | head -1 | cut -d: -f1)"
[ -n "$login" ] || fail "the XiaoMi login did not succeed"
scene="$(grep -n "Scene loaded: GameScene (1)" "$work/run3.log" | head -1 | cut -d: -f1)"
[ -n "$scene" ] || fail "XiaoMi did not reach the game scene after its login"
[ "$scene" -gt "$login" ] || fail "XiaoMi loaded the game scene before the login succeeded"
grep -q "当前平台\[XiaoMi\]启动 id\[" "$work/run3.log" || fail "the store SDK was not started"
if grep -q "xiaomi-secret" "$work/run3.log"; then fail "the store SDK's secret reached the log"; fi

# A login that keeps failing keeps the start scene waiting and logs in again after each failure.
"$game" --headless --channel XiaoMi --seconds 5 --data-dir "$work/xiaomi-fail" --press AgreeBtn@0.2 \
  --store-login fail >"$work/run8.log" 2>&1 || fail "the failing XiaoMi run did not exit 0"
if grep -q "Scene loaded: GameScene (1)" "$work/run8.log"; then fail "XiaoMi loaded the game scene without a login"; fi
grep -q "XiaoMiLogin -> : -102" "$work/run8.log" || fail "no failed-login code in the log"
[ "$(grep -c "XiaoMiLogin ->:登陆失败 " "$work/run8.log")" -ge 2 ] || fail "a failed login was not tried again"

# A cancelled login closes the game.
"$game" --headless --channel XiaoMi --seconds 5 --data-dir "$work/xiaomi-cancel" --press AgreeBtn@0.2 \
  --store-login cancel >"$work/run9.log" 2>&1 || fail "the cancelled XiaoMi run did not exit 0"
grep -q "XiaoMiLogin ->:取消登录 " "$work/run9.log" || fail "no cancelled-login line"
grep -q "OtoActivity -> finish" "$work/run9.log" || fail "a cancelled login did not close the activity"
if grep -q "Scene loaded: GameScene (1)" "$work/run9.log"; then fail "a cancelled login reached the game scene"; fi

# A development run has no store SDK: the login counts as done at once.
"$game" --headless --dev --channel XiaoMi --seconds 3 --data-dir "$work/xiaomi-dev" --press AgreeBtn@0.2 \
  >"$work/run10.log" 2>&1 || fail "the XiaoMi development run did not exit 0"
grep -q "Scene loaded: GameScene (1)" "$work/run10.log" || fail "the XiaoMi development run did not reach the game scene"
if grep -q "XiaoMiLogin" "$work/run10.log"; then fail "a development run called the store SDK"; fi

# Android channels ask their permissions after the consent; a refusal for good is remembered by
# the device and answered without asking on the next launch.
"$game" --headless --platform android --channel Oppo --seconds 2 --data-dir "$work/android" --press AgreeBtn@0.2 \
  --permission never >"$work/run11.log" 2>&1 || fail "the Android run did not exit 0"
for p in READ_PHONE_STATE WRITE_EXTERNAL_STORAGE ACCESS_COARSE_LOCATION; do
  grep -q "PermissionC android.permission.$p" "$work/run11.log" || fail "no refusal for good logged for $p"
done
"$game" --headless --platform android --channel Oppo --seconds 2 --data-dir "$work/android" \
  --permission grant >"$work/run12.log" 2>&1 || fail "the second Android run did not exit 0"
grep -q "PermissionC android.permission.READ_PHONE_STATE" "$work/run12.log" || fail "the refusal for good was not remembered"
if grep -q "PermissionA " "$work/run12.log"; then fail "a permission refused for good was granted"; fi

# Without consent a consent channel never gets past the popup.
"$game" --headless --channel Oppo --seconds 2 --data-dir "$work/oppo" >"$work/run4.log" 2>&1 || fail "the Oppo run did not exit 0"
if grep -q "Scene loaded: GameScene (1)" "$work/run4.log"; then fail "Oppo passed the consent popup without agreeing"; fi

# Agreeing with the popup's own button lets the start go on, and is remembered.
"$game" --headless --channel Oppo --seconds 3 --data-dir "$work/oppo" --press AgreeBtn@0.2 >"$work/run6.log" 2>&1 \
  || fail "the agreeing Oppo run did not exit 0"
grep -q "Scene loaded: GameScene (1)" "$work/run6.log" || fail "agreeing did not lead to the game scene"
"$game" --headless --channel Oppo --seconds 2 --data-dir "$work/oppo" >"$work/run7.log" 2>&1 || fail "the third Oppo run did not exit 0"
grep -q "Scene loaded: GameScene (1)" "$work/run7.log" || fail "the consent given was not remembered"

# Bad arguments are refused with a message and a non-zero exit.
if "$game" --headless --channel Nowhere --seconds 1 --data-dir "$work/bad" >"$work/run5.log" 2>&1; then
  fail "an unknown channel was accepted"
fi
grep -q "unknown channel Nowhere" "$work/run5.log" || fail "no message for an unknown channel"
echo "startup runs: ok"
