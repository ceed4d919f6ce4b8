#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerBubbleCreate.h"
#include "src/tools/GameToolHandlerBubbleWipe.h"
#include "src/tools/GameToolHandlerWater.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

// Where the nozzles first touch the canal floor.
const oto::Vector3 kOnTheFloor{3.1f, 63.45f, -74.0f};

bool Touches(const GameToolHandler& pTool, const GameObstacleHandler* pObstacle) {
    const auto& list = pTool.CurCollider->CurObstacles;
    return std::find(list.begin(), list.end(), pObstacle) != list.end();
}

int CompletedCount(const GameToolHandler& pTool) {
    return static_cast<int>(std::count_if(pTool.AllObstacles.begin(), pTool.AllObstacles.end(),
                                          [](const auto& o) { return o && o->IsCompleted(); }));
}

// A drawn node with a material of the test's own under an obstacle's visible part.
std::string Drawn(const std::string& pName) {
    return R"({"name": ")" + pName +
           R"(", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Materials/Test/Plain"]}]})";
}

class SprayFoamTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteResource("Materials/Test/Plain.mat.json", R"({"shader": "Standard", "color": [1, 1, 1, 1]})");
        WriteResource("Materials/Test/Foam.mat.json",
                      R"({"shader": "Standard", "color": [1, 1, 1, 1]})");
        // The nozzles' tips reach 3.1 down to the wall.
        for (ToolType type : {ToolType::Sprayer, ToolType::BubbleCreate, ToolType::BubbleWipe}) {
            WriteSkin(type, 1);
        }
    }

    // An in-ear obstacle parent on a game manager that is never started: what the tools ask of
    // the manager (the parent, CheckAllFinished with no current tool) and nothing more.
    void GiveManager(GameToolHandler& pTool) {
        if (manager == nullptr) {
            oto::GameObject* go = oto::GameObject::Create("GameManager");
            go->SetActive(false);
            manager = go->AddComponent<GameManager>();
            manager->ObstaclesParentInEar = oto::GameObject::Create("ObstaclesParentInEar")->transform();
        }
        pTool.m_GM = manager;
    }

    // A drop, bubble or spot: collider on the obstacle, a drawn look under its root.
    static std::string Obstacle(const std::string& pName, float pRadius, const std::string& pBody = "") {
        return R"({"name": ")" + pName + R"(", "layer": 8, "components": [{"type": "GameObstacleHandler",
                  "RootTrans": {"ref": "Root"}, "ChangeToMat": "Materials/Test/Foam"}, {"type": "SphereCollider", "radius": )" + std::to_string(pRadius) +
               R"(}], "children": [{"name": "Root", "children": [{"name": "Look", "children": [)" +
               Drawn("Mesh") + "]}" + pBody + "]}]}";
    }

    GameManager* manager = nullptr;
};

TEST_F(SprayFoamTest, TheSprayerBlowsOffEveryDropItPassesAndOnlyThose) {
    WriteTool(ToolType::Sprayer, "GameToolHandlerWater", R"("transform": {"localPosition": [0, -3.1, 0]},)");
    // Drops with a body the spray flings off; colliders reaching across the canal, so that the
    // first touch meets them all, except one kept far outside the canal.
    WriteResource("Obstacle_WaterObs_001.prefab.json",
                  Obstacle("Drop", 6.0f,
                           R"(, {"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}]})"));
    auto* sprayer = dynamic_cast<GameToolHandlerWater*>(MakeTool(ToolType::Sprayer));
    ASSERT_NE(sprayer, nullptr);
    ASSERT_GE(sprayer->AllObstacles.size(), 20u);
    ASSERT_LE(sprayer->AllObstacles.size(), 29u);
    for (const auto& d : sprayer->AllObstacles) {
        const oto::Vector3 p = d->transform()->position();
        EXPECT_LT(p.y, 64.4f) << "each drop lies on the canal floor";
        const float s = d->RootTransform()->localScale().x;
        EXPECT_GE(s, 0.35f);
        EXPECT_LE(s, 0.75f);
    }
    GameObstacleHandler* away = sprayer->AllObstacles.back().get();
    away->transform()->SetPosition({40, 0, 0});
    ShowTool(*sprayer);
    ASSERT_GT(DragUntil(
                  *sprayer, {0, 4}, [&] { return Touches(*sprayer, sprayer->AllObstacles[0].get()); }, 200),
              0);
    sprayer->ProcessDrag(1, Event({0, 0}));
    const int total = static_cast<int>(sprayer->AllObstacles.size());
    EXPECT_EQ(CompletedCount(*sprayer), total - 1);
    EXPECT_FALSE(away->IsCompleted());
    EXPECT_FALSE(sprayer->IsFinished());
    auto* body = sprayer->AllObstacles[0]->GetComponentInChildren<oto::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "a finished drop is flung off";
    EXPECT_EQ(sprayer->m_Status, GameToolHandlerWater::ToolStatus::None);
}

