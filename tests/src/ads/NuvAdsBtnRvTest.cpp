// The rewarded-video button: its set-up from a template, the press with and without a video,
// the result for its own key only, and the tips and analytics on the way.
#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/data/GameData.h"
#include "src/data/GameLocalization.h"
#include "src/ui/NuvTipMessage.h"
#include "tests/src/ads/AdsFixture.h"

namespace {

using NuvAds::NuvAdsBtnRv;

// Presses rewarded-video buttons built from a template and checks what reaches the owner, the
// provider, the player's tip and the two event records. A press goes from the button to the ad
// manager and the fake provider; the provider's posted result and close come back on later frames
// as a hub event carrying an item id, which buttons match with their RvKey. Buttons made in one
// test share the clicks and rewards lists, so those hold the answers of all of them together.
class NuvAdsBtnRvTest : public AdsFixture {
  protected:
    // A skip-level button as a screen's template would place it, started.
    NuvAdsBtnRv* MakeButton(const std::string& key = "SkipLevel") {
        // Only RvKey varies; AnalysisKey stays SkipLevel, so analytics lines read the same for a
        // button with another key. The two refs name the children listed at the end.
        const nlohmann::json json = {{"name", "SkipRvBtn"},
                                     {"components",
                                      {{{"type", "NuvAdsBtnRv"},
                                        {"buttonName", "SkipRvBtn"},
                                        {"RvKey", key},
                                        {"AnalysisKey", "SkipLevel"},
                                        {"RvPlace", "Level"},
                                        {"RvType", "Skip"},
                                        {"EnableUi", {{"ref", "Ready"}}},
                                        {"DisableUi", {{"ref", "NotReady"}}}}}},
                                     {"children", {{{"name", "Ready"}}, {{"name", "NotReady"}}}}};
        oto::GameObject* go = oto::Instantiate(oto::Prefab("SkipRvBtn", json));
        auto* button = go != nullptr ? go->GetComponent<NuvAdsBtnRv>() : nullptr;
        if (button == nullptr) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded and null goes back to the caller.
            ADD_FAILURE() << "no button";
            return nullptr;
        }
        button->OnRvClickAc.Add(this, 10, [this](bool ready) { clicks.push_back(ready); });
        button->OnRewardAc.Add(this, 11, [this](bool reward) { rewards.push_back(reward); });
        Step();
        return button;
    }
    // A press past the button's cool-down.
    void Press(NuvAdsBtnRv* button) {
        button->OnButtonClick();
        StepSeconds(0.2f);
    }
    // Gives an empty string when there is no tip, so a test can compare without checking the
    // instance first.
    static std::string TipText() {
        return NuvTipMessage::m_Instance ? NuvTipMessage::m_Instance->TipText->text() : std::string();
    }

    std::vector<bool> clicks;
    std::vector<bool> rewards;
};

TEST_F(NuvAdsBtnRvTest, TheTemplateSetsTheButtonWhichShowsReadinessAndAnnouncesItself) {
    NuvAdsBtnRv* button = MakeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->RvKey, "SkipLevel");
    EXPECT_EQ(button->buttonName, "SkipRvBtn");
    EXPECT_FALSE(button->EnableUi->activeSelf());
    EXPECT_TRUE(button->DisableUi->activeSelf());
    EXPECT_TRUE(brisel.empty()) << "announced a tenth of a second after the start";
    StepSeconds(0.1f);
    EXPECT_EQ(
        brisel,
        (std::vector<std::string>{
            "brisel_game_button_show ad_position=Level ad_position_type=Skip ad_type=激励视频 rit_id="}));

    // Changing the provider's flag raises no event by itself; the frames that follow give the
    // manager time to notice and announce it.
    ads->EnableRv = true;
    provider->rvReady = true;
    StepSeconds(1.1f);
    EXPECT_TRUE(button->EnableUi->activeSelf()) << "refreshed on the readiness event";
    EXPECT_FALSE(button->DisableUi->activeSelf());
}

