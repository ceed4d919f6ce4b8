// One finished level's reward as both level-end screens read it: the coins (a stored reward wins
// over the table's), the bar's start and end, the free-skin step, and what closing queues.
// Tables: C is unlocked by level 2 and B by level 4, so every combination is unlocked from
// finished level 5 on; day 1 ends with level 5, day 2 with level 10.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "src/data/NuvKeys.h"
#include "src/screens/GameLevelReward.h"
#include "tests/src/data/GameDataFixture.h"

namespace {

struct RewardCase {
    const char* name;
    int finished;
    int storedReward;  // 0: none stored yet
    int skinProgress;
    int giftProgress;
    bool noSkinLeft;
    // Expected.
    int gold;
    bool hasBar;
    int from, to;
    std::optional<std::string> popup;  // what closing queues (besides the day reward)
    std::string popupInfo;
    int popupIndex;
    bool dayEnd;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class GameLevelRewardTest : public GameDataFixture, public testing::WithParamInterface<RewardCase> {};

TEST_P(GameLevelRewardTest, TheFinishedLevelPaysFillsTheBarAndQueuesWhatFollows) {
    const RewardCase& c = GetParam();
    GameData& data = Loaded();
    data.InitSkinData();
    data.SetGameCurLevel(c.finished + 1);
    if (c.storedReward > 0) data.AddLevelReward(c.finished, c.storedReward);
    data.SetUnlockSkinProgress(c.skinProgress);
    data.SetRvGiftProgress(c.giftProgress);
    if (c.noSkinLeft) {
        for (const char* comb : {"A", "B", "C"}) {
            data.UnlockCombSkin(comb, 2);
            data.UnlockCombSkin(comb, 3);
        }
    }

    GameLevelReward reward;
    reward.Open();
    EXPECT_EQ(reward.CurLevel, c.finished);
    EXPECT_EQ(reward.RewardGold, c.gold);
    EXPECT_EQ(data.GetLevelRewrad(c.finished), c.gold) << "the reward is pinned on opening";
    EXPECT_EQ(reward.HasBar, c.hasBar);
    if (c.hasBar) {
        EXPECT_EQ(reward.m_FromPercent, c.from);
        EXPECT_EQ(reward.m_ToPercent, c.to);
    }
    EXPECT_EQ(reward.IsDayEnd, c.dayEnd);

    const GameLevelReward::FollowUps next = reward.DecideFollowUps();
    EXPECT_EQ(next.DayPop.has_value(), c.dayEnd);
    if (next.DayPop) {
        EXPECT_EQ(next.DayPop->Prefab, "GameBigLevelRewardPopup");
        EXPECT_EQ(next.DayPop->Order, -10);
    }
    ASSERT_EQ(next.Popup.has_value(), c.popup.has_value());
    if (c.popup) {
        EXPECT_EQ(next.Popup->Prefab, *c.popup);
        EXPECT_EQ(next.Popup->Order, 1);
        EXPECT_EQ(next.Popup->Info, c.popupInfo);
        if (!c.popupInfo.empty()) {
            EXPECT_EQ(next.Popup->Index, c.popupIndex);
        }
    }
    if (c.popup == std::optional<std::string>("GameUnlockToolPopup") && !c.popupInfo.empty()) {
        EXPECT_TRUE(data.IsSkinUnlocked(c.popupInfo, c.popupIndex)) << "the fifth step unlocked the skin";
        EXPECT_EQ(data.GetCurSkinByType(c.popupInfo), c.popupIndex);
        EXPECT_EQ(data.UnlockSkinProgress(), 0);
    }
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 0) << "reading and deciding pay nothing";
}

std::string CaseName(const testing::TestParamInfo<RewardCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameLevelRewardTest,
    testing::Values(
        // The unlocking level itself fills the bar to 100 % and announces its combination.
        RewardCase{"UnlockingLevel", 2, 0, 0, 0, false, 12, true, 50, 100, "GameUnlockToolPopup", "", 0, false},
        // A stored reward is paid, not the table's 15; a plain level only rolls the gift chance.
        RewardCase{"StoredReward", 3, 99, 0, 0, false, 99, true, 0, 50, std::nullopt, "", 0, false},
        // The fifth free-skin step unlocks the first combination's second skin, 80 % to 100 %.
        RewardCase{"FifthSkinStep", 5, 0, 4, 0, false, 20, true, 80, 100, "GameUnlockToolPopup", "A", 2, true},
        // A gift is due, but it never comes at a day end.
        RewardCase{"GiftAtDayEnd", 10, 0, 0, 9, false, 25, true, 0, 20, std::nullopt, "", 0, true},
        // A gift is due on a plain level: it names the skin it offers.
        RewardCase{"GiftDue", 7, 0, 0, 9, false, 22, true, 0, 20, "GameRvGiftPopup", "A", 2, false},
        // No skin is left: no bar, and the gift chance finds nothing to give.
        RewardCase{"NoSkinLeft", 8, 0, 0, 9, true, 23, false, 0, 0, std::nullopt, "", 0, false}),
    CaseName);

class GameLevelRewardReopenTest : public GameDataFixture {};

TEST_F(GameLevelRewardReopenTest, OpeningTheSameLevelTwicePaysTheStoredRewardAndStepsTheSkinTwice) {
    GameData& data = Loaded();
    data.InitSkinData();
    data.SetGameCurLevel(7);
    data.AddLevelReward(6, 44);
    GameLevelReward first;
    first.Open();
    GameLevelReward second;
    second.Open();
    EXPECT_EQ(first.RewardGold, 44);
    EXPECT_EQ(second.RewardGold, 44);
    EXPECT_EQ(second.CurUnlockSkinProgress, 2);
    EXPECT_EQ(data.UnlockSkinProgress(), 2);
}

}  // namespace
