// The game's analytics catalogue against the record the analytics SDK keeps: each event is
// raised by the action that raises it in the game (the start-up run, a named button pressed, a
// level started or finished, a hub notice from the ad SDKs, the app paused or quitting), and must
// then appear in analytics.jsonl with its parameters.
//
// Not in the table, because nothing in the game sends them yet: the day-reward screen's
// "Complete_day{0}_popup" and "Complete_day_popup_action", the gift popup's "Gift_popup_show"
// and "Gift_popup_action", the tool cabinet's "Tools_popup_show", "Tools_popup_select_tool" and
// "Tools_popup_close", the tool-unlock popup's "Unlock_new_tool_{0}_skin_{1}", and the settings
// popup's "Setting_popup_show", "Setting_popup_PP", "Setting_popup_TOU" and
// "Setting_popup_vibration". The publisher's "brisel_" events go to their own sink, which drops
// them, so they never reach this record.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "src/ads/GameAutoFeedAds.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/AdsItemData.h"
#include "src/data/NuvKeys.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "src/ui/NuvAudioToggleBtn.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"
#include "tests/src/gameplay/GameManagerFixture.h"

namespace {

using NuvAnalysis::NuvAnalysisManager;
using Params = std::map<std::string, std::string>;

// An event the action must record: a plain one (no parameters), or one with exactly these
// parameters ("*": present, any value).
struct Expect {
    std::string event;
    // No value means that the recorded line must have no "params" key at all. An empty map would
    // instead ask for a "params" object with nothing in it.
    std::optional<Params> params;
};
Expect Plain(std::string event) {
    return {std::move(event), std::nullopt};
}
Expect Map(std::string event, Params params) {
    return {std::move(event), std::move(params)};
}

// One step of a table. Rows run in order on the same running game, so a row may rely on the state
// the earlier ones left, and moving one can break those after it. The order within `raises` does
// not matter, and further events in the record are accepted.
struct Row {
    const char* action;
    std::function<void()> act;
    std::vector<Expect> raises;
};

class AnalyticsCatalogueTest : public GameManagerFixture {
  protected:
    // Reads the whole record again on each call, so the result is a snapshot. A missing file gives
    // an empty list, and a line that cannot be parsed becomes a discarded value instead of
    // throwing here, so it still counts as a line.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(TempDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
    // The last line recording `event`, or null.
    std::optional<nlohmann::json> Last(const std::string& event) const {
        // Overwritten at each match, so the latest of several equal events is the one returned.
        std::optional<nlohmann::json> found;
        for (const auto& line : Lines()) {
            if (line.value("event", "") == event) found = line;
        }
        return found;
    }

    // Runs each row's action; its events must be among the lines it added to the record.
    void Run(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.action);
            // A row without an action checks what the launch itself recorded.
            const std::size_t before = row.act ? Lines().size() : 0;
            // An ASSERT that fails inside an action returns from that action alone. The row's
            // events are still checked and the later rows still run, so one early failure can
            // bring others after it.
            if (row.act) row.act();
            const std::vector<nlohmann::json> lines = Lines();
            // Skips the lines that were there before the action: with 7 before and 10 now, the
            // last 3 remain. The min keeps the range valid, and empty, should the record have
            // become shorter.
            std::vector<nlohmann::json> added(
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())), lines.end());
            for (const Expect& e : row.raises) {
                const nlohmann::json* hit = nullptr;
                for (const auto& line : added) {
                    // A line with the right name but other parameters does not end the search,
                    // since one action may record the same event more than once.
                    if (line.value("event", "") == e.event && Matches(line, e)) {
                        hit = &line;
                        break;
                    }
                }
                EXPECT_NE(hit, nullptr) << e.event << (e.params ? " " + nlohmann::json(*e.params).dump() : "")
                                        << " not among " << nlohmann::json(added).dump();
            }
        }
    }

    // Parameters must match as a complete set, not as a subset. Values are compared as JSON
    // strings, so an expected "1" matches a recorded "1" but not the number 1.
    static bool Matches(const nlohmann::json& line, const Expect& e) {
        if (!e.params) return !line.contains("params");
        // With equal sizes and each expected key found below, no unexpected parameter can be left
        // over.
        if (!line.contains("params") || line["params"].size() != e.params->size()) return false;
        for (const auto& [key, value] : *e.params) {
            if (!line["params"].contains(key)) return false;
            if (value != "*" && line["params"][key] != value) return false;
        }
        return true;
    }

    // Dereferences the instance without a check, so the service must exist first, through a launch
    // or by creating the component as the last test does.
    static NuvAnalysisManager& Analytics() { return *NuvAnalysisManager::Instance(); }
    // Builds the name from the index active at the time of the call. Level 5 with index 5 gives
    // "Start_day1_5_Lv5", and without a UiControl the index is 0. The day is fixed at 1, so this
    // suits levels of the first day.
    static std::string DayEvent(const char* kind, int level) {
        const int index = Gm()->UiControl ? Gm()->UiControl->CurActiveIndex : 0;
        return std::string(kind) + "_day1_" + std::to_string(index) + "_Lv" + std::to_string(level);
    }
    static std::shared_ptr<AdsItemData> Item() { return std::make_shared<AdsItemData>("CatalogueTest", 1); }
};