TEST_F(SprayFoamTest, InFoamModeEveryObstacleFoamsFirstAndOnlyThenFades) {
    // The sprayer's class given another tool: the obstacles are foamed first, then rubbed away.
    WriteTool(ToolType::BubbleCreate, "GameToolHandlerWater", R"("transform": {"localPosition": [0, -3.1, 0]},)");
    // This kind's visible part is the obstacle itself, so the drops' scaling shrinks the collider.
    WriteResource("Obstacle_BubbleCreate_001.prefab.json", Obstacle("Foam", 16.0f));
    auto* tool = dynamic_cast<GameToolHandlerWater*>(MakeTool(ToolType::BubbleCreate));
    ASSERT_NE(tool, nullptr);
    ASSERT_GE(tool->AllObstacles.size(), 20u);
    // Each has a material of its own to fade.
    EXPECT_NE(tool->AllObstacles[0]->ChangeToMat, tool->AllObstacles[1]->ChangeToMat);
    GameObstacleHandler* far = tool->AllObstacles.back().get();
    far->transform()->SetPosition({40, 0, 0});
    ShowTool(*tool);
    ASSERT_GT(DragUntil(
                  *tool, {0, 4}, [&] { return Touches(*tool, tool->AllObstacles[0].get()); }, 200),
              0);
    // The finger sweeps to and fro over the floor.
    auto sweep = [&](const std::function<bool()>& pDone) {
        for (int i = 0; i < 240 && !pDone(); ++i) {
            tool->ProcessDrag(1, Event({(i / 20) % 2 == 0 ? 6.0f : -6.0f, 0}));
            Step();
        }
    };
    auto foamed = [&] {
        return std::all_of(tool->AllObstacles.begin(), tool->AllObstacles.end() - 1,
                           [](const auto& o) { return o->SelfStatus == ProcessStaus::Step1; });
    };
    sweep(foamed);
    ASSERT_TRUE(foamed());
    // One obstacle not foamed yet: no fading anywhere.
    EXPECT_EQ(tool->m_Status, GameToolHandlerWater::ToolStatus::None);
    EXPECT_EQ(tool->AllObstacles[0]->ColorAlpha, 1.0f);
    EXPECT_EQ(far->SelfStatus, ProcessStaus::Start);
    EXPECT_EQ(log().Count("FFFFFF"), 0);

    far->transform()->SetPosition(tool->AllObstacles[0]->transform()->position());
    sweep([&] { return tool->m_Status == GameToolHandlerWater::ToolStatus::Bubbled; });
    ASSERT_EQ(tool->m_Status, GameToolHandlerWater::ToolStatus::Bubbled);
    EXPECT_EQ(far->SelfStatus, ProcessStaus::Step1);
    int moves = 0;
    while (!tool->IsFinished() && moves < 600) {
        Step();
        tool->ProcessDrag(1, Event({(moves / 20) % 2 == 0 ? 6.0f : -6.0f, 0}));
        ++moves;
        for (const auto& o : tool->AllObstacles)
            ASSERT_EQ(o->IsCompleted(), o->ColorAlpha < GameToolHandlerWater::kGoneAlpha);
    }
    EXPECT_TRUE(tool->IsFinished());
    EXPECT_GT(log().Count("FFFFFF"), 0);
}

