#!/usr/bin/env bash
# Ads from the outside, on one channel that carries the mediation provider ($2): eight levels
# played by the autoplayer from a fresh data folder with the simulated SDKs as they are by
# default, with nothing to fill, with a player who closes videos early, and as a development
# run. The report's ads and the analytics record must tell the same story.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
channel="$2"

# play NAME ARGS...: eight levels from a fresh folder, the report in $work/NAME.json.
play() {
  local name="$1"
  shift
  mkdir "$work/$name"
  # The screens' own video offers are declined, so that the interstitials' timers are not
  # reset by watched videos; the VIP patient's video is still taken.
  "$game" --headless --autoplay 8 --seed 1 --offer-videos 0 --vip-videos 1 --channel "$channel" --data-dir "$work/$name" \
    --report "$work/$name.json" "$@" \
    >"$work/$name.log" 2>&1 || { tail -20 "$work/$name.log" >&2; fail "$channel $name: the run did not exit 0"; }
}

# check NAME MODE: the report and the analytics record of a run.
check() {
  python3 - "$work/$1.json" "$work/$1/analytics.jsonl" "$2" "$channel" <<'PY'
import json, os, sys
report_path, record_path, mode, channel = sys.argv[1:]
r = json.load(open(report_path))
levels = r["levels"]
assert [l["level"] for l in levels] == list(range(1, 9)), levels
assert all(l["finished"] for l in levels), levels
assert r["current_level"] == 9, r["current_level"]
ads = r["ads"]
kinds = [a["kind"] for a in ads]

if mode == "dev":
    # SDK calls are skipped in a development run: no ad SDK, and nothing reaches the analytics SDK.
    assert not os.path.exists(record_path) or os.path.getsize(record_path) == 0, "a development run reached the analytics SDK"
    assert all(a["kind"] != "banner" for a in ads), ads
    sys.exit(0)

events = [json.loads(line) for line in open(record_path)]
names = [e["event"] for e in events]
ad_names = ("FV_", "RV_", "Banner_", "Feed_", "SplashAd_")
ad_events = [e for e in events if e["event"].startswith(ad_names)]
times = [e["time"] for e in events]
assert times == sorted(times), "the analytics record is out of order"

if mode == "nofill":
    assert ads == [], ads
    assert "FV_show_success" not in names and "RV_show_success" not in names, names
    assert "Banner_show_success" not in names, names
    # The interstitials were wanted on their timers and none was ready.
    fails = [e for e in events if e["event"] == "FV_show_fail"]
    assert fails and all(e["params"]["Position"] in ("LevelChanged", "FirstToolFinished") for e in fails), fails
    sys.exit(0)

# Interstitials come on their timers, at least 30 s of game time apart, each closed.
inter = [a for a in ads if a["kind"] == "interstitial"]
assert len(inter) >= 2, ads
assert all(a["result"] == "closed" for a in inter), inter
assert all(b["at"] - a["at"] >= 30 for a, b in zip(inter, inter[1:])), inter
# Each one is announced, then shown, with its place.
shown = [e for e in events if e["event"] == "FV_show_success"]
assert len(shown) == len(inter), (len(shown), inter)
# (Between levels, and on some channels when the first tool of a level is done.)
places = ("LevelChanged", "FirstToolFinished")
for e in events:
    if e["event"] in ("FV_request", "FV_show_success"):
        assert e["params"]["Position"] in places and len(e["params"]) == 1, e
for i, e in enumerate(events):
    if e["event"] == "FV_show_success":
        assert events[i - 1]["event"] == "FV_request" and events[i - 1]["params"] == e["params"], events[i - 1]
# The banner is asked for from level 2 on and shown.
assert ("banner", "Level_2") in [(a["kind"], a["place"]) for a in ads], ads
req = [e for e in events if e["event"] == "Banner_request"]
assert req and req[0]["params"] == {"Position": "Level_2"}, req
assert ("Banner_show_success", {"Position": "Level_2"}) in [(e["event"], e.get("params")) for e in events], \
    "no Banner_show_success for Level_2"
# The VIP patient of level 5 is taken with its video.
rv = [a for a in ads if a["kind"] == "rewarded_video"]
assert [(a["place"], a["level"]) for a in rv if a["place"] == "VipStart"] == [("VipStart", 5)], ads
vip = [e for e in ad_events if e["event"].startswith("RV_") and e["params"].get("Position") == "VipStart"]
seq = [e["event"] for e in vip]
assert seq[:3] == ["RV_BtnClicked", "RV_request", "RV_show_success"], seq
if mode == "watch":
    assert all(a["result"] == "rewarded" for a in rv), rv
    assert seq[3] == "RV_played_complete" and "VIP_popup_RV_Taped" in names, seq
    assert "VIP_popup_RV_Failed" not in names
elif mode == "close":
    assert all(a["result"] == "not_rewarded" for a in rv), rv
    assert seq[3] == "RV_show_fail" and vip[3]["params"] == {"Position": "VipStart", "Reason": "SDKCallback"}, vip
    assert "RV_played_complete" not in names and "VIP_popup_RV_Failed" in names, names
# Every ad the report saw is in the record, in the same order.
story = []
for e in ad_events:
    n = e["event"]
    if n == "FV_show_success": story.append("interstitial")
    elif n in ("RV_played_complete",) or (n == "RV_show_fail" and e["params"].get("Reason") == "SDKCallback"): story.append("rewarded_video")
    elif n == "Banner_show_success": story.append("banner")
    elif n == "Feed_show_success": story.append("feed")
assert story == kinds, (story, kinds)
PY
}

play watch
check watch watch || fail "$channel: the default run's ads are wrong"
play nofill --ad-fill 0
check nofill nofill || fail "$channel: with --ad-fill 0"
play close --ad-video close
check close close || fail "$channel: with --ad-video close"
play dev --dev
check dev dev || fail "$channel: the development run"
echo "ads runs on $channel: ok"
