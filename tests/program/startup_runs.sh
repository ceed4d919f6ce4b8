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

# XiaoMi: consent first (agreed by a scripted press), then it waits for the store login.
"$game" --headless --channel XiaoMi --seconds 3 --data-dir "$work/xiaomi" --press AgreeBtn@0.2 >"$work/run3.log" 2>&1 \
  || fail "the XiaoMi run did not exit 0"
grep -q "Scene loaded: StartScene (0)" "$work/run3.log" || fail "no start scene on XiaoMi"
if grep -q "Scene loaded: GameScene (1)" "$work/run3.log"; then fail "XiaoMi loaded the game scene without a login"; fi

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
