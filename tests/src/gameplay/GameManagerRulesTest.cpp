// The level set-up's rules: tool order, VIP levels, light types, canal depths, fields of view.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "src/gameplay/GameManager.h"

namespace {

// Builds a level in memory with nothing but its tool combinations filled in, so these tests load
// no tables. The list is taken by value and moved into the level.
LevelGld Level(LevelGld::CombList combs) {
    LevelGld gld(1);
    gld.AllTools = std::move(combs);
    return gld;
}

}  // namespace

// The sort is stable: outer-ear combinations move to the front, and inside each group the order of
// the table survives. In the second case B_out and D_out keep their order ahead of A_in and C_in.
// A combination without tools counts with the canal group.
TEST(GameManagerRulesTest, OuterEarCombinationsComeFirstEachGroupInTableOrder) {
    struct Case {
        // A list of pairs and not a map, because the order matters and the same name may occur
        // twice.
        LevelGld::CombList combs;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"Spoon_dry", {ToolType::Spoon}}, {"Laser_out", {ToolType::LaserOutEar}}},
         {"Laser_out", "Spoon_dry"}},
        {{{"A_in", {ToolType::Swab}},
          {"B_out", {ToolType::ClipThron, ToolType::Spoon}},
          {"C_in", {ToolType::FeatherIn}},
          {"D_out", {ToolType::NeedlePimple}}},
         {"B_out", "D_out", "A_in", "C_in"}},
        // Only the first tool of a combination decides.
        {{{"Mixed", {ToolType::Spoon, ToolType::LaserOutEar}}, {"Out", {ToolType::FeatherOut}}},
         {"Out", "Mixed"}},
        {{{"Empty", {}}, {"Out", {ToolType::EraseScarOut}}}, {"Out", "Empty"}},
        // A combination named twice plays once.
        {{{"Twice", {ToolType::Spoon}}, {"Out", {ToolType::ClipThron}}, {"Twice", {ToolType::Spoon}}},
         {"Out", "Twice"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::OrderCombinations(Level(c.combs)), c.expected)
            << ::testing::PrintToString(c.expected);
    }
}

TEST(GameManagerRulesTest, OnlyTheSevenOuterEarToolsAreOnTheEar) {
    const std::vector<ToolType> outer = {
        ToolType::NeedlePimple,     ToolType::FeatherOut,  ToolType::SwellingWipeOut, ToolType::EraseScarOut,
        ToolType::EraseSwellingOut, ToolType::LaserOutEar, ToolType::ClipThron};
    // Going through all tool types, and not just the seven, makes the test fail when another type
    // starts to count as outer ear without being listed above.
    for (ToolType t : AllToolTypes()) {
        const bool expected = std::find(outer.begin(), outer.end(), t) != outer.end();
        EXPECT_EQ(GameManager::IsOnEar(t), expected) << ToolTypeName(t);
    }
    // Null stands for no tool and is asked for separately, so the answer is pinned whether or not
    // AllToolTypes lists it.
    EXPECT_FALSE(GameManager::IsOnEar(ToolType::Null));
}

// The offset is subtracted before the division by five: level 7 with offset 2 gives 5 and is VIP,
// while level 5 with offset 2 gives 3 and is not. Level 2 with offset 2 gives 0, which counts as a
// multiple too.
TEST(GameManagerRulesTest, EveryFifthLevelIsAVipLevelShiftedByTheOffset) {
    struct Case {
        int level, offset;
        bool vip;
    };
    for (const Case& c : std::vector<Case>{{5, 0, true},
                                           {10, 0, true},
                                           {15, 0, true},
                                           {4, 0, false},
                                           {6, 0, false},
                                           {1, 0, false},
                                           {7, 2, true},
                                           {5, 2, false},
                                           {2, 2, true}}) {
        EXPECT_EQ(GameManager::IsVipLevel(c.level, c.offset), c.vip) << c.level << " offset " << c.offset;
    }
}