TEST_F(NuvAdsBtnRvTest, NotReadyPressesReportTheFailureOncePerPlaceAndTipEachTime) {
    NuvAdsBtnRv* button = MakeButton();
    Press(button);
    Press(button);
    EXPECT_EQ(analytics->Count("RV_BtnClicked Position=SkipLevel"), 2);
    // The click is counted at both presses, but the request and the failure are recorded once
    // until the button's record is cleared.
    EXPECT_EQ(analytics->Count("RV_request Position=SkipLevel"), 1);
    EXPECT_EQ(analytics->Count("RV_show_fail Position=SkipLevel Reason=ClickNotReady"), 1);
    EXPECT_EQ(clicks, (std::vector<bool>{false, false}));
    EXPECT_EQ(provider->rvRequests, 2) << "every press asks for a video";
    EXPECT_EQ(TipText(), GameLocalization::Get("txt_rv_tip_not_ready"));
    EXPECT_EQ(
        std::count_if(brisel.begin(), brisel.end(),
                      [](const std::string& e) { return e.starts_with("brisel_game_button_not_ready"); }),
        2);
    // This takes the button's RvPlace, not its AnalysisKey.
    EXPECT_EQ(GameData::CurRvPlace, "Level");

    button->ClearSentEventRecord();
    Press(button);
    EXPECT_EQ(analytics->Count("RV_show_fail Position=SkipLevel Reason=ClickNotReady"), 2);
}

TEST_F(NuvAdsBtnRvTest, WithoutTheClickTipANotReadyPressOnlyTellsItsOwner) {
    NuvAdsBtnRv* button = MakeButton();
    button->ClickFailedTip = false;
    // Lets the show announcement, due a tenth of a second after the start, go out before the
    // record is cleared; otherwise it would be counted with the press.
    StepSeconds(0.2f);
    brisel.clear();
    Press(button);
    EXPECT_EQ(clicks, (std::vector<bool>{false}));
    EXPECT_EQ(provider->rvRequests, 0);
    EXPECT_FALSE(NuvTipMessage::m_Instance);
    ASSERT_EQ(brisel.size(), 1u) << "the tap only: " << ::testing::PrintToString(brisel);
    EXPECT_TRUE(brisel[0].starts_with("brisel_game_button_tap"));
    // Turning the tip off silences the message and the video request, not the failure report.
    EXPECT_EQ(analytics->Count("RV_show_fail Position=SkipLevel Reason=ClickNotReady"), 1);
}

TEST_F(NuvAdsBtnRvTest, AWatchedVideoRewardsTheButtonsOfItsKeyOnce) {
    GameAnalysicTool::Instance();
    NuvAdsBtnRv* button = MakeButton();
    NuvAdsBtnRv* twin = MakeButton();
    NuvAdsBtnRv* other = MakeButton("VipStart");
    (void)twin;
    (void)other;
    int storeRefreshes = 0;
    NuvEvents::refreshStoreItemEvent.Add(this, 12, [&storeRefreshes] { ++storeRefreshes; });
    ads->EnableRv = true;
    provider->rvReady = true;
    clicks.clear();
    brisel.clear();

    // Called directly rather than through Press: no frame runs before the checks, so the delayed
    // show announcements of the three buttons cannot add to the two entries expected from the
    // press.
    button->OnButtonClick();
    EXPECT_EQ(clicks, (std::vector<bool>{true}));
    EXPECT_EQ(provider->rvShows, 1);
    EXPECT_EQ(brisel.size(), 2u);
    EXPECT_TRUE(brisel[1].starts_with("brisel_game_button_click"));
    provider->PostRvResult(true);
    provider->PostRvClosed();
    // The second close stands for a network that reports it twice; it must not bring a second
    // reward.
    provider->PostRvClosed();
    StepSeconds(3);
    // Three buttons subscribed here; the two with the key heard the reward, once each.
    EXPECT_EQ(rewards, (std::vector<bool>{true, true}));
    // One refresh for each rewarded button, while the completed video below is counted once
    // however many buttons share the key.
    EXPECT_EQ(storeRefreshes, 2);
    EXPECT_EQ(analytics->Count("RV_played_complete Position=SkipLevel"), 1);
    EXPECT_FALSE(NuvTipMessage::m_Instance);
}

TEST_F(NuvAdsBtnRvTest, AVideoWithoutRewardTipsUnlessTheButtonSaysNot) {
    NuvAdsBtnRv* button = MakeButton();
    // The order matters: the pass without a tip must find none left over from the pass before.
    for (bool tip : {true, false}) {
        SCOPED_TRACE(tip ? "with the tip" : "without the tip");
        rewards.clear();
        button->ShowFailedTip = tip;
        // Raised straight on the hub, without a press or the provider, so the button answers
        // within the call and no frame is needed.
        NuvEvents::rewardVideoResultEvent(Item("SkipLevel"), false);
        EXPECT_EQ(rewards, (std::vector<bool>{false}));
        EXPECT_EQ(TipText(), tip ? GameLocalization::Get("txt_rv_tip_play_failed") : "");
        // Long enough for the first pass's tip to go away, which makes the text read as empty in
        // the second.
        StepSeconds(2.5f);
    }
}

}  // namespace