class NozzleTest : public SprayFoamTest {
  protected:
    void SetUp() override {
        SprayFoamTest::SetUp();
        WriteTool(ToolType::BubbleCreate, "GameToolHandlerBubbleCreate",
                  R"("transform": {"localPosition": [0, -3.1, 0]},)");
        WriteTool(ToolType::BubbleWipe, "GameToolHandlerBubbleWipe",
                  R"("transform": {"localPosition": [0, -3.1, 0]},)", "", 3.0f);
        WriteResource("Obstacle_BubbleDirty_001.prefab.json", Obstacle("Bubble", 0.5f));
        // Every group: the dirt layer first, then two spots, one where the nozzle lands and one
        // the test moves in later.
        const std::string group = R"({"name": "Dirt", "children": [
              {"name": "Layer", "children": [)" + Drawn("LayerMesh") + R"(]},
              {"name": "SpotA", "layer": 8, "transform": {"localPosition": [3.1, 63.45, -74.0]},
               "components": [{"type": "GameObstacleHandler"}, {"type": "SphereCollider", "radius": 2.5}]},
              {"name": "SpotB", "layer": 8, "transform": {"localPosition": [40, 0, 0]},
               "components": [{"type": "GameObstacleHandler"}, {"type": "SphereCollider", "radius": 0.3}]}]})";
        for (int n = 1; n <= 3; ++n) WriteResource("Obstacle_BubbleCreate_00" + std::to_string(n) + ".prefab.json", group);
    }

    GameToolHandlerBubbleCreate* MakeNozzle() {
        auto* nozzle = dynamic_cast<GameToolHandlerBubbleCreate*>(GameToolHandler::Create(ToolType::BubbleCreate, nullptr));
        if (nozzle == nullptr) return nullptr;
        GiveManager(*nozzle);
        nozzle->InitObstacles(level);
        return nozzle;
    }
};

TEST_F(NozzleTest, EachSpotFoamsOnceAndTheDirtLayerFadesOnlyAfterTheLastSpot) {
    GameToolHandlerBubbleCreate* nozzle = MakeNozzle();
    ASSERT_NE(nozzle, nullptr);
    ASSERT_EQ(nozzle->AllObstacles.size(), 2u);
    ASSERT_NE(nozzle->DirtyMat, nullptr);
    auto* layer = nozzle->DirtyParent->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<oto::Renderer>();
    EXPECT_EQ(layer->sharedMaterial(), nozzle->DirtyMat) << "the layer fades on its own copy";
    GameObstacleHandler* a = nozzle->AllObstacles[0].get();
    GameObstacleHandler* b = nozzle->AllObstacles[1].get();
    EXPECT_EQ(a->SelfType, ObstacleType::BubbleCreate);
    EXPECT_EQ(a->RootTransform(), a->transform());

    ShowTool(*nozzle);
    ASSERT_GT(DragUntil(*nozzle, {0, 4}, [&] { return a->IsCompleted(); }, 200), 0);
    const std::size_t bubbles = nozzle->Bubbles().size();
    EXPECT_GE(bubbles, 4u);
    EXPECT_LE(bubbles, 7u);
    for (const auto& bubble : nozzle->Bubbles()) {
        EXPECT_EQ(bubble->SelfType, ObstacleType::BubbleDirty);
        EXPECT_EQ(bubble->transform()->parent(), manager->ObstaclesParentInEar.get());
        EXPECT_FALSE(bubble->ChildRenders.empty()) << "its renderers are the ones the wiper fades";
        EXPECT_LT(bubble->transform()->position().y, 64.0f) << "it sits on the wall behind the spot";
    }
    Step(30);
    const float grown = nozzle->Bubbles()[0]->RootTransform()->GetChild(0)->localScale().x;
    EXPECT_GE(grown, 0.15f - 1e-4f);
    EXPECT_LE(grown, 0.45f + 1e-4f);
    // The spot has moved away; touching where it was again makes no more foam.
    for (int i = 0; i < 20; ++i) {
        nozzle->ProcessDrag(1, Event({0, 0}));
        Step();
    }
    EXPECT_EQ(nozzle->Bubbles().size(), bubbles);
    EXPECT_EQ(nozzle->DirtyMat->color.a, 1.0f) << "one spot left: the dirt stays";

    b->transform()->SetPosition(nozzle->transform()->position() - nozzle->transform()->up() * 3.1f);
    Step(2);
    nozzle->ProcessDrag(1, Event({0, 0}));
    EXPECT_TRUE(b->IsCompleted());
    EXPECT_TRUE(nozzle->IsFinished());
    Step(30);
    EXPECT_NEAR(nozzle->DirtyMat->color.a, 0.0f, 1e-4f);
}