// The second argument is the light in use so far. Level 1 ignores it and gives Normal, level 2
// returns it unchanged, and level 3 ignores it and gives Dark. From level 4 on the result is drawn
// from the bag.
TEST(GameManagerRulesTest, LightTypesFollowTheFirstLevelsThenTheShuffleBag) {
    std::vector<LightType> bag;
    EXPECT_EQ(GameManager::ChooseLightType(1, LightType::Dark, bag), LightType::Normal);
    EXPECT_EQ(GameManager::ChooseLightType(2, LightType::Normal, bag), LightType::Normal);
    EXPECT_EQ(GameManager::ChooseLightType(2, LightType::Dark, bag), LightType::Dark)
        << "level 2 keeps the light";
    EXPECT_EQ(GameManager::ChooseLightType(3, LightType::Normal, bag), LightType::Dark);
    EXPECT_TRUE(bag.empty()) << "the first levels draw nothing";

    // Several seeds, because one lucky order could give two of each light even without a bag.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        oto::Random::InitState(seed);
        // Three runs of four levels: each run holds each light twice.
        for (int run = 0; run < 3; ++run) {
            std::map<LightType, int> counts;
            // Levels 4 to 7 make four draws, exactly one filling of the bag. The caller owns the
            // bag and passes the same one each time, so what is left in it carries over from level
            // to level.
            for (int level = 4; level < 8; ++level)
                ++counts[GameManager::ChooseLightType(level, LightType::Normal, bag)];
            EXPECT_EQ(counts[LightType::Normal], 2) << "seed " << seed << " run " << run;
            EXPECT_EQ(counts[LightType::Dark], 2) << "seed " << seed << " run " << run;
            EXPECT_TRUE(bag.empty());
        }
    }
}

// The number of tools counts, not of combinations: two swabs in one combination already give two
// depths. Scissors is not among the seven outer-ear tools, yet alone it also gets two, so the rule
// is more than the opposite of IsOnEar.
TEST(GameManagerRulesTest, CanalDepthsAreOneForASingleCanalToolElseTwo) {
    // The depths are random, so a fixed seed keeps a failure repeatable and the twenty rounds
    // sample the ranges.
    oto::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const auto one = GameManager::MakeObsDepthList(
            Level({{"Spoon", {ToolType::Spoon}}, {"Out", {ToolType::LaserOutEar}}}));
        ASSERT_EQ(one.size(), 1u);
        EXPECT_GE(one[0], -76.0f);
        EXPECT_LE(one[0], -74.5f);

        for (const auto& combs :
             {LevelGld::CombList{{"Swabs", {ToolType::Swab, ToolType::Swab}}},
              LevelGld::CombList{{"A", {ToolType::Spoon}}, {"B", {ToolType::NeedleInEar}}},
              LevelGld::CombList{{"None", {ToolType::Scissors}}}}) {
            const auto two = GameManager::MakeObsDepthList(Level(combs));
            ASSERT_EQ(two.size(), 2u);
            // The two ranges do not meet: the first depth is at least -74.6 and the second at most
            // -76.0, which keeps the two at least 1.4 apart.
            EXPECT_GE(two[0], -74.6f);
            EXPECT_LE(two[0], -74.0f);
            EXPECT_GE(two[1], -76.5f);
            EXPECT_LE(two[1], -76.0f);
        }
    }
}

// Each call hands out the next depth of the list. Once it has run out, the last value is repeated
// and a log line is written; the check before the third call shows that the normal calls log
// nothing.
TEST(GameManagerRulesTest, AThirdCanalToolGetsTheLastDepthAgainInsteadOfReadingPastTheList) {
    oto::LogCapture log;
    GameManager gm;
    gm.ObsDepthList = {-74.3f, -76.2f};
    EXPECT_FLOAT_EQ(gm.TakeObsDepth(), -74.3f);
    EXPECT_FLOAT_EQ(gm.TakeObsDepth(), -76.2f);
    EXPECT_FALSE(log.Contains("TakeObsDepth"));
    EXPECT_FLOAT_EQ(gm.TakeObsDepth(), -76.2f);
    EXPECT_TRUE(log.Contains("TakeObsDepth"));
}

TEST(GameManagerRulesTest, FieldsOfViewWidenForTallScreensOnly) {
    struct Case {
        int width, height;
        float factor;
    };
    // The factor is the screen's height over width, divided by that of a 768x1366 screen, and
    // never less than 1. A 720x1280 screen would give about 0.9995 and a 1536x2048 one about 0.75,
    // so both stay at 1.
    for (const Case& c : std::vector<Case>{{1080, 2340, 2340.0f / 1080.0f * 768.0f / 1366.0f},
                                           {720, 1280, 1.0f},
                                           {768, 1366, 1.0f},
                                           {1536, 2048, 1.0f}}) {
        GameManager gm;
        gm.ScaleViewsToScreen(c.width, c.height);
        EXPECT_NEAR(gm.m_OutCamView, 35 * c.factor, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(gm.m_InEarCamView, 60 * c.factor, 1e-3);
        EXPECT_NEAR(gm.m_UnlockScenCamView, 45 * c.factor, 1e-3);
    }
    // Checks the result against a plain number, so a mistake shared by the formula in the table
    // and the code would still show: 2.1667 * 0.5622 is about 1.218.
    GameManager tall;
    tall.ScaleViewsToScreen(1080, 2340);
    EXPECT_NEAR(tall.m_OutCamView / 35, 1.22f, 0.005f);
}