// One continuous run of the game, from preparing level 5 to quitting on level 7. The ad notices
// are raised on the hub by hand between the steps that press real buttons.
TEST_F(AnalyticsCatalogueTest, AnOrdinaryDayLevelAndTheAdNoticesRecordTheirEvents) {
    LaunchAt(5);
    ASSERT_NE(AdNetwork(), nullptr);
    ASSERT_TRUE(Gm()->UiControl);
    // Both names are built while level 5 is the active one, because DayEvent reads the current
    // index and the rows below move on to other levels.
    const std::string start5 = DayEvent("Start", 5);
    const std::string finish5 = DayEvent("Finish", 5);
    EXPECT_EQ(start5, "Start_day1_5_Lv5") << "level 5 is the fifth level of day 1";
    // This and `played` are filled in by row actions through references and read after Run, for
    // values that are unknown while the table is being built.
    std::string decoration;
    float played = 0;

    const std::vector<Row> rows = {
        {"the start-up run and the preparation of level 5 (a VIP level, no video ready)",
         nullptr,
         {Plain("Umeng_Init_OK"), Plain("Game_first_start"), Plain("SplashAd_Request"),
          Map("Game_start", {{"Count", "1"}}), Plain("VipRvNotReady"),
          Map("Banner_request", {{"Position", "Level_1"}}), Plain("WaitForTapStart")}},
        {"hub: a splash ad shown", [] { NuvEvents::SplashAdsShowedEvent(); }, {Plain("SplashAd_Loaded")}},
        {"hub: a splash ad failed",
         [] { NuvEvents::SplashAdsFailedEvent("no fill"); },
         {Plain("SplashAd_LoadFailed")}},
        {"hub: a splash ad closed", [] { NuvEvents::SplashAdsClosedEvent(); }, {Plain("SplashAd_Closed")}},
        // No rewarded-video button was pressed yet: the place is still "None".
        {"hub: a rewarded video starts playing",
         [] { NuvEvents::RvShowedEvent(); },
         {Map("RV_show_success", {{"Position", "None"}})}},
        {"hub: the rewarded video clicked",
         [] { NuvEvents::RvClickEvent(); },
         {Map("RV_clicked", {{"Position", "None"}})}},
        {"hub: an interstitial shown",
         [] {
             // Two different places are set so that the events show which one they use. The
             // interstitial row and the page ad rows all expect "LevelChanged", and "PagePlace"
             // must not appear.
             Analytics().CurFullScreenAdPlace = "LevelChanged";
             Analytics().CurPageAdPlace = "PagePlace";
             NuvEvents::FullScreenAdsShowedEvent();
         },
         {Map("FV_show_success", {{"Position", "LevelChanged"}})}},
        // Page ads share the interstitial's place and events.
        {"hub: a page ad shown",
         [] { NuvEvents::PageAdsShowedEvent(); },
         {Map("FV_show_success", {{"Position", "LevelChanged"}})}},
        {"hub: an interstitial skipped",
         [] { NuvEvents::FullScreenAdsSkipEvent(); },
         {Map("FV_skip", {{"Skiped", "LevelChanged"}})}},
        {"hub: an interstitial clicked",
         [] { NuvEvents::FullScreenAdsClickdEvent(); },
         {Map("FV_clicked", {{"Position", "LevelChanged"}})}},
        {"hub: a page ad clicked",
         [] { NuvEvents::PageAdsClickdEvent(); },
         {Map("FV_clicked", {{"Position", "LevelChanged"}})}},
        // The screens that will hold the automatic feed ad do not exist yet; the feed ad does.
        {"a screen with an automatic feed ad opens",
         [this] {
             // The place is assigned after AddComponent and before the frame is stepped. The row
             // expects "FinishPage", so the component has to read it no earlier than that frame.
             oto::GameObject::Create("FeedSlot")->AddComponent<GameAutoFeedAds>()->FeedAdPlace = "FinishPage";
             Step();
         },
         {Map("Feed_request", {{"Position", "FinishPage"}})}},
        {"hub: a feed ad exposed",
         [] {
             // A different name from the "FinishPage" of the request, so the three feed notices
             // are seen to take their place from the analytics manager and not from the component.
             Analytics().CurFeedAdsPlace = "FeedPlace";
             NuvEvents::FeedAdsShowedEvent();
         },
         {Map("Feed_show_success", {{"Position", "FeedPlace"}})}},
        {"hub: a feed ad clicked",
         [] { NuvEvents::FeedAdsClickedEvent(); },
         {Map("Feed_clicked", {{"Position", "FeedPlace"}})}},
        {"hub: a feed ad closed",
         [] { NuvEvents::FeedAdsClosedEvent(); },
         {Map("Feed_closed", {{"Position", "FeedPlace"}})}},
        // The automatic banner of the game scene hears the banner notices, a moment after the
        // scene started.
        {"hub: a banner loaded",
         [this] {
             Step(30);
             NuvEvents::BannerShowEvent();
         },
         {Map("Banner_show_success", {{"Position", "Level_1"}})}},
        {"hub: the banner clicked",
         [] { NuvEvents::BannerClickEvent(); },
         {Map("Banner_clicked", {{"Position", "Level_1"}})}},
        {"hub: the banner closed",
         [] { NuvEvents::BannerClosedEvent(); },
         {Map("Banner_closed", {{"Position", "Level_1"}})}},
        {"the app pauses and comes back",
         [this] {
             // The pause records the event. Coming back at once leaves the game running for the
             // next rows. The level has not been started yet, hence "Pre_Level" in the expected
             // value.
             world().SendApplicationPause(true);
             world().SendApplicationPause(false);
         },
         {Map("Game_end", {{"Pause", "Level5_Pre_Level"}})}},
        {"press UnlockToolBtn",
         [this] {
             PressButton("UnlockToolBtn");
             // The tool cabinet it opens is closed again.
             auto* dialogs = NuvFramework::NuvDialogManager::Instance();
             // Without this the popup would still be on top when the next row presses StartBtn.
             // The null check covers the case where no popup was opened.
             if (dialogs->TopPopup() != nullptr) oto::Destroy(dialogs->TopPopup()->gameObject());
             Step(2);
         },
         {Plain("Tap_tools_icon")}},
        {"press StartBtn", [this] { StartLevel(); }, {Plain("Tap_start_game"), Plain(start5)}},
        {"press SkipRvBtn with no video ready",
         [this] { PressButton("SkipRvBtn"); },
         {Map("RV_BtnClicked", {{"Position", "SkipLevel"}}), Map("RV_request", {{"Position", "SkipLevel"}}),
          Map("RV_show_fail", {{"Position", "SkipLevel"}, {"Reason", "ClickNotReady"}})}},
        {"finish level 5, no interstitial ready",
         [this, &played] {
             // Two seconds at 60 frames each, which is what lets the end of the test demand a play
             // time of at least 2.
             Step(120);
             FinishCurrentTool();
             // Read before the finished screen is closed and the next level is prepared. Despite
             // its name the value serves as a starting time: the check after Run subtracts it from
             // the time of the finish event.
             played = Gm()->PlayedTimeInLevel;
             CloseFinishedScreen();
             // The next row presses a button of the preparation screen, so the game has to be back
             // there first. The limit of 900 frames is 15 seconds.
             ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 900));
         },
         {Map(finish5, {{"Play_time", "*"}, {"Money", "50"}}),
          Map("FV_show_fail", {{"Position", "LevelChanged"}})}},
        {"press UnlockSceneBtn",
         [this] {
             PressButton("UnlockSceneBtn");
             Step(60);
         },
         {Plain("Tap_decoration_icon"), Plain("Decoration_enter")}},
        {"press a decoration's BuyBtn with coins enough",
         [this, &decoration] {
             GameUnlockModelBtn* btn = nullptr;
             for (GameUnlockModelBtn* b : world().FindObjectsOfType<GameUnlockModelBtn>()) {
                 // Takes the first button that has a model and is not locked behind a video,
                 // because this row expects "Is_RV_unlock" to be "false".
                 if (btn == nullptr && b->CurModelGld && !b->CurModelGld->RvLock) btn = b;
             }
             ASSERT_NE(btn, nullptr) << "no decoration for coins on offer";
             // Noted before the click, since buying may change the model the button offers. The
             // row itself can ask just for "*", as its expectation was built before this name was
             // known.
             decoration = btn->CurModelGld->Group + "_" + btn->CurModelGld->ModelPrefab;
             // Adding the price plus 10 makes the purchase affordable whatever balance the earlier
             // rows left.
             NuvKeys::AddCurrency(NuvKeys::GoldKey, btn->CurModelGld->Price + 10);
             btn->ClickChildBtn("BuyBtn");
             Step(240);
         },
         {Map("Buy_decoration", {{"Decoration", "*"}, {"Is_RV_unlock", "false"}})}},
        {"press LeaveSceneBtn",
         [this] {
             PressButton("LeaveSceneBtn");
             ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 300));
         },
         {Plain("Tap_decoration_back")}},
        {"finish level 6 with an interstitial ready",
         [this] {
             // This channel shows page ads between levels.
             AdNetwork()->pageReady = true;
             // The ad was made ready before the level is finished, so the level change requests an
             // interstitial here, where level 5 recorded "FV_show_fail" instead.
             StartLevel();
             FinishCurrentTool();
             ASSERT_TRUE(StepUntil([] { return AdNetwork()->pageShows > 0; }, 600));
             // The fake network does not close the page ad in this row, so the close is reported
             // by hand once the show has been counted.
             AdNetwork()->PostPageClosed();
             CloseFinishedScreen();
             ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 900));
         },
         {Map("FV_request", {{"Position", "LevelChanged"}})}},
        // The settings popup that will hold it does not exist yet; the toggle does.
        {"press a music toggle",
         [] {
             auto* toggle =
                 oto::GameObject::Create("MusicToggle")->AddComponent<NuvFramework::NuvAudioToggleBtn>();
             // One click on a fresh toggle is expected to switch it off, hence the "off" in the
             // row.
             toggle->OnClick();
         },
         {Map("Setting_popup_sound", {{"Action", "off"}})}},
        {"the app quits",
         [this] { world().SendApplicationQuit(); },
         {Map("Game_end", {{"Quit", "Level7_Pre_Level"}})}},
    };
    // Quitting has to stay the last row. By then levels 5 and 6 are finished, which is why it
    // expects "Level7_Pre_Level".
    Run(rows);

    const auto finished = Last(finish5);
    ASSERT_TRUE(finished);
    // Works the play time out again from the event's own time stamp and rounds it to whole
    // seconds. For example, a finish at 14.3 with a start of 12.1 gives 2.2, so "2" must have been
    // recorded.
    const long seconds = std::lround(finished->at("time").get<double>() - played);
    EXPECT_EQ(finished->at("params").at("Play_time"), std::to_string(seconds));
    EXPECT_GE(seconds, 2) << "the level was played for two seconds and more";
    const auto bought = Last("Buy_decoration");
    ASSERT_TRUE(bought);
    // Completes the "*" of the purchase row by comparing the recorded name with the decoration
    // that was actually clicked.
    EXPECT_EQ(bought->at("params").at("Decoration"), decoration);
}

