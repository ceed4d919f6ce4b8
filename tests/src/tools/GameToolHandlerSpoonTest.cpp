#include <gtest/gtest.h>

#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerSpoon.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

class SpoonTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteTool(ToolType::Spoon, "GameToolHandlerSpoon",
                  R"("transform": {"localPosition": [0, -1.1, 0]},)");
        WriteSkin(ToolType::Spoon, 1);
        // One lump low on the canal's wall, deep in; the spoon reaches it by pushing up the screen.
        const std::string group =
            R"({"name": "Group", "children": [)" + ObstacleNode("Lump", {3.25f, 63.6f, -74.6f}) + "]}";
        WriteResource("Obstacle_Parent_Solid_001.prefab.json", group);
        WriteResource("Obstacle_Parent_Solid_002.prefab.json", group);
    }
};

TEST_F(SpoonTest, CarriesOneLumpOutAndFinishesItOnlyAtTheNextMove) {
    auto* spoon = dynamic_cast<GameToolHandlerSpoon*>(MakeTool(ToolType::Spoon));
    ASSERT_NE(spoon, nullptr);
    ASSERT_EQ(spoon->AllObstacles.size(), 1u);
    GameObstacleHandler* lump = spoon->AllObstacles[0].get();
    ShowTool(*spoon);

    // Up the screen, deeper into the canal, until the lump is caught.
    const int reach = DragUntil(
        *spoon, {0, 6}, [&] { return spoon->CurHandler.get() == lump; }, 200);
    ASSERT_GT(reach, 0) << "the spoon never reached the lump; spoon at z "
                        << spoon->transform()->position().z;
    Step(10);
    ASSERT_EQ(spoon->m_Status, GameToolHandlerSpoon::ClipStatus::Collide);

    // Letting go keeps the lump on the spoon; the next moves carry it on.
    spoon->ProcessPress(false, Event({0, 0}));
    Step(30);
    spoon->ProcessPress(true, Event({0, 0}));
    const int out = DragUntil(
        *spoon, {0, -6}, [&] { return spoon->m_Status == GameToolHandlerSpoon::ClipStatus::Complete; }, 300);
    ASSERT_GT(out, 0) << "lump stuck at z " << lump->transform()->position().z;
    EXPECT_GT(lump->transform()->position().z, GameToolHandlerSpoon::kEntranceZ);
    const oto::Vector3 onSpoon = spoon->transform()->position() - spoon->transform()->up() * 1.05f;
    EXPECT_LT(glm::distance(lump->transform()->position(), onSpoon), 1e-3f);
    EXPECT_FALSE(lump->IsCompleted()) << "past the entrance, but the finger has not moved since";
    EXPECT_FALSE(spoon->IsFinished());

    spoon->ProcessDrag(1, Event({0, 0}));
    EXPECT_TRUE(lump->IsCompleted());
    EXPECT_TRUE(spoon->IsFinished());
    Step(10);
    EXPECT_EQ(spoon->m_Status, GameToolHandlerSpoon::ClipStatus::None);
}

TEST_F(SpoonTest, TakesNoSecondLumpWhileOneIsOnTheSpoon) {
    const std::string pair = R"({"name": "Group", "children": [)" +
                             ObstacleNode("A", {3.25f, 63.6f, -74.6f}) + ", " +
                             ObstacleNode("B", {3.3f, 63.6f, -74.7f}) + "]}";
    WriteResource("Obstacle_Parent_Solid_001.prefab.json", pair);
    WriteResource("Obstacle_Parent_Solid_002.prefab.json", pair);
    auto* spoon = dynamic_cast<GameToolHandlerSpoon*>(MakeTool(ToolType::Spoon));
    ASSERT_NE(spoon, nullptr);
    ASSERT_EQ(spoon->AllObstacles.size(), 2u);
    ShowTool(*spoon);
    ASSERT_GT(DragUntil(
                  *spoon, {0, 6}, [&] { return spoon->CurHandler.get() != nullptr; }, 200),
              0);
    GameObstacleHandler* first = spoon->CurHandler.get();
    Step(10);
    // Wiggling over the other lump changes nothing: one lump at a time.
    for (int i = 0; i < 20; ++i) {
        spoon->ProcessDrag(1, Event({i % 2 == 0 ? 3.0f : -3.0f, 0}));
        Step();
        ASSERT_EQ(spoon->CurHandler.get(), first);
    }
}

}  // namespace

// The fly-in ends below this canal's floor; arriving, the spoon takes its place on the wall where
// the first touch would put it, so it is in view before the player touches the screen.
TEST_F(SpoonTest, TakesItsPlaceOnTheWallWhenItArrives) {
    auto* spoon = dynamic_cast<GameToolHandlerSpoon*>(MakeTool(ToolType::Spoon));
    ASSERT_NE(spoon, nullptr);
    spoon->Show(0);
    Step(5);
    EXPECT_FALSE(spoon->m_Placement.AnchorSet()) << "still flying in";
    Step(20);
    EXPECT_TRUE(spoon->m_Placement.AnchorSet());
    const oto::Vector3 flyInEnd{3.239231f, 62.68528f, -71.72209f};
    EXPECT_GT(glm::distance(spoon->transform()->position(), flyInEnd), 0.1f);
    const oto::Vector3 placedAt = spoon->transform()->position();
    spoon->ProcessPress(true, Event({0, 0}));
    EXPECT_LT(glm::distance(spoon->transform()->position(), placedAt), 1e-3f) << "the first touch does not jump";
}
