// The needles: the pimple needle's site rotation with its record, its squeeze, and the syringe
// that injects only while the finger is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerNeedleInEar.h"
#include "src/tools/GameToolHandlerNeedlePimple.h"
#include "src/tools/PimpleSiteRecord.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that records can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadText(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// text is written out before a tool is made to read it.
void WriteText(const fs::path& pPath, const std::string& pText) {
    std::ofstream(pPath, std::ios::binary) << pText;
}

// A one-triangle mesh with the pimple's two shapes (0 burst, 1 swell).
constexpr const char* kPimpleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
constexpr const char* kPimpleBlend = R"({"blendShapes": [
    {"name": "burst", "indices": [2], "deltaVertices": [[0, -1, 0]]},
    {"name": "swell", "indices": [2], "deltaVertices": [[0, 1, 0]]}]})";

// Prepares one pimple group of three skinned meshes and five sites with indices 0 to 4. Making the
// needle already chooses the sites, places a group on each and writes the record, so the rotation
// tests only make the tool and then look at ChosenSites and the file.
class NeedlePimpleTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildOuterEar();
        WriteTool(ToolType::NeedlePimple, "GameToolHandlerNeedlePimple", "");
        WriteSkin(ToolType::NeedlePimple, 1);
        WriteResource("Meshes/pimple.obj", kPimpleObj);
        WriteResource("Meshes/pimple.blend.json", kPimpleBlend);
        WriteResource("Obstacle_Pimple_001.prefab.json", R"({"name": "Obstacle_Pimple_001", "layer": 8,
            "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Group"}},
                           {"type": "SphereCollider", "radius": 1.2}],
            "children": [{"name": "Group", "children": [
                {"name": "P1", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/pimple"}]},
                {"name": "P2", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/pimple"}]},
                {"name": "P3", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/pimple"}]}]}]})");
        WriteSites(5);
    }

    // A row of sites in front of the camera, 4 apart.
    void WriteSites(int pCount) {
        // Five sites stand at x = -8, -4, 0, 4 and 8. The groups' colliders have a radius of 1.2,
        // so neighbours stay 1.6 apart and the needle can be dragged onto one group alone.
        std::string sites;
        for (int i = 0; i < pCount; ++i) {
            if (i > 0) sites += ",";
            sites += R"({"name": "S)" + std::to_string(i) + R"(", "transform": {"localPosition": [)" +
                     std::to_string(-8 + 4 * i) + R"(, 62, -62]}})";
        }
        WriteResource("Obstacle_Pimple_Pos_Parent.prefab.json",
                      R"({"name": "Sites", "children": [)" + sites + "]}");
    }

    // A new launch keeps the data folder and the resources; the scene is built again.
    void SetUpAfterRelaunch() {
        // Has to follow every Relaunch before another needle is made. It does not write the
        // resources or the record again, which is what lets the rotation carry on from the file.
        oto::Screen::SetSize(kWidth, kHeight);
        oto::GameObject* ui = oto::GameObject::Create("UiParent");
        ui->AddComponent<NuvFramework::NuvDialogManager>()->uiParent = ui;
        uiParent = ui;
        BuildOuterEar();
    }

    [[nodiscard]] fs::path Record() const { return TempDir() / "PiPo.rec"; }

    [[nodiscard]] std::vector<int> RecordedFree() const {
        std::vector<int> free;
        std::string problem;
        // A record that does not parse fails the test with the parser's own reason, but the run
        // goes on with whatever the list holds by then.
        EXPECT_TRUE(PimpleSiteRecord::Parse(ReadText(Record()), free, problem)) << problem;
        return free;
    }

    GameToolHandlerNeedlePimple* MakeNeedle() {
        return dynamic_cast<GameToolHandlerNeedlePimple*>(MakeTool(ToolType::NeedlePimple));
    }

    // Drags the needle so that its tip stands over the group: the move that takes it.
    void DragOnto(GameToolHandlerNeedlePimple& pNeedle, GameObstacleHandler& pGroup) {
        // One event covers the whole way, since its delta is the group's screen point minus the
        // tip's. With the tip at (300, 400) and the group at (340, 520), the drag is (40, 120).
        // The tip is the placement's point plus OffsetPos, so aiming the placement's point itself
        // would miss. Callers show the needle first.
        const oto::Vector3 at = camera->WorldToScreenPoint(pGroup.transform()->position());
        const oto::Vector2 tip = pNeedle.m_Placement.m_CurScreenPos + pNeedle.OffsetPos;
        pNeedle.ProcessDrag(1, Event(oto::Vector2{at.x, at.y} - tip));
    }
};

TEST_F(NeedlePimpleTest, SitesRotateWithoutRepeatsAcrossRestartsAndTheRecordStaysTrue) {
    // Record() looks in the temporary folder, so the checks below mean nothing unless the tool
    // stores its data there too.
    ASSERT_EQ(oto::Application::persistentDataPath(), TempDir().string());
    std::set<int> usedSinceRefill;
    std::vector<int> free;  // what the record lists before the level; missing at first
    // Each level takes two or three of the five sites, so twelve levels run through several
    // refills. Each pass compares the choice and the new record with what the previous record
    // listed as free.
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE(level);
        GameToolHandlerNeedlePimple* needle = MakeNeedle();
        ASSERT_NE(needle, nullptr);
        const std::vector<int>& chosen = needle->ChosenSites;
        ASSERT_GE(chosen.size(), 2u);
        ASSERT_LE(chosen.size(), 3u);
        EXPECT_EQ(needle->AllObstacles.size(), chosen.size());
        EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size())
            << "a site twice in one level";
        // The free sites go first; only once they are used up may a site come back.
        const size_t fromFree = std::min(free.size(), chosen.size());
        // The order of ChosenSites matters here. With 1 and 4 free and three sites needed, the
        // first two entries must be 1 and 4 in either order, and the third must come from the
        // refill, so it can be neither of them.
        for (size_t i = 0; i < chosen.size(); ++i) {
            const bool wasFree = std::find(free.begin(), free.end(), chosen[i]) != free.end();
            if (i < fromFree) {
                EXPECT_TRUE(wasFree) << "site " << chosen[i] << " was used since the last refill";
            } else {
                EXPECT_FALSE(wasFree);
            }
        }
        // The record: what was free, less this level's sites, or after a refill every site
        // but this level's, less those drawn from the refill.
        const std::vector<int> after = RecordedFree();
        EXPECT_EQ(ReadText(Record()), PimpleSiteRecord::Format(after)) << "written without spaces";
        std::set<int> expected(free.begin(), free.end());
        // Only a shortage refills. With 1 and 4 free and 4, 1, 2 chosen, all five come back and
        // the record ends as 0 and 3. If just 1 and 4 are chosen, the record ends empty and the
        // next level does the refilling.
        if (free.size() < chosen.size()) {
            for (int s = 0; s < 5; ++s) expected.insert(s);
        }
        for (int s : chosen) expected.erase(s);
        EXPECT_EQ(std::set<int>(after.begin(), after.end()), expected);
        for (const auto& group : needle->AllObstacles) {
            EXPECT_FLOAT_EQ(group->transform()->position().z, -62.0f) << "at its site's depth";
            // The group's own y axis ends up along world z.
            EXPECT_NEAR(group->transform()->up().z, 1.0f, 1e-4f);
        }
        free = after;
        // The tool and the scene go away between levels, so the record file is what hands the free
        // sites on to the next one.
        needle->DestroyTool();
        Relaunch();
        SetUpAfterRelaunch();
    }
}

TEST_F(NeedlePimpleTest, ABrokenRecordIsKeptAsideAndTheRotationStartsAfresh) {
    struct Case {
        const char* text;
        bool keptAside;
        std::set<int> keptFree;  // sites of the old record that stay usable
    };
    // The first three texts are not a list of whole numbers: one is cut short, one is an object
    // and one holds a string. They are moved aside unchanged. The last is a proper list with bad
    // entries, so it stays in place and is only cleaned: 99 and -1 are no sites, the second 3 is a
    // repeat, and a single 3 remains.
    const Case cases[] = {{"[0,4,", true, {}},
                          {"{\"free\": [1]}", true, {}},
                          {"[1, \"two\"]", true, {}},
                          {"[3,99,3,-1]", false, {3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The prefix also matches the copies set aside by the previous case. One left behind would
        // make the check for .corrupt-1 pass or fail for the wrong reason.
        for (const auto& entry : fs::directory_iterator(TempDir())) {
            if (entry.path().filename().string().rfind("PiPo.rec", 0) == 0) fs::remove(entry.path());
        }
        WriteText(Record(), c.text);
        // Without this, a message from the previous case could satisfy the check on the log.
        log().Clear();
        GameToolHandlerNeedlePimple* needle = MakeNeedle();
        ASSERT_NE(needle, nullptr);
        EXPECT_TRUE(log().Contains("PiPo.rec")) << "the damage is logged";
        EXPECT_EQ(fs::exists(Record().string() + ".corrupt-1"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(ReadText(Record().string() + ".corrupt-1"), c.text);
        }
        // A fresh rotation: the level's sites came from all five; the record lists the rest.
        ASSERT_GE(needle->ChosenSites.size(), 2u);
        const std::vector<int> after = RecordedFree();
        std::set<int> expected = {0, 1, 2, 3, 4};
        if (!c.keptFree.empty()) expected = c.keptFree;
        // A level needs at least two sites and the last case keeps only one, so it refills as well
        // and all five count. If 3 and 0 are chosen, the record must list 1, 2 and 4.
        if (c.keptFree.empty() || c.keptFree.size() < needle->ChosenSites.size()) expected = {0, 1, 2, 3, 4};
        for (int s : needle->ChosenSites) expected.erase(s);
        EXPECT_EQ(std::set<int>(after.begin(), after.end()), expected);
        EXPECT_EQ(needle->AllObstacles.size(), needle->ChosenSites.size());
        needle->DestroyTool();
        Step();
    }
}

TEST_F(NeedlePimpleTest, MoreGroupsThanSitesAreLoggedAndLeftOut) {
    // Replaces the five sites of the set-up with one. A level brings at least two groups, so at
    // least one of them finds no place.
    WriteSites(1);
    GameToolHandlerNeedlePimple* needle = MakeNeedle();
    ASSERT_NE(needle, nullptr);
    EXPECT_EQ(needle->ChosenSites, std::vector<int>{0});
    EXPECT_EQ(needle->AllObstacles.size(), 1u);
    // The message says that there are more pimples than preset positions and that no free position
    // can be given out.
    EXPECT_TRUE(log().Contains("注意你生成的痘痘数量超过了预置的位置数，无法分配空闲位置！！！！"));
    // The only site is in use, so the record is written as an empty list and is not left out.
    EXPECT_EQ(ReadText(Record()), "[]");
}

// Follows one group from touch to burst. A move squeezes only if it takes the finger farther from
// the drag's start than it has been in that drag, and each such move adds the same amount however
// long it is. Collide lasts while the group is being squeezed, Complete means it is full, and None
// means the needle has let go of it.
TEST_F(NeedlePimpleTest, SqueezesOnlyWhileTheFingerGetsFartherAndRelaxesWhenLetGo) {
    GameToolHandlerNeedlePimple* needle = MakeNeedle();
    ASSERT_NE(needle, nullptr);
    GameObstacleHandler* group = needle->AllObstacles[0].get();
    ShowTool(*needle);
    DragOnto(*needle, *group);
    ASSERT_EQ(needle->m_PimpleStatus, GameToolHandlerNeedlePimple::PimpleStatus::Collide);
    EXPECT_EQ(needle->m_CurObsHandler.get(), group);

    const GameConfig& config = GameConfig::Instance();
    const float perMove = oto::Time::deltaTime() * config.PimpleBreakSpeed;
    // Away from the start: every move that reaches farther squeezes.
    for (int i = 0; i < 40; ++i) {
        needle->ProcessDrag(1, Event({0, 5}));
        Step();
    }
    const float squeezed = group->AnimProgress;
    // The sum holds only while 40 moves stay short of a full squeeze, because progress ends at 1.
    EXPECT_NEAR(squeezed, 40 * perMove, 1e-4f);
    // Shape 1 runs from StartPercent to EndPercent as progress goes from 0 to 1. With 0.2 and 0.8
    // as the ends, a progress of 0.5 gives (0.2 + 0.6 * 0.5) * 100 = 50.
    EXPECT_NEAR(group->AllPimRefs[0].Smr->GetBlendShapeWeight(1),
                (group->AllPimRefs[0].StartPercent +
                 (group->AllPimRefs[0].EndPercent - group->AllPimRefs[0].StartPercent) * squeezed) *
                    100,
                0.01f);
    // Round the start point at the same distance, and back towards it: nothing.
    const oto::Vector2 start = needle->m_StartDragPos;
    const float radius = glm::length(finger - start);
    for (int k = 1; k <= 12; ++k) {
        const float a = static_cast<float>(k) * 0.25f;
        // The angles run from 0.25 to 3 radians, from nearly straight above the start to nearly
        // straight below it. The circle is half a unit inside the farthest distance, so rounding
        // cannot make a step count as farther. From the last point, the move of 30 upwards after
        // the loop leads back towards the start.
        const oto::Vector2 to = start + oto::Vector2{std::sin(a), std::cos(a)} * (radius - 0.5f);
        needle->ProcessDrag(1, Event(to - finger));
        Step();
    }
    needle->ProcessDrag(1, Event({0, 30}));
    EXPECT_FLOAT_EQ(group->AnimProgress, squeezed);

    // Let go: it relaxes at the resume speed, per second.
    needle->ProcessPress(false, Event({0, 0}));
    // No move is sent during these steps: relaxing goes by frame time, while squeezing goes by
    // moves.
    Step(20);
    EXPECT_NEAR(group->AnimProgress, squeezed - 20 * kFrameTime * config.PimpleResumeSpeed, 1e-3f);
    // Pressed again, the same drag goes on from its old start and farthest point: a short move
    // does not squeeze; a new drag starts afresh from where the finger is.
    needle->ProcessPress(true, Event({0, 0}));
    const float relaxed = group->AnimProgress;
    needle->ProcessDrag(1, Event({0, 5}));
    EXPECT_FLOAT_EQ(group->AnimProgress, relaxed);
    // Phase 0 begins a new drag, which takes the finger's place as its start and forgets the old
    // farthest distance. That is why the same move of 5 that did nothing just before squeezes now.
    needle->ProcessDrag(0, Event({0, 0}));
    EXPECT_EQ(needle->m_StartDragPos, finger);
    needle->ProcessDrag(1, Event({0, 5}));
    EXPECT_NEAR(group->AnimProgress, relaxed + perMove, 1e-4f);

    // Full, one more squeezing move completes, and the next move bursts it.
    int moves = 0;
    // The limit of 400 moves turns a squeeze that never fills up into a failed assertion instead
    // of an endless loop.
    while (needle->m_PimpleStatus == GameToolHandlerNeedlePimple::PimpleStatus::Collide && moves < 400) {
        needle->ProcessDrag(1, Event({0, 3}));
        Step();
        ++moves;
    }
    ASSERT_EQ(needle->m_PimpleStatus, GameToolHandlerNeedlePimple::PimpleStatus::Complete);
    EXPECT_FLOAT_EQ(group->AnimProgress, 1.0f);
    // Being full is a state of the needle, not of the group. The group is finished only by the
    // move after it.
    EXPECT_FALSE(group->IsCompleted());
    needle->ProcessDrag(1, Event({0, 3}));
    EXPECT_TRUE(group->IsCompleted());
    EXPECT_EQ(needle->m_PimpleStatus, GameToolHandlerNeedlePimple::PimpleStatus::None);
    // Shape 0 is at full weight as soon as that move returns, with no frame run in between.
    EXPECT_FLOAT_EQ(group->AllPimRefs[0].Smr->GetBlendShapeWeight(0), 100.0f) << "burst";
}

TEST_F(NeedlePimpleTest, SidewaysDragsTiltTheNeedleWithinThirtyDegrees) {
    GameToolHandlerNeedlePimple* needle = MakeNeedle();
    ASSERT_NE(needle, nullptr);
    ShowTool(*needle);
    DragOnto(*needle, *needle->AllObstacles[0]);
    ASSERT_EQ(needle->m_PimpleStatus, GameToolHandlerNeedlePimple::PimpleStatus::Collide);
    // Far more moves than the tilt needs, so the result shows the limit and not the speed.
    // Dragging left tilts towards +30.
    for (int i = 0; i < 200; ++i) {
        needle->ProcessDrag(1, Event({-40, 0}));
        Step();
    }
    EXPECT_FLOAT_EQ(needle->LimitY, 30.0f);
    EXPECT_NEAR(needle->transform()->localEulerAngles().z, 30.0f, 1e-3f);
    // Twice as many moves as before, because the finger first has to make up the 8000 units it
    // went left. It ends 8000 units to the right, and the tilt crosses from +30 to -30.
    for (int i = 0; i < 400; ++i) {
        needle->ProcessDrag(1, Event({40, 0}));
        Step();
    }
    EXPECT_FLOAT_EQ(needle->LimitY, -30.0f);
}

// Builds the canal with a syringe whose skin carries a skinned mesh with one shape, the plunger.
// The tool picks that mesh up as m_ClipSmr, so the shape's weight shows how far the injection has
// got.
class NeedleInEarTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        BuildCanal();
        WriteTool(ToolType::NeedleInEar, "GameToolHandlerNeedleInEar", "", "", 0.5f);
        WriteResource("Meshes/syringe.obj", kPimpleObj);
        WriteResource(
            "Meshes/syringe.blend.json",
            R"({"blendShapes": [{"name": "plunger", "indices": [2], "deltaVertices": [[0, 0, -1]]}]})");
        WriteSkin(
            ToolType::NeedleInEar, 1,
            R"([{"name": "Syringe", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/syringe"}]}])");
        WriteResource("Obstacle_PimpleInEar_001.prefab.json", ObstacleNode("Pimple", {0, 0, 0}, 0.3f, false));
        // Three sites above the floor where the syringe comes down the wall.
        WriteResource("Obstacle_Parent_PimpleIn_001.prefab.json", R"({"name": "Sites", "children": [
            {"name": "A", "transform": {"localPosition": [3.25, 64.6, -74.4]}},
            {"name": "B", "transform": {"localPosition": [3.25, 64.6, -74.6]}},
            {"name": "C", "transform": {"localPosition": [3.25, 64.6, -74.8]}}]})");
    }

    GameObstacleHandler* Touched(GameToolHandler& pTool) {
        for (const auto& o : pTool.CurCollider->CurObstacles) {
            if (o && !o->IsCompleted()) return o.get();
        }
        return nullptr;
    }
};