TEST_F(AnalyticsCatalogueTest, TheVipOfferAndItsVideoRecordTheirEvents) {
    LaunchAt(5);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    // Set before the level is selected again, because the VIP offer depends on a video being
    // ready. In the test above the same level without one records "VipRvNotReady".
    network->rvReady = true;
    // The fake ends each video by itself. Whether it then pays the reward is chosen per row
    // through autoRvReward, which has to be set before the button is pressed.
    network->autoFinishRv = true;
    const auto offerVip = [] {
        // Selecting level 5 again brings the offer back, so each row can start with its own popup.
        // If the reward value is not positive the ASSERT marks the failure, but it leaves this
        // lambda only and the calling row goes on.
        Gm()->OnSelectLevelEvent(5);
        ASSERT_GT(GameData::Instance().VipRewardValue, 0) << "no VIP offer";
    };
    const std::string finish5 = DayEvent("Finish", 5);

    const std::vector<Row> rows = {
        {"press VipAbandonBtn",
         [&] {
             offerVip();
             PressButton("VipAbandonBtn");
             Step(240);
         },
         {Map("VIP_popup_show", {{"Action", "Close"}})}},
        {"press VipStartBtn with a video that is watched",
         [&] {
             offerVip();
             network->autoRvReward = true;
             PressButton("VipStartBtn");
             // Reaching Play shows that the watched video led into the level, and the next row
             // depends on it.
             ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Play; }, 900));
         },
         {Map("VIP_popup_show", {{"Action", "Get_gift"}}), Map("RV_BtnClicked", {{"Position", "*"}}),
          Map("RV_request", {{"Position", "*"}}), Plain("VIP_popup_RV_Taped"),
          Map("RV_played_complete", {{"Position", "*"}})}},
        // Five times the 40 coins of level 4.
        {"finish the VIP level",
         [this] {
             // No StartLevel here, because the watched video of the previous row has already
             // started the level.
             FinishCurrentTool();
             CloseFinishedScreen();
         },
         {Map(finish5, {{"Play_time", "*"}, {"Money", "200"}})}},
        {"press VipStartBtn with a video closed early",
         [&] {
             // The previous row stops right after closing the finished screen, so the return to
             // preparation is waited for here, before a new offer is made.
             ASSERT_TRUE(StepUntil([] { return Gm()->curStatus == GameStatus::Prepare; }, 900));
             offerVip();
             network->autoRvReward = false;
             PressButton("VipStartBtn");
             Step(30);
         },
         {Plain("VIP_popup_RV_Failed"), Map("RV_show_fail", {{"Position", "*"}, {"Reason", "SDKCallback"}})}},
        {"press VipStartBtn when the video went away",
         [&] {
             offerVip();
             // Withdrawn after the offer is on screen, not before, since the popup needs a ready
             // video to appear. The press then finds none and records "ClickNotReady" instead of
             // "SDKCallback".
             network->rvReady = false;
             PressButton("VipStartBtn");
             Step(30);
         },
         {Plain("VIP_popup_RV_Not_Ready"),
          Map("RV_show_fail", {{"Position", "*"}, {"Reason", "ClickNotReady"}})}},
    };
    Run(rows);
    // The video's events carry the VIP button's place.
    const auto complete = Last("RV_played_complete");
    ASSERT_TRUE(complete);
    // The rows accept any place with "*", so the agreement is checked here. The last click belongs
    // to a later press than the completed video, but of the same button, so both must name the
    // same place.
    EXPECT_EQ(complete->at("params").at("Position"), Last("RV_BtnClicked")->at("params").at("Position"));
    // Equality alone would also hold if no place had been set for either event.
    EXPECT_NE(complete->at("params").at("Position"), "None");
}