TEST_F(NozzleTest, TheWiperTakesTheBubblesWhenShownAndFadesThemWhileItMoves) {
    GameToolHandlerBubbleCreate* nozzle = MakeNozzle();
    ASSERT_NE(nozzle, nullptr);
    auto* wiper = dynamic_cast<GameToolHandlerBubbleWipe*>(MakeTool(ToolType::BubbleWipe));
    ASSERT_NE(wiper, nullptr);
    GiveManager(*wiper);
    EXPECT_TRUE(wiper->AllObstacles.empty());
    ShowTool(*nozzle);
    ASSERT_GT(DragUntil(*nozzle, {0, 4}, [&] { return nozzle->AllObstacles[0]->IsCompleted(); }, 200), 0);
    nozzle->Hide(0);
    // A bubble of another kind, and a hidden one, are not the wiper's.
    auto* other = oto::GameObject::Create("Other");
    other->transform()->SetParent(manager->ObstaclesParentInEar.get(), false);
    other->AddComponent<GameObstacleHandler>()->SelfType = ObstacleType::Crumb;
    nozzle->Bubbles().back()->gameObject()->SetActive(false);
    const std::size_t shown = nozzle->Bubbles().size() - 1;

    ShowTool(*wiper);
    ASSERT_EQ(wiper->AllObstacles.size(), shown);
    ASSERT_GT(DragUntil(*wiper, {0, 1}, [&] { return !wiper->CurCollider->CurObstacles.empty(); }, 200), 0);
    GameObstacleHandler* bubble = wiper->CurCollider->CurObstacles[0].get();
    const float perMove = GameConfig::Instance().BubbleCleanSpeed * oto::Time::deltaTime();
    int moves = 0;
    while (!bubble->IsCompleted() && moves < 200) {
        const float was = bubble->ColorAlpha;
        wiper->ProcessDrag(1, Event({0, 0}));
        EXPECT_NEAR(bubble->ColorAlpha, was - perMove, 1e-5f);
        ++moves;
        Step();
    }
    ASSERT_TRUE(bubble->IsCompleted());
    EXPECT_LT(bubble->ColorAlpha, GameToolHandlerBubbleWipe::kGoneAlpha);
    // Still under the moving wiper: it keeps getting fainter; a resting wiper fades nothing more
    // than the bubble's own fade-out.
    Step(30);
    const float rested = bubble->ColorAlpha;
    wiper->ProcessDrag(1, Event({0, 0}));
    EXPECT_LT(bubble->ColorAlpha, rested);

    wiper->DestroyTool();
    nozzle->DestroyTool();
    Step();
    EXPECT_EQ(manager->ObstaclesParentInEar->childCount(), 1) << "only the stranger is left";
}

TEST_F(NozzleTest, AWiperShownWithoutFoamReportsItselfDoneAtTheFirstMove) {
    auto* wiper = dynamic_cast<GameToolHandlerBubbleWipe*>(MakeTool(ToolType::BubbleWipe));
    ASSERT_NE(wiper, nullptr);
    GiveManager(*wiper);
    // The wiper is the manager's current tool.
    manager->CombList = {"Foam_ear_dirt"};
    manager->AllTools["Foam_ear_dirt"] = {oto::Handle<GameToolHandler>(wiper)};
    ShowTool(*wiper);
    EXPECT_TRUE(wiper->AllObstacles.empty());
    ASSERT_FALSE(oto::PlayerPrefs::HasKey(wiper->GetToolKey()));
    // No bubble will ever be finished, so the move itself asks the manager, which finds the
    // tool done (and stores its key).
    wiper->ProcessDrag(1, Event({0, 3}));
    EXPECT_EQ(oto::PlayerPrefs::GetInt(wiper->GetToolKey(), 0), 1);
}

}  // namespace
