/*
 * Checks the laser tool in three parts: how many target models a level draws, how many targets one
 * burn takes, and that a beam aimed elsewhere takes none. The fixture writes a row of targets as
 * model resources, and the tests place the laser by hand and call Burn directly instead of
 * dragging. The model count bag is static and outlives each tool, so it is reset in the set-up and
 * has to be filled before a tool is made, because making the tool draws from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/physics/Physics.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerLaser.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

// A row of targets along x, 3 apart, a little deeper than the laser.
constexpr float kRowY = 58.0f;
constexpr float kRowZ = -63.0f;
constexpr float kSpacing = 3.0f;

// Target i sits at x = 3i, so three targets stand at 0, 3 and 6. With a radius of 0.4 there is a
// gap of 2.2 between neighbouring spheres, which lets a beam aimed at one target miss the next.
std::string TargetModel(const std::string& pName, int pCount, int pLayer) {
    std::string children;
    for (int i = 0; i < pCount; ++i) {
        if (i > 0) children += ", ";
        children += R"({"name": "Target_)" + std::to_string(i) + R"(", "layer": )" + std::to_string(pLayer) +
                    R"(, "transform": {"localPosition": [)" + std::to_string(i * kSpacing) + ", " +
                    std::to_string(kRowY) + ", " + std::to_string(kRowZ) +
                    R"(]}, "components": [{"type": "GameObstacleHandler"},
                        {"type": "SphereCollider", "radius": 0.4}]})";
    }
    return R"({"name": ")" + pName + R"(", "children": [)" + children + "]}";
}

class LaserTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildOuterEar();
        WriteTool(ToolType::LaserOutEar, "GameToolHandlerLaser", "");
        WriteSkin(ToolType::LaserOutEar, 1, R"([{"name": "LaserOutEar_effect"}])");
        // Draws left in the bag by an earlier test would upset the counts over twelve levels.
        GameToolHandlerLaser::ResetStatics();
    }
    // Every model holds pPerModel targets; the bag is set so that the level gets one model.
    GameToolHandlerLaser* MakeLaser(int pPerModel) {
        // All three numbered models get the same content, so it makes no difference which one the
        // level picks.
        for (int n = 1; n <= 3; ++n)
            WriteResource("thick_ears_00" + std::to_string(n) + ".prefab.json",
                          TargetModel("thick_ears_00" + std::to_string(n), pPerModel, 11));
        // A bag holding a single 1 leaves the draw no choice. It must be set before MakeTool,
        // which takes the draw.
        GameToolHandlerLaser::RandomCountList = {1};
        return dynamic_cast<GameToolHandlerLaser*>(MakeTool(ToolType::LaserOutEar));
    }
    // Holds the laser in front of target i, its beam pointing at it.
    static void AimAt(GameToolHandlerLaser& pLaser, int i) {
        // Four units in front of the row, at z = -59, with the unrotated beam running towards
        // lower z.
        pLaser.transform()->SetPosition({static_cast<float>(i) * kSpacing, kRowY, kRowZ + 4});
        pLaser.transform()->SetRotation(oto::math::Identity());
    }
};

TEST_F(LaserTest, TheModelCountBagGivesOneAndTwoFiveTimesAndThreeTwiceOverTwelveLevels) {
    std::map<int, int> counts;
    for (int level = 0; level < 12; ++level) ++counts[GameToolHandlerLaser::DrawModelCount()];
    EXPECT_EQ(counts, (std::map<int, int>{{1, 5}, {2, 5}, {3, 2}}));
    EXPECT_TRUE(GameToolHandlerLaser::RandomCountList.empty());

    // The in-ear and outer-ear lasers draw from the same bag.
    for (int n = 1; n <= 3; ++n)
        WriteResource("thick_ears_00" + std::to_string(n) + ".prefab.json", TargetModel("m", 1, 11));
    GameToolHandlerLaser::RandomCountList = {3, 2};
    auto* laser = dynamic_cast<GameToolHandlerLaser*>(MakeTool(ToolType::LaserOutEar));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(GameToolHandlerLaser::RandomCountList.size(), 1u);
    // The entry still in the bag tells which one was drawn: a 3 left over means 2 models, a 2
    // means 3.
    const int drawn = GameToolHandlerLaser::RandomCountList[0] == 3 ? 2 : 3;
    EXPECT_EQ(static_cast<int>(laser->m_ObsParents.size()), drawn);
    EXPECT_EQ(laser->AllObstacles.size(), laser->m_ObsParents.size());
    EXPECT_EQ(laser->m_RayCheckLayer, 11);
    for (const auto& t : laser->AllObstacles) EXPECT_EQ(t->SelfType, ObstacleType::LaserOurEar);
}

TEST_F(LaserTest, TheBeamBurnsWhatItPassesAndSweepsTheLastFewFromThirtyFourTargetsOn) {
    struct Case {
        int targets;
        int burnsToFinish;  // one target per burn until the sweep takes the last with it
    };
    // The sweep starts when fewer than 3% of the targets remain. Of 33 that is 0.99, so a single
    // one left is still burnt by itself. Of 34 it is 1.02, so burn 33 takes the last one too. Of
    // 67 it is 2.01, so burn 65 takes three at once.
    for (const Case& c : {Case{33, 33}, Case{34, 33}, Case{67, 65}}) {
        SCOPED_TRACE(c.targets);
        GameToolHandlerLaser* laser = MakeLaser(c.targets);
        ASSERT_NE(laser, nullptr);
        ASSERT_EQ(static_cast<int>(laser->AllObstacles.size()), c.targets);
        int burns = 0;
        for (int i = 0; i < c.targets && !laser->IsFinished(); ++i) {
            AimAt(*laser, i);
            if (laser->AllObstacles[static_cast<std::size_t>(i)]->IsCompleted()) continue;
            const int left = laser->UnfinishedCount();
            const int burnt = laser->Burn();
            ASSERT_GE(burnt, 1) << "target " << i << " was in the beam";
            ++burns;
            if (left - 1 > 0 && static_cast<float>(left - 1) < 0.03f * static_cast<float>(c.targets)) {
                EXPECT_EQ(burnt, left) << "the rest goes with it";
            } else {
                EXPECT_EQ(burnt, 1);
            }
        }
        EXPECT_EQ(burns, c.burnsToFinish);
        EXPECT_TRUE(laser->IsFinished());
        // The next case builds its row in the same place, so this one is destroyed and a frame is
        // run first.
        laser->DestroyTool();
        Step();
    }
}

TEST_F(LaserTest, AMoveWithoutATargetInTheBeamOnlyMovesTheLaser) {
    GameToolHandlerLaser* laser = MakeLaser(3);
    ASSERT_NE(laser, nullptr);
    // Beside the row, and then pointing away from it.
    laser->transform()->SetPosition({-5, kRowY, kRowZ + 4});
    EXPECT_EQ(laser->Burn(), 0);
    AimAt(*laser, 1);
    laser->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(laser->Burn(), 0);
    EXPECT_EQ(laser->UnfinishedCount(), 3);
    // Shown on the outer ear, burnt targets fall fast.
    laser->Show(0);
    EXPECT_EQ(oto::Physics::gravity, oto::Vector3(0, -40.8f, 0));
}

}  // namespace
