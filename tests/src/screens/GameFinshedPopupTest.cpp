// The level-finished screen at the end of real levels: what it pays (once, plain or tripled by
// a video, saved before the screen can go), which popups follow in which order, the video offer
// by channel, and the dirt its plate shows.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/device/PlayerPrefs.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/screens/GameFinshedDirt.h"
#include "src/ui/NuvBackEventService.h"
#include "tests/src/screens/ScreensFixture.h"

namespace {

// Adds nothing to the shared fixture but its own suite name: googletest wants one fixture class
// per suite, so the parameterised groups below declare theirs separately.
class GameFinshedPopupTest : public ScreensFixture {};

TEST_F(GameFinshedPopupTest, ContinuePaysThePlainRewardOnceAndSavesItBeforeTheScreenGoes) {
    PlayToFinishedScreen(2);
    GameFinshedPopup* screen = Finished();
    // The screen destroys itself while the test goes on. The handle turns false at that moment,
    // whereas the raw pointer may be used only as long as the handle is true.
    const oto::Handle<GameFinshedPopup> life(screen);
    EXPECT_EQ(screen->CurLevel, 2);
    EXPECT_TRUE(screen->RvBtn->gameObject()->activeSelf())
        << "this channel offers the video from the first level";
    EXPECT_FALSE(screen->CompleteBtn->activeSelf());

    // While the bar fills and the coins count, the screen cannot be left.
    ASSERT_TRUE(StepUntil([life] { return life && life->ImageBar->GetAlpha() > 0.5f; }, 600));
    NuvFramework::NuvBackEventService::HandleBackKey();
    PressButton("ContinueBtn");
    EXPECT_TRUE(life) << "closing is refused during the count";
    // Nothing is paid yet, but the level is already stored as owed, so the reward is on record
    // while the count runs.
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(oto::PlayerPrefs::GetInt(GameData::kUnpaidRewardLevelKey), 2) << "the shown coins are owed";

    WaitForButtons(screen);
    EXPECT_FALSE(screen->ContinueCanvas->interactable) << "the decline element comes later";
    // The decline element becomes usable about two seconds after the buttons, hence a wait
    // slightly longer than that.
    StepSeconds(2.1f);
    EXPECT_TRUE(screen->ContinueCanvas->interactable);

    PressButton("ContinueBtn");
    // No Step between the press and this check: the payment must not wait for the closing
    // animation.
    EXPECT_EQ(Gold(), 25) << "paid and saved on the press";
    EXPECT_FALSE(oto::PlayerPrefs::HasKey(GameData::kUnpaidRewardLevelKey)) << "and owed no more";
    EXPECT_TRUE(life) << "while the screen is still closing";
    // Both ways of leaving are tried again during the closing, when a second payment could slip
    // in.
    NuvFramework::NuvBackEventService::HandleBackKey();
    PressButton("ContinueBtn");
    ASSERT_TRUE(StepUntil([life] { return !life; }, 300));
    EXPECT_EQ(Gold(), 25) << "paid once";
    // A follow-up may still wait in the game's queue or already be in the fixture's list, so both
    // are added up.
    EXPECT_EQ(Gm()->m_PopQue.size() + queued.size(), 0u) << "a plain level queues nothing (no gift yet)";
}

struct VideoCase {
    bool rewarded;
    // Gold after the screen has gone: 25 is the plain reward of level 2, 75 is three times that.
    int gold;
};

class GameFinshedVideoTest : public ScreensFixture, public testing::WithParamInterface<VideoCase> {};

TEST_P(GameFinshedVideoTest, OnlyAWatchedVideoTriplesTheCoinsAndItClosesTheScreen) {
    PlayToFinishedScreen(2);
    GameFinshedPopup* screen = Finished();
    const oto::Handle<GameFinshedPopup> life(screen);
    WaitForButtons(screen);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    network->rvReady = true;
    network->autoFinishRv = true;
    // The provider finishes the video by itself in both cases; only whether it grants the reward
    // differs.
    network->autoRvReward = GetParam().rewarded;
    Step(70);  // the ad manager polls readiness every second
    PressButton("RvBtn");
    if (GetParam().rewarded) {
        ASSERT_TRUE(StepUntil([] { return Gold() == 75; }, 300));
        // The order matters: the coins must be in the balance while the screen still exists, so
        // that its destruction cannot lose them.
        EXPECT_TRUE(life) << "the tripled coins are saved before the screen goes";
        EXPECT_TRUE(StepUntil([life] { return !life; }, 300))
            << "a watched video closes the screen by itself";
        EXPECT_TRUE(GameData::Instance().HaveWatchedRv);
    } else {
        // Three seconds give a wrongly triggered close or payment time to show, before the plain
        // way out is tried.
        StepSeconds(3.0f);
        ASSERT_TRUE(life) << "a failed video changes nothing";
        EXPECT_EQ(screen->Reward.RewardGold, 25);
        EXPECT_EQ(Gold(), 0);
        PressButton("ContinueBtn");
        ASSERT_TRUE(StepUntil([life] { return !life; }, 300));
    }
    // Read again after the screen is gone, so a second payment during the closing would be
    // noticed: 25 + 75 would give 100.
    EXPECT_EQ(Gold(), GetParam().gold);
}

INSTANTIATE_TEST_SUITE_P(Videos, GameFinshedVideoTest,
                         testing::Values(VideoCase{true, 75}, VideoCase{false, 25}));

TEST_F(GameFinshedPopupTest, AVideoRewardedWhileTheScreenClosesAddsOnlyTheRest) {
    PlayToFinishedScreen(2);
    GameFinshedPopup* screen = Finished();
    const oto::Handle<GameFinshedPopup> life(screen);
    WaitForButtons(screen);
    FakeAdsProvider* network = AdNetwork();
    ASSERT_NE(network, nullptr);
    // Unlike the test above, autoFinishRv is left alone, so the video stays open until the test
    // posts its result by hand.
    network->rvReady = true;
    Step(70);
    PressButton("RvBtn");
    ASSERT_EQ(network->rvShows, 1);
    // The screen is closed (by the hub's close-all) while the video still plays: the plain
    // reward is paid.
    NuvEvents::removeClosedEvent();
    // The forced close pays the plain 25 at once, although the result of the video is still
    // unknown.
    EXPECT_EQ(Gold(), 25);
    // The late reward may add only 75 - 25 = 50. Paying the full triple on top would end at 100.
    network->PostRvResult(true);
    network->PostRvClosed();
    ASSERT_TRUE(StepUntil([life] { return !life; }, 300));
    // Keeps running after the screen is destroyed, so that a delayed extra payment would still be
    // seen.
    StepSeconds(1.0f);
    EXPECT_EQ(Gold(), 75) << "three times the reward in all, never more";
}

TEST_F(GameFinshedPopupTest, OnTheIosChannelTheFirstLevelsOfferOnlyTheContinueButton) {
    // Must come before the level is played, because the screen picks its buttons by channel.
    SelectChannel(MultiPlatformType::iOS);
    PlayToFinishedScreen(2);
    GameFinshedPopup* screen = Finished();
    const oto::Handle<GameFinshedPopup> life(screen);
    // Level 2 is below this threshold, so the video button stays hidden and the complete button
    // takes its place.
    EXPECT_EQ(screen->m_ShowRvBtnLevel, 6);
    EXPECT_FALSE(screen->RvBtn->gameObject()->activeSelf());
    EXPECT_TRUE(screen->CompleteBtn->activeSelf());
    WaitForButtons(screen);
    // Longer than the delay after which the decline element appears on a channel with a video
    // offer, so its absence here is not just a matter of timing.
    StepSeconds(2.5f);
    EXPECT_FALSE(screen->ContinueCanvas->interactable) << "no decline element without a video offer";
    PressButton("CompleteBtn");
    ASSERT_TRUE(StepUntil([life] { return !life; }, 300));
    EXPECT_EQ(Gold(), 25);
}

struct FollowUpCase {
    int level;
    int giftProgress;
    int skinProgress;
    // Left to right in opening order, without the finished screen itself.
    std::vector<std::string> order;  // the popups that open after the screen
};

class GameFinshedFollowUpTest : public ScreensFixture, public testing::WithParamInterface<FollowUpCase> {};

TEST_P(GameFinshedFollowUpTest, TheScreenQueuesWhatFollowsAndTheDayRewardComesLast) {
    const FollowUpCase& c = GetParam();
    // Both progress values are set before the level is played, since its end decides from them
    // what to queue. With 9, level 2 brings the gift popup, while level 6, which ends a day,
    // brings only the day reward.
    GameData::Instance().SetRvGiftProgress(c.giftProgress);
    GameData::Instance().SetUnlockSkinProgress(c.skinProgress);
    PlayToFinishedScreen(c.level);
    GameFinshedPopup* screen = Finished();
    WaitForButtons(screen);
    PressButton("ContinueBtn");
    CloseFollowUps();
    // The fixture's record starts with the finished screen, so it is put in front of the expected
    // follow-ups.
    std::vector<std::string> expected{"GameFinshedPopup"};
    expected.insert(expected.end(), c.order.begin(), c.order.end());
    EXPECT_EQ(shown, expected);
    for (const auto& que : queued) {
        if (que.Prefab == "GameBigLevelRewardPopup") {
            // The low order value puts the day reward behind the other popups: after level 3 the
            // tool popup opens first.
            EXPECT_EQ(que.Order, -10);
        }
        // Levels 1 and 3 open the same popup without being the skin case, so the progress value
        // tells them apart.
        if (que.Prefab == "GameUnlockToolPopup" && c.skinProgress == 4) {
            // The fifth level's free skin: the popup names it, and it is unlocked already.
            EXPECT_EQ(que.Info, "Spoon_dry_earwax");
            EXPECT_EQ(que.Index, 2);
            EXPECT_TRUE(GameData::Instance().IsSkinUnlocked("Spoon_dry_earwax", 2));
        }
    }
    EXPECT_FALSE(GameData::Instance().CuraDayPop.has_value()) << "the day reward entry was handed over";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameFinshedFollowUpTest,
                         testing::Values(FollowUpCase{1, 0, 0, {"GameUnlockToolPopup"}},
                                         FollowUpCase{
                                             3, 0, 0, {"GameUnlockToolPopup", "GameBigLevelRewardPopup"}},
                                         FollowUpCase{2, 9, 0, {"GameRvGiftPopup"}},
                                         FollowUpCase{6, 9, 0, {"GameBigLevelRewardPopup"}},
                                         FollowUpCase{4, 0, 4, {"GameUnlockToolPopup"}}));

TEST_F(GameFinshedPopupTest, ThePlateShowsTheDirtOfEachCombinationInPlayOrder) {
    LaunchAt(2);
    StartLevel();
    // Replaced after the level has started and before its tools are finished, so the screen reads
    // these names. The second one has no prefab, which tests the skipping.
    Gm()->GameHandlerSpoon = {"solid_new_003", "solid_new_999"};
    GameData::Instance().CurWetObsType = 2;
    while (Gm()->curStatus == GameStatus::Play) FinishCurrentTool();
    // The screen can exist before its plate is filled, so both conditions are awaited.
    ASSERT_TRUE(
        StepUntil([] { return Finished() != nullptr && !Finished()->FinshedShowTools.empty(); }, 600));
    GameFinshedPopup* screen = Finished();
    ASSERT_EQ(screen->FinshedShowTools.size(), 2u);
    EXPECT_EQ(screen->FinshedShowTools[0].first, "Spoon_dry_earwax");
    ASSERT_EQ(screen->FinshedShowTools[0].second.size(), 1u) << "the missing lump is skipped";
    EXPECT_EQ(screen->FinshedShowTools[0].second[0]->name(), "solid_new_003_01(Clone)");
    EXPECT_TRUE(log().Contains("道具预设不存在！ solid_new_999"));
    ASSERT_EQ(screen->FinshedShowTools[1].second.size(), 1u);
    // The trailing 02 comes from the wet type 2 set above.
    EXPECT_EQ(screen->FinshedShowTools[1].second[0]->name(), "swab_01_02(Clone)");
    // A handle is needed here, because the lump is destroyed during the animation and is tested
    // again afterwards.
    oto::Handle<oto::GameObject> lump = screen->FinshedShowTools[0].second[0];
    EXPECT_EQ(lump->transform()->parent(), screen->pPrefab->transform()) << "the dirt lies on the plate";

    WaitForButtons(screen);
    // By the time the buttons are ready the dirt must be destroyed, not merely hidden: the handle
    // is empty only then.
    EXPECT_FALSE(lump) << "the dirt went into the bin";
    EXPECT_NE(screen->pPrefab->transform()->Find("money_01(Clone)"), nullptr)
        << "the coins grew on the plate";
}

// Needs no fixture or running game: the result depends only on the combination and the level
// values passed in.
TEST(GameFinshedDirtTest, EachCombinationShowsWhatItsToolTookOut) {
    GameFinshedDirt::Level level;
    // Skin, hair colour and wet type all differ, so a prefab name built from the wrong field would
    // show: skin 3 gives needle_03, hair 4 gives hair_04, and the swab uses both skin and wet type
    // as swab_03_02.
    level.skin = 3;
    level.hairColor = 4;
    level.wetType = 2;
    level.spoonObstacles = {"solid_new_001", "solid_new_020"};
    // Deliberately not ascending, so the expected thorn_02 before thorn_01 proves that the given
    // order is kept.
    level.thornColors = {2, 1};
    const struct {
        const char* comb;
        std::vector<std::string> prefabs;
        float scale;
        float yaw;
    } cases[] = {
        {"Sprayer_blood_wipes", {"Prefabs/cottonball_03"}, 1, 20},
        {"Needle_in_pimple", {"Prefabs/needle_03"}, 1.5f, 20},
        {"Clip_ear_bugs", {"Prefabs/ladybug_01"}, 0.7f, 20},
        {"Spoon_dry_earwax", {"Prefabs/solid_new_001_01", "Prefabs/solid_new_020_01"}, 0.7f, 90},
        {"Laser_Scar_InEar", {"Prefabs/inthick_ears_01"}, 1, 20},
        {"Scissors_ear_hair", {"Prefabs/hair_04"}, 1, 20},
        {"Clip_ear_throns", {"Prefabs/thorn_02", "Prefabs/thorn_01"}, 1, 180},
        {"Swab_wet_earwax", {"Prefabs/swab_03_02"}, 1.3f, 20},
        {"Feather_in_crumbs", {}, 1, 20},
    };
    // Feather_in_crumbs leaves nothing on the plate: its prefab list is empty, and scale 1 and yaw
    // 20 still come back as usable values.
    for (const auto& c : cases) {
        const GameFinshedDirt dirt = GameFinshedDirt::For(c.comb, level);
        EXPECT_EQ(dirt.prefabs, c.prefabs) << c.comb;
        EXPECT_FLOAT_EQ(dirt.scale, c.scale) << c.comb;
        EXPECT_FLOAT_EQ(dirt.yawRange, c.yaw) << c.comb;
    }
    // At 720 x 1280 the formula of the next line would give about 59.97, yet exactly 60 is
    // expected: the angle is not narrowed on this screen.
    EXPECT_FLOAT_EQ(GameFinshedPopup::StageFieldOfView(60, 720, 1280), 60);
    // A taller screen widens the angle: 1170 / 540 * 768 = 1664, and 60 * 1664 / 1366 is about
    // 73.1 degrees.
    EXPECT_NEAR(GameFinshedPopup::StageFieldOfView(60, 540, 1170), 60 * (1170.0f / 540 * 768) / 1366, 1e-3);
}

}  // namespace