TEST_F(AnalyticsCatalogueTest, AVideoWithoutRewardIsAFailureAndNeverAComplete) {
    // Only the analytics service and its listener: no scene needed.
    oto::GameObject::Create("Analytics")->AddComponent<NuvAnalysisManager>()->InitService();
    // Called for its effect and not its result: the listener has to exist before the hub notices
    // are raised, or nothing would turn them into events.
    GameAnalysicTool::Instance();
    // Set by hand, because no button is pressed in this test to supply the place.
    Analytics().CurRvAdPlace = "SkipLevel";
    NuvEvents::rewardVideoResultEvent(Item(), false);
    std::vector<nlohmann::json> lines = Lines();
    // Unlike Run, which tolerates extra lines, this counts the whole record. Exactly one line
    // means that the unrewarded video did not also record a complete.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.back()["event"], "RV_show_fail");
    EXPECT_EQ(lines.back()["params"], (nlohmann::json{{"Position", "SkipLevel"}, {"Reason", "SDKCallback"}}));
    NuvEvents::rewardVideoResultEvent(Item(), true);
    lines = Lines();
    // One line more than before, so the rewarded result adds the complete and no second failure.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back()["event"], "RV_played_complete");
    EXPECT_EQ(lines.back()["params"], (nlohmann::json{{"Position", "SkipLevel"}}));
}

}  // namespace
