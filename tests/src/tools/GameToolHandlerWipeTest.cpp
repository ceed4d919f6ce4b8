/*
 * Drives the tools that work by rubbing or brushing, and checks how much each finger move does to
 * the obstacles under the tip. The usual path is MakeTool, ShowTool, drags until the tip lists the
 * obstacle, then moves with a zero delta that keep the tool in place but still count as work.
 * Contact is updated while frames run and work is done in ProcessDrag, so the tests alternate the
 * two and can tell a rubbing finger from a resting one. In the canal the tip's list decides what
 * is worked on, whereas the outer-ear wipe goes by a ray from the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerFeather.h"
#include "src/tools/GameToolHandlerSwab.h"
#include "src/tools/GameToolHandlerSwellingWipe.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

const oto::Vector3 kLowOnTheWall{3.25f, 63.6f, -74.6f};

// Asks the tip's own list, which the handlers work from, and not the distance. The list changes
// through trigger events, so a frame has to pass after a move before the answer is current.
bool Touches(const GameToolHandler& pTool, const GameObstacleHandler* pObstacle) {
    const auto& list = pTool.CurCollider->CurObstacles;
    return std::find(list.begin(), list.end(), pObstacle) != list.end();
}

// A rubbing move takes the same amount off the axes, so the smallest one is the first to reach the
// limit and decides when the smear is gone.
float SmallestAxis(const oto::Vector3& v) {
    return std::min({v.x, v.y, v.z});
}

class SwabTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteTool(ToolType::Swab, "GameToolHandlerSwab", R"("transform": {"localPosition": [0, -0.4, 0]},)");
        WriteSkin(ToolType::Swab, 1, R"([{"name": "HeadCentTrans"}])");
        // The smear's collider stays its size while the smear shrinks.
        const std::string group =
            R"({"name": "Group", "children": [)" + ObstacleNode("Smear", kLowOnTheWall, 0.3f, false) + "]}";
        // The same group goes under all four names, so there is exactly one smear whichever
        // arrangement is picked.
        for (int a = 1; a <= 4; ++a)
            WriteResource("Obstacle_Parent_SwabObs_00" + std::to_string(a) + ".prefab.json", group);
    }
};

// Separates time from work: sixty frames without a drag must leave the scale untouched, while each
// drag takes off a fixed step. The number of moves needed is then worked out from the starting
// scale and compared.
TEST_F(SwabTest, ShrinksTheSmearPerRubbingMoveNotPerSecondOfResting) {
    auto* swab = dynamic_cast<GameToolHandlerSwab*>(MakeTool(ToolType::Swab));
    ASSERT_NE(swab, nullptr);
    ASSERT_EQ(swab->AllObstacles.size(), 1u);
    GameObstacleHandler* smear = swab->AllObstacles[0].get();
    EXPECT_NE(swab->HeadCentTrans.get(), nullptr);
    ShowTool(*swab);
    ASSERT_GT(DragUntil(
                  *swab, {0, 6}, [&] { return Touches(*swab, smear); }, 200),
              0);

    oto::Transform* root = smear->RootTransform();
    // Read after contact and not assumed to be 1, since the expected number of moves depends on
    // the real starting scale.
    const oto::Vector3 before = root->localScale();
    ASSERT_GE(SmallestAxis(before), GameToolHandlerSwab::kGoneScale);
    Step(60);  // the finger rests on the smear
    EXPECT_EQ(root->localScale(), before);

    // The step is speed times the length of one frame, and it is spent per move. Two moves in one
    // frame would therefore shrink the smear twice.
    const float perMove = GameConfig::Instance().SwapObsScaleSpeed * oto::Time::deltaTime();
    int moves = 0;
    while (!smear->IsCompleted() && moves < 500) {
        const oto::Vector3 was = root->localScale();
        swab->ProcessDrag(1, Event({0, 0}));
        ++moves;
        // The move that finishes the smear is left out, because the step rule is claimed only
        // while the smear is still being rubbed.
        if (!smear->IsCompleted()) {
            EXPECT_NEAR(root->localScale().x, was.x - perMove, 1e-5f);
            EXPECT_NEAR(root->localScale().z, was.z - perMove, 1e-5f);
            ASSERT_GE(SmallestAxis(root->localScale()), GameToolHandlerSwab::kGoneScale);
        }
        Step();
    }
    ASSERT_TRUE(smear->IsCompleted());
    // A smear exactly at the limit is not yet gone, hence the floor plus one. With made-up
    // numbers, a scale of 1.0, a limit of 0.3 and a step of 0.2 give floor(3.5) + 1 = 4: three
    // moves leave 0.4, the fourth goes below the limit.
    EXPECT_EQ(
        moves,
        static_cast<int>(std::floor((SmallestAxis(before) - GameToolHandlerSwab::kGoneScale) / perMove)) + 1);
    EXPECT_GT(swab->m_CurIndex, 0);
    EXPECT_GT(swab->m_SwabColorProgress, 0.0f);
    EXPECT_TRUE(swab->IsFinished());
}

class SwellingWipeTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteTool(ToolType::SwellingWipeIn, "GameToolHandlerSwellingWipe",
                  R"("transform": {"localPosition": [0, -0.5, 0]},)");
        WriteSkin(ToolType::SwellingWipeIn, 1);
        // All three templates hold the same swelling, so the test does not depend on which of them
        // is used.
        for (int n = 1; n <= 3; ++n) {
            WriteResource("Obstacle_SwellingIn_00" + std::to_string(n) + ".prefab.json",
                          ObstacleNode("Swelling", kLowOnTheWall, 0.4f));
        }
    }
};

// The number of swellings varies between one and two, so it is checked as a range and only the
// first is followed. The cap of 200 moves keeps a swelling that never finishes from hanging the
// test.
TEST_F(SwellingWipeTest, InTheCanalFadesAndFinishesBelowAQuarter) {
    GameToolHandler* pad = MakeTool(ToolType::SwellingWipeIn);
    ASSERT_NE(pad, nullptr);
    ASSERT_GE(pad->AllObstacles.size(), 1u);
    ASSERT_LE(pad->AllObstacles.size(), 2u);
    GameObstacleHandler* swelling = pad->AllObstacles[0].get();
    ShowTool(*pad);
    ASSERT_GT(DragUntil(
                  *pad, {0, 6}, [&] { return Touches(*pad, swelling); }, 200),
              0);

    int moves = 0;
    while (!swelling->IsCompleted() && moves < 200) {
        const float was = swelling->ColorAlpha;
        pad->ProcessDrag(1, Event({0, 0}));
        ++moves;
        EXPECT_LT(swelling->ColorAlpha, was);
        // Finished exactly when it turned fainter than a quarter.
        EXPECT_EQ(swelling->IsCompleted(), swelling->ColorAlpha < GameToolHandlerSwellingWipe::kGoneAlpha);
        Step();
    }
    EXPECT_TRUE(swelling->IsCompleted());
    // Half a second passes before the alpha is read, so a change still running after the last move
    // is not mistaken for fading by a resting pad.
    Step(30);
    const float faded = swelling->ColorAlpha;
    Step(30);
    EXPECT_EQ(swelling->ColorAlpha, faded) << "a resting pad fades nothing";
}

class FeatherTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildOuterEar();
        // The tip radius of 1.6 replaces the default of 0.35, so that the feather covers several
        // crumbs at once and the cool-down is what limits the flicks.
        WriteTool(ToolType::FeatherOut, "GameToolHandlerFeather", "", "", 1.6f);
        WriteSkin(ToolType::FeatherOut, 1);
        // Where the feather first lands in front of the outer ear.
        WriteResource(
            "Obstacle_Crumb_Pos_Parent.prefab.json",
            R"({"name": "CrumbPos", "children": [{"name": "P", "transform": {"localPosition": [-5.31, 55.57, -54.56]}}]})");
        WriteResource("Obstacle_Crumb_001.prefab.json", ObstacleNode("Crumb", {0, 0, 0}));
    }
};

// Moves the feather in every frame for 1.2 s and notes when the number of completed crumbs rises.
// A move may finish one crumb at most, and two flicks must lie at least a cool-down apart.
TEST_F(FeatherTest, OnTheOuterEarFlicksAtMostOneCrumbPerCoolDown) {
    auto* feather = dynamic_cast<GameToolHandlerFeather*>(MakeTool(ToolType::FeatherOut));
    ASSERT_NE(feather, nullptr);
    ASSERT_GE(feather->AllObstacles.size(), 8u);
    ASSERT_LE(feather->AllObstacles.size(), 14u);
    ShowTool(*feather);
    feather->ProcessDrag(1, Event({0, 0}));
    Step(2);
    ASSERT_GE(feather->CurCollider->CurObstacles.size(), 3u) << "the feather should rest on the crumbs";

    auto done = [&] {
        return std::count_if(feather->AllObstacles.begin(), feather->AllObstacles.end(),
                             [](const auto& c) { return c->IsCompleted(); });
    };
    const float coolDown = GameConfig::Instance().SocissorWorkDuration;
    std::vector<float> flicks;
    // Starts from the current count, so a crumb finished by the positioning move above is not
    // taken for a flick of the loop.
    long before = done();
    for (int i = 0; i < 72; ++i) {  // 1.2 s of moving over the crumbs
        feather->ProcessDrag(1, Event({0, 0}));
        const long now = done();
        ASSERT_LE(now - before, 1) << "two crumbs in one move";
        if (now > before) flicks.push_back(oto::Time::time());
        before = now;
        Step();
    }
    // With a cool-down of 0.5 s, for example, flicks would fall at 0, 0.5 and 1.0 s, which makes
    // three. At least two are needed for there to be a gap to check.
    ASSERT_GE(flicks.size(), 2u);
    ASSERT_LE(flicks.size(), 3u);
    for (std::size_t i = 1; i < flicks.size(); ++i) EXPECT_GE(flicks[i] - flicks[i - 1], coolDown - 1e-4f);
}

class FeatherInTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteTool(ToolType::FeatherIn, "GameToolHandlerFeather", "");
        WriteSkin(ToolType::FeatherIn, 1);
        // Crumbs whose colliders reach across the canal: wherever they land, the feather touches all.
        WriteResource("Obstacle_Crumb_001.prefab.json", ObstacleNode("Crumb", {0, 0, 0}, 6.0f, false));
    }
};

// In the canal there is no limit of one crumb per cool-down: a single drag must complete
// everything the tip lists. The checks follow that drag without a Step, so no later frame can have
// done the work.
TEST_F(FeatherInTest, InTheCanalFlicksEveryCrumbItTouchesAtOnce) {
    GameToolHandler* feather = MakeTool(ToolType::FeatherIn);
    ASSERT_NE(feather, nullptr);
    const std::size_t crumbs = feather->AllObstacles.size();
    ASSERT_GE(crumbs, 8u);
    for (const auto& crumb : feather->AllObstacles) {
        // The template puts the crumb at the origin, so a depth below -72 shows that building the
        // obstacles moved it to its place in the canal.
        EXPECT_LT(crumb->transform()->position().z, -72.0f)
            << "each crumb lies on the wall deep in the canal";
    }
    ShowTool(*feather);
    Step(2);
    ASSERT_EQ(feather->CurCollider->CurObstacles.size(), crumbs);
    feather->ProcessDrag(1, Event({0, 0}));
    for (const auto& crumb : feather->AllObstacles) EXPECT_TRUE(crumb->IsCompleted());
    // One log line for each crumb shows that none was flicked twice.
    EXPECT_EQ(log().Count("EEEEEEE"), static_cast<int>(crumbs));
    EXPECT_TRUE(feather->IsFinished());
}

class SwellingWipeOutTest : public ToolTestFixture {
  protected:
    // On the line from the camera through the pad's first place, behind the pad.
    static constexpr oto::Vector3 kUnderThePad{-5.0f, 55.84f, -57.0f};

    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildOuterEar();
        WriteTool(ToolType::SwellingWipeOut, "GameToolHandlerSwellingWipe", "");
        WriteSkin(ToolType::SwellingWipeOut, 1);
        for (int n = 1; n <= 3; ++n) {
            WriteResource("Obstacle_SwellingOut_00" + std::to_string(n) + ".prefab.json",
                          ObstacleNode("Swelling", kUnderThePad, 1.0f, false));
        }
    }
};

// The first round has the swellings alone and expects exactly one to fade, even if several lie
// under the pad. The second puts a pimple in front and expects none to fade, since the ray stops
// at the pimple and does not look behind it.
TEST_F(SwellingWipeOutTest, OnTheOuterEarFadesOnlyTheSwellingUnderTheFinger) {
    struct Case {
        bool otherObstacleInFront;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.otherObstacleInFront);
        GameToolHandler* pad = MakeTool(ToolType::SwellingWipeOut);
        ASSERT_NE(pad, nullptr);
        GameObstacleHandler* pimple = nullptr;
        if (c.otherObstacleInFront) {
            // Another tool's obstacle on the same layer, nearer the camera.
            auto* go = oto::GameObject::Create("Pimple");
            go->SetLayer(8);
            // The camera is on the side of larger z. The pimple's centre is at z -55.5 and its
            // front at -54.5, while the swelling's front is at -56, so the ray reaches the pimple
            // first.
            go->transform()->SetPosition(kUnderThePad + oto::Vector3{0, 0, 1.5f});
            go->AddComponent<oto::SphereCollider>()->radius = 1.0f;
            pimple = go->AddComponent<GameObstacleHandler>();
            pimple->SelfType = ObstacleType::Pimple;
        }
        ShowTool(*pad);
        for (int i = 0; i < 60; ++i) {
            pad->ProcessDrag(1, Event({0, 0}));
            Step();
        }
        // The ray meets the nearest obstacle only.
        int faded = 0;
        for (const auto& swelling : pad->AllObstacles) {
            if (swelling->ColorAlpha < 1.0f) {
                ++faded;
                EXPECT_TRUE(swelling->IsCompleted());
            }
        }
        EXPECT_EQ(faded, c.otherObstacleInFront ? 0 : 1);
        if (pimple != nullptr) {
            EXPECT_FALSE(pimple->IsCompleted());
            EXPECT_EQ(pimple->ColorAlpha, 1.0f);
            oto::Destroy(pimple->gameObject());
        }
        // The pad is removed and a frame passes before the next round, so that its swellings do
        // not lie in the way of the new pad's ray.
        pad->DestroyTool();
        Step();
    }
}

}  // namespace