// Takes the syringe through one whole pimple: None until the tip touches, Effect during the stab,
// Collide while it can inject, and None again once the pimple is done. Injecting needs a press
// that comes after the stab, and it advances with frames, not with moves.
TEST_F(NeedleInEarTest, StabsThenInjectsOnlyWhileHeldAndThePlungerKeepsItsPlace) {
    auto* syringe = dynamic_cast<GameToolHandlerNeedleInEar*>(MakeTool(ToolType::NeedleInEar));
    ASSERT_NE(syringe, nullptr);
    ASSERT_GE(syringe->AllObstacles.size(), 2u);
    ASSERT_NE(syringe->m_ClipSmr.get(), nullptr);
    for (const auto& p : syringe->AllObstacles) {
        // The sites are at a height of 64.6, so a pimple left hanging at its site would fail here.
        EXPECT_LT(p->transform()->position().y, 64.6f) << "seated on the floor below its site";
        EXPECT_GE(p->transform()->localScale().x, 0.95f);
        EXPECT_LE(p->transform()->localScale().x, 1.2f);
    }
    ShowTool(*syringe);
    ASSERT_GT(DragUntil(
                  *syringe, {0, 6},
                  [&] { return syringe->m_Status != GameToolHandlerNeedleInEar::ClipStatus::None; }, 300),
              0);
    // Kept for the rest of the test, so the later checks stay with this pimple whatever the tool
    // turns to next.
    GameObstacleHandler* pimple = syringe->CurHandler.get();
    ASSERT_NE(pimple, nullptr);
    EXPECT_EQ(syringe->m_Status, GameToolHandlerNeedleInEar::ClipStatus::Effect);
    // The stab takes 0.3 + 0.4 + 0.15 s; the finger still down from the touch does not inject.
    ASSERT_TRUE(
        StepUntil([&] { return syringe->m_Status == GameToolHandlerNeedleInEar::ClipStatus::Collide; }, 80));
    Step(20);
    EXPECT_FLOAT_EQ(syringe->m_BlendValue, 0.0f);

    const float scale = pimple->transform()->localScale().x;
    // A new press is enough to start injecting; no drag event is sent.
    syringe->ProcessPress(true, Event({0, 0}));
    Step(30);
    const float held = syringe->m_BlendValue;
    // The weight runs on a scale of 100, hence the factor. The tolerance is half a point on that
    // scale.
    EXPECT_NEAR(held, 30 * kFrameTime * GameConfig::Instance().NeedleInSpeed * 100, 0.5f);
    EXPECT_FLOAT_EQ(syringe->m_ClipSmr->GetBlendShapeWeight(0), held);
    // The pimple shrinks over the same frames as the plunger moves, but at a speed of its own.
    EXPECT_NEAR(pimple->transform()->localScale().x,
                scale - 30 * kFrameTime * GameConfig::Instance().PimpleInSpeed, 1e-3f);
    syringe->ProcessPress(false, Event({0, 0}));
    Step(30);
    EXPECT_FLOAT_EQ(syringe->m_BlendValue, held) << "the plunger keeps its place";
    EXPECT_FALSE(pimple->IsCompleted());

    syringe->ProcessPress(true, Event({0, 0}));
    // The second press goes on from where the first one stopped, so the plunger is not drawn back
    // between presses on the same pimple.
    ASSERT_TRUE(StepUntil([&] { return pimple->IsCompleted(); }, 120));
    EXPECT_GE(pimple->transform()->localScale().x, 0.0f);
    ASSERT_TRUE(
        StepUntil([&] { return syringe->m_Status == GameToolHandlerNeedleInEar::ClipStatus::None; }, 30));
    EXPECT_FLOAT_EQ(syringe->m_BlendValue, 0.0f) << "the plunger is drawn back for the next";
    // At least two pimples were placed and only one has been injected.
    EXPECT_FALSE(syringe->IsFinished());
}

}  // namespace
