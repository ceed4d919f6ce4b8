/*
 * Exercises the three tweezer tools end to end: flakes that are peeled, bugs that are caught and
 * carried out, and thorns that are yanked free. Each fixture writes its tool, skin and obstacle
 * resources as text, then builds the tool through MakeTool, so the resources must exist before
 * that call. The tests then act as the finger, mixing ProcessPress and ProcessDrag with Step so
 * that animation and physics can advance, and read the tool's public status and current obstacle.
 * Every tool moves through a similar status cycle, but the moment at which an obstacle counts as
 * finished differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandlerBugClip.h"
#include "src/tools/GameToolHandlerClip.h"
#include "src/tools/GameToolHandlerClipThrons.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

std::string TipsSkin() {
    return R"([{"name": "Tweezers", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Tests/Tips"}]}])";
}

// An animator whose "play" state only moves when the game plays it at a time (speed 0).
std::string PullController() {
    // The curve gives the peel a visible path: localPosition.z is 0 at time 0 and 0.5 at time 1.
    // Tests that compare the tool with the obstacle's pivot therefore also notice a tool that
    // stays behind while the animation moves.
    return R"({"layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
               {"name": "idle"},
               {"name": "play", "speed": 0, "clip": {"length": 1, "curves": [
                   {"path": "", "property": "localPosition.z", "keys": [[0, 0], [1, 0.5]]}]}},
               {"name": "end", "clip": {"length": 0.5, "curves": []}}]}]})";
}

// Null entries are skipped, so a marker slot that has been emptied counts as not shown. Only the
// marker's own active flag is read, not that of its parents.
int MarkersShown(const GameToolHandler& pTool) {
    return static_cast<int>(std::count_if(pTool.ToolTips.begin(), pTool.ToolTips.end(),
                                          [](const auto& tip) { return tip && tip->activeSelf(); }));
}

class PickingTest : public ToolTestFixture {
  protected:
    void SetUp() override {
        ToolTestFixture::SetUp();
        // The tweezers' mesh: one triangle whose shape 0 closes the tips.
        WriteResource("Tests/Tips.obj", "v 0 0 0\nv 0.1 0 0\nv 0 0.1 0\nf 1 2 3\n");
        // The delta moves the second vertex from x 0.1 to x 0, onto the first one, so the triangle
        // collapses at full weight. The shape sits at index 0, the index the tests read back with
        // GetBlendShapeWeight.
        WriteResource(
            "Tests/Tips.blend.json",
            R"({"blendShapes": [{"name": "Close", "deltaVertices": [[0, 0, 0], [-0.1, 0, 0], [0, 0, 0]]}]})");
        WriteResource("Tests/Pull.controller.json", PullController());
    }
    // Obstacle pIndex is done and the finger lifts (the tool shows its markers again).
    void FinishAndLift(GameToolHandler& pTool, std::size_t pIndex) {
        // The order matters: the obstacle has to be finished before the lift, because the lift is
        // when the tool works out which markers to show.
        pTool.AllObstacles[pIndex]->ProcessFinished();
        pTool.ProcessPress(false, Event({0, 0}));
    }
};

// ---- tweezers and skin flakes ----

class ClipTest : public PickingTest {
  protected:
    // The skin must carry a SkinnedMeshRenderer, since the grip tests read the closing of the tips
    // from m_ClipSmr and stop early when it is null.
    void SetUp() override {
        PickingTest::SetUp();
        BuildCanal();
        WriteTool(ToolType::Clip, "GameToolHandlerClip", R"("transform": {"localPosition": [0, -0.25, 0]},)");
        WriteSkin(ToolType::Clip, 1, TipsSkin());
        // Every flake in the same spot, low on the wall deep in; its collider is its grip.
        for (int n : {1, 2, 3, 4, 5, 6}) {
            char name[32];
            std::snprintf(name, sizeof name, "Obstacle_Skin_%03d", n);
            // The handler sits on the outer object while collider, mesh and animator sit on the
            // child named by RootTrans. No SkinPovitTrans is given here, unlike the thorns, which
            // name a separate grip.
            WriteResource(std::string(name) + ".prefab.json",
                          R"({"name": ")" + std::string(name) + R"(", "layer": 8,
                 "transform": {"localPosition": [3.25, 63.6, -74.6]},
                 "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Flake"}}],
                 "children": [{"name": "Flake", "layer": 8, "components": [
                     {"type": "SphereCollider", "radius": 0.3},
                     {"type": "SkinnedMeshRenderer", "mesh": "Tests/Tips"},
                     {"type": "Animator", "controller": "Tests/Pull"}]}]})");
        }
    }
    // The cast yields null when MakeTool returns nothing or a tool of another class, so tests
    // check the pointer before using it.
    GameToolHandlerClip* MakeClip() { return dynamic_cast<GameToolHandlerClip*>(MakeTool(ToolType::Clip)); }
};

// Eight draws use up one whole round, so the collected counts can be compared as a multiset
// whatever their order: one 1, three 2s, three 3s and one 4. This needs the bag to start at a
// round boundary; with entries left over, the draws would span two rounds and the bag would not
// end empty.
TEST_F(ClipTest, FlakeCountsComeFromABagSharedByTheLevelsOfARun) {
    std::multiset<int> counts;
    for (int level = 0; level < 8; ++level) {
        GameToolHandlerClip* clip = MakeClip();
        ASSERT_NE(clip, nullptr);
        counts.insert(static_cast<int>(clip->AllObstacles.size()));
        // A level's flakes are distinct ones from the five kinds the tweezers know.
        std::set<std::string> names;
        // The set drops repeated names, so its size equals the number of flakes only when no kind
        // was planted twice.
        for (const auto& flake : clip->AllObstacles) names.insert(flake->gameObject()->name());
        EXPECT_EQ(names.size(), clip->AllObstacles.size());
        EXPECT_FALSE(names.contains("Obstacle_Skin_005"));
        clip->DestroyTool();
        Step();
    }
    EXPECT_EQ(counts, (std::multiset<int>{2, 3, 4, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(GameToolHandlerClip::RandomCountList.empty());
    // The ninth level starts a new round of the bag.
    EXPECT_GT(GameToolHandlerClip::DrawFlakeCount(), 0);
    // Drawing from the empty bag refills it with eight counts and takes one, which leaves seven.
    EXPECT_EQ(GameToolHandlerClip::RandomCountList.size(), 7u);
}

// The turn is looked up by the name's content, so the "(Clone)" suffix of an instantiated prefab
// must not spoil the match. Names that are not known get the fallback turn of (10, 0, 75).
TEST_F(ClipTest, HoldTurnsFollowTheFlakesName) {
    EXPECT_EQ(GameToolHandlerClip::HoldEuler("Obstacle_Skin_004(Clone)"), oto::Vector3(-12, -10, 75));
    EXPECT_EQ(GameToolHandlerClip::HoldEuler("Obstacle_Skin_006"), oto::Vector3(-10, -10, 75));
    EXPECT_EQ(GameToolHandlerClip::HoldEuler("Something"), oto::Vector3(10, 0, 75));
}

// Follows one flake through the whole cycle: Effect while the tips close, Collide while it is
// held, Complete when the peel is full, and finished only on the drag after that.
TEST_F(ClipTest, GripsPeelsOnlyOnDownwardPullsAndFinishesAtTheNextMove) {
    // Filling the shared bag by hand fixes the random draw: MakeClip takes the single entry and
    // plants one flake. It must be set before the tool is made.
    GameToolHandlerClip::RandomCountList = {1};
    GameToolHandlerClip* clip = MakeClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->AllObstacles.size(), 1u);
    GameObstacleHandler* flake = clip->AllObstacles[0].get();
    ASSERT_NE(clip->m_ClipSmr.get(), nullptr);
    ShowTool(*clip);

    // An upward drag carries the tweezers deeper in, towards the flake. The last argument limits
    // the attempts, and a result that is not above zero means the condition was not met.
    const int reach = DragUntil(
        *clip, {0, 6}, [&] { return clip->m_CurObsHandler.get() == flake; }, 300);
    ASSERT_GT(reach, 0) << "the tweezers never reached the flake; at z " << clip->transform()->position().z;
    EXPECT_EQ(clip->m_ClipStatus, GameToolHandlerClip::ClipStatus::Effect);
    // The grip starts as Effect, and the closing needs frames to run. Pulling is tested only after
    // the status has become Collide.
    Step(20);
    ASSERT_EQ(clip->m_ClipStatus, GameToolHandlerClip::ClipStatus::Collide);
    EXPECT_FLOAT_EQ(clip->m_ClipSmr->GetBlendShapeWeight(0), 100) << "the tips have closed";

    // Sideways and upward drags do nothing; letting go keeps the hold.
    for (oto::Vector2 d : {oto::Vector2{5, 0}, oto::Vector2{0, 5}}) {
        clip->ProcessDrag(1, Event(d));
        Step();
    }
    EXPECT_FLOAT_EQ(flake->AnimProgress, 0);
    clip->ProcessPress(false, Event({0, 0}));
    Step(10);
    clip->ProcessPress(true, Event({0, 0}));

    // A pull a frame: the peel follows the finger, about one second of pulling at speed 1.
    const int pulls = DragUntil(
        *clip, {0, -4}, [&] { return clip->m_ClipStatus == GameToolHandlerClip::ClipStatus::Complete; }, 200);
    ASSERT_GT(pulls, 50);
    EXPECT_FLOAT_EQ(flake->AnimProgress, 1);
    // The grip travels with the peel animation, so this holds only if the tweezers are placed on
    // the pivot again as the progress changes, not just once when they close.
    EXPECT_LT(glm::distance(clip->transform()->position(), flake->PivotTransform()->position()), 1e-3f)
        << "the tweezers stay on the grip";
    EXPECT_FALSE(flake->IsCompleted());

    // A full peel alone leaves the flake uncompleted. The next drag finishes it, and even a small
    // sideways one will do, although sideways drags did nothing during the peel.
    clip->ProcessDrag(1, Event({1, 0}));
    EXPECT_TRUE(flake->IsCompleted());
    EXPECT_TRUE(clip->IsFinished());
    EXPECT_EQ(clip->m_ClipStatus, GameToolHandlerClip::ClipStatus::Effect)
        << "the last flake leaves them as they are";
}

// A flake taken while the tweezers are still flying in ends the fly-in: they stay on its grip.
TEST_F(ClipTest, AGripDuringTheFlyInHoldsTheFlake) {
    GameToolHandlerClip::RandomCountList = {1};
    GameToolHandlerClip* clip = MakeClip();
    ASSERT_NE(clip, nullptr);
    GameObstacleHandler* flake = clip->AllObstacles[0].get();
    clip->Show(0);
    Step(3);
    clip->ProcessPress(true, Event({0, 0}));
    // Puts the flake straight into the collider's contact list, so the grip does not depend on the
    // tweezers having reached it. The drag that follows has zero length, which shows that gripping
    // needs a contact and a drag call but no movement.
    clip->CurCollider->CurObstacles.emplace_back(flake);
    clip->ProcessDrag(1, Event({0, 0}));
    ASSERT_EQ(clip->m_CurObsHandler.get(), flake);
    // Leaves time for the tips to close, and for a fly-in that was still running to show itself by
    // carrying the tweezers away from the grip.
    Step(25);
    EXPECT_EQ(clip->m_ClipStatus, GameToolHandlerClip::ClipStatus::Collide);
    EXPECT_LT(glm::distance(clip->transform()->position(), flake->PivotTransform()->position()), 1e-3f);
}

TEST_F(ClipTest, AfterAFlakeTheTweezersOpenAndComeBackForTheNext) {
    GameToolHandlerClip::RandomCountList = {2};
    GameToolHandlerClip* clip = MakeClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->AllObstacles.size(), 2u);
    ShowTool(*clip);
    ASSERT_GT(DragUntil(
                  *clip, {0, 6}, [&] { return clip->m_CurObsHandler.get() != nullptr; }, 300),
              0);
    // The pointer is kept because the tool clears m_CurObsHandler once the flake is finished, and
    // the test still has to ask this flake whether it is completed.
    GameObstacleHandler* first = clip->m_CurObsHandler.get();
    Step(20);
    ASSERT_GT(DragUntil(
                  *clip, {0, -4},
                  [&] { return clip->m_ClipStatus == GameToolHandlerClip::ClipStatus::Complete; }, 200),
              0);
    clip->ProcessDrag(1, Event({1, 0}));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_FALSE(clip->IsFinished());
    EXPECT_EQ(clip->m_CurObsHandler.get(), nullptr);
    // The opening is animated as well: only after these frames is the status None and the blend
    // weight back from 100 to 0. With a flake left, the tool returns to its start state, unlike
    // after the last one.
    Step(20);
    EXPECT_EQ(clip->m_ClipStatus, GameToolHandlerClip::ClipStatus::None);
    EXPECT_FLOAT_EQ(clip->m_ClipSmr->GetBlendShapeWeight(0), 0) << "open again";
    EXPECT_TRUE(clip->m_Placement.AnchorSet());
}

// There are two markers for two flakes, yet the number shown goes 1, 1, 0, because finishing one
// flake hands the display to the other. The bug tweezers differ here and go from 2 to 1.
TEST_F(ClipTest, WhileNewTheMarkerShowsOneFlakeAtATime) {
    GameToolHandlerClip::RandomCountList = {2};
    GameToolHandlerClip* clip = MakeClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->ToolTips.size(), 2u);
    clip->Show(0);
    EXPECT_EQ(MarkersShown(*clip), 1);
    FinishAndLift(*clip, 0);
    EXPECT_EQ(MarkersShown(*clip), 1) << "the other flake's now";
    FinishAndLift(*clip, 1);
    EXPECT_EQ(MarkersShown(*clip), 0);
}

// ---- bug tweezers ----

class BugClipTest : public PickingTest {
  protected:
    void SetUp() override {
        PickingTest::SetUp();
        BuildCanal();
        WriteTool(ToolType::BugClip, "GameToolHandlerBugClip",
                  R"("transform": {"localPosition": [0, -0.45, 0]},)");
        // These tweezers are skinned with an Animator where the flake tweezers have a blend shape,
        // so their tests watch status and parenting and not a blend weight.
        WriteSkin(
            ToolType::BugClip, 1,
            R"([{"name": "Tweezers", "components": [{"type": "Animator", "controller": "Tests/Pull"}]}])");
        WriteResource("Obstacle_Bug_001.prefab.json", R"({"name": "Obstacle_Bug_001", "layer": 8,
             "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Body"}}],
             "children": [{"name": "Body", "layer": 8, "components": [
                 {"type": "SphereCollider", "radius": 0.3},
                 {"type": "Animator", "controller": "Tests/Pull"}],
                 "children": [{"name": "Legs"}]}]})");
    }
    GameToolHandlerBugClip* MakeBugClip() {
        return dynamic_cast<GameToolHandlerBugClip*>(MakeTool(ToolType::BugClip));
    }
    // A level has one or two bugs: tries until it has two (null when 20 tries did not give two).
    GameToolHandlerBugClip* MakeBugClipWithTwoBugs() {
        GameToolHandlerBugClip* tool = nullptr;
        // The first pass finds no tool and makes one. Later passes destroy the tool with the wrong
        // number of bugs before making another, so that two tools are not left side by side.
        for (int tries = 0; tries < 20 && (tool == nullptr || tool->AllObstacles.size() != 2); ++tries) {
            if (tool != nullptr) tool->DestroyTool();
            tool = MakeBugClip();
        }
        // The loop can also end because the tries ran out, so the count is checked once more
        // before the tool is handed out.
        return tool != nullptr && tool->AllObstacles.size() == 2 ? tool : nullptr;
    }
    // Holds a bug still where the tweezers reach it, as the tweezers' first test lump lies.
    static void Pin(GameObstacleHandler& pBug, const oto::Vector3& pAt) {
        pBug.SkinPovitTrans = nullptr;
        // The body is moved and not the handler's own object, because the body carries the
        // collider that the tweezers have to touch.
        pBug.RootTransform()->SetPosition(pAt);
    }
};

TEST_F(BugClipTest, EachBugCrawlsOnAPivotAroundTheCanalsAxis) {
    std::set<std::size_t> counts;
    for (int level = 0; level < 12; ++level) {
        GameToolHandlerBugClip* tool = MakeBugClip();
        ASSERT_NE(tool, nullptr);
        counts.insert(tool->AllObstacles.size());
        for (std::size_t i = 0; i < tool->AllObstacles.size(); ++i) {
            GameObstacleHandler* bug = tool->AllObstacles[i].get();
            oto::Transform* pivot = bug->PivotTransform();
            ASSERT_NE(pivot, nullptr);
            EXPECT_EQ(pivot->gameObject()->name(), "BugTip" + std::to_string(i));
            EXPECT_EQ(pivot->parent(), bug->transform());
            // On the canal's axis, up to 1.5 back along the pivot's own forward.
            const oto::Vector3 off = GameToolHandlerBugClip::kCrawlCentre - pivot->position();
            EXPECT_LE(glm::length(off), 1.5f + 1e-3f);
            // The cross product is zero only when the offset runs along the pivot's forward. With
            // forward (0, 0, 1), an offset of (0, 0, 1.5) passes, while a sideways part of 0.1
            // gives a length of 0.1 and fails.
            EXPECT_LT(glm::length(glm::cross(off, pivot->forward())), 1e-3f);
            EXPECT_NEAR(pivot->localEulerAngles().x, 0, 1e-3f);
            EXPECT_EQ(bug->TargetTip.get(), tool->ToolTips[i].get()) << "the marker follows its bug";
        }
        tool->DestroyTool();
        Step();
    }
    // A set keeps each count once, so over the twelve levels both one bug and two bugs must have
    // turned up, and no other number.
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

TEST_F(BugClipTest, WhileNewEveryBugNotCaughtHasAMarker) {
    GameToolHandlerBugClip* tool = MakeBugClipWithTwoBugs();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->ToolTips.size(), 2u);
    tool->Show(0);
    EXPECT_EQ(MarkersShown(*tool), 2);
    FinishAndLift(*tool, 0);
    EXPECT_EQ(MarkersShown(*tool), 1);
}

// Unlike a flake, a bug is completed at the moment of the grip. The tweezers still stay occupied
// until they have been pulled out past kOutZ and one more drag has released the body.
TEST_F(BugClipTest, ACaughtBugCountsAtOnceButTheTweezersMustComeOutFirst) {
    GameToolHandlerBugClip* tool = MakeBugClipWithTwoBugs();
    ASSERT_NE(tool, nullptr);
    GameObstacleHandler* a = tool->AllObstacles[0].get();
    GameObstacleHandler* b = tool->AllObstacles[1].get();
    Pin(*a, {3.25f, 63.6f, -74.6f});
    // The two bugs lie about 0.11 apart with collider radii of 0.3, so their colliders overlap.
    // The second bug is within reach during the hold, and only the tool's own rule keeps it from
    // being taken.
    Pin(*b, {3.3f, 63.6f, -74.7f});
    ShowTool(*tool);
    ASSERT_GT(DragUntil(
                  *tool, {0, 6}, [&] { return tool->m_CurObsHandler.get() != nullptr; }, 300),
              0);
    GameObstacleHandler* caught = tool->m_CurObsHandler.get();
    EXPECT_TRUE(caught->IsCompleted()) << "caught is done";
    EXPECT_EQ(caught->RootTransform()->parent(), tool->transform()) << "it hangs in the tweezers";
    Step(20);
    ASSERT_EQ(tool->m_ClipStatus, GameToolHandlerBugClip::ClipStatus::Collide);

    // While it is held, the other bug cannot be taken, and only pulling down brings it out.
    for (int i = 0; i < 10; ++i) {
        tool->ProcessDrag(1, Event({0, 4}));
        Step();
    }
    EXPECT_EQ(tool->m_CurObsHandler.get(), caught);
    // Taken after the upward drags, so the later comparison measures the pull alone.
    const float z0 = tool->transform()->position().z;
    const int pulls = DragUntil(
        *tool, {0, -4}, [&] { return tool->m_ClipStatus == GameToolHandlerBugClip::ClipStatus::Complete; },
        200);
    ASSERT_GT(pulls, 0);
    EXPECT_GT(tool->transform()->position().z, GameToolHandlerBugClip::kOutZ);
    EXPECT_GT(tool->transform()->position().z, z0);

    // The release resets the tool: the body goes back under its own bug and the tweezers lose
    // their turn. The level is not finished, since the other bug is still free.
    tool->ProcessDrag(1, Event({1, 0}));
    EXPECT_EQ(tool->m_ClipStatus, GameToolHandlerBugClip::ClipStatus::None);
    EXPECT_EQ(caught->RootTransform()->parent(), caught->transform())
        << "handed back to its bug, carried away";
    EXPECT_EQ(tool->transform()->localEulerAngles(), oto::Vector3(0, 0, 0));
    EXPECT_FALSE(tool->IsFinished());
}

// ---- thorn tweezers ----

class ThornTest : public PickingTest {
  protected:
    void SetUp() override {
        PickingTest::SetUp();
        BuildOuterEar();
        // The outer ear's skin: a wall on the outer-ear layer in front of the thorns.
        oto::GameObject* ear = oto::GameObject::Create("EarOutMode");
        ear->SetLayer(11);
        ear->transform()->SetPosition({0.5f, 63, -62.5f});
        // The box is 1 deep around z -62.5, so its faces lie at z -63 and z -62, and the second is
        // the depth at which the thorns are expected. At 20 by 20 it covers all three sites in x
        // and y.
        ear->AddComponent<oto::BoxCollider>()->size = {20, 20, 1};
        WriteTool(ToolType::ClipThron, "GameToolHandlerClipThrons", "");
        WriteSkin(ToolType::ClipThron, 1, TipsSkin());
        WriteResource("Obstacle_Thron_Pos_Parent.prefab.json", R"({"name": "Sites", "children": [
             {"name": "A", "transform": {"localPosition": [-1, 63, -62]}},
             {"name": "B", "transform": {"localPosition": [1, 63, -62]}},
             {"name": "C", "transform": {"localPosition": [0, 61, -62]}}]})");
        for (int c : {1, 2, 3}) {
            // The collider sits on the thorn itself while SkinPovitTrans names a separate grip, so
            // being touched and being held are tied to different children of the body.
            WriteResource("Obstacle_Throns_00" + std::to_string(c) + ".prefab.json",
                          R"({"name": "Thorn", "layer": 8,
                 "components": [{"type": "GameObstacleHandler", "RootTrans": {"ref": "Body"},
                                 "SkinPovitTrans": {"ref": "Grip"}}],
                 "children": [{"name": "Body", "layer": 8, "components": [
                     {"type": "Animator", "controller": "Tests/Pull"}],
                     "children": [{"name": "thorn_acne_001", "layer": 8,
                                   "components": [{"type": "SphereCollider", "radius": 0.5}]},
                                  {"name": "Grip"}]}]})");
        }
    }
    GameToolHandlerClipThrons* MakeThorns() {
        return dynamic_cast<GameToolHandlerClipThrons*>(MakeTool(ToolType::ClipThron));
    }
    // Drags the tweezers' own screen point onto a world point.
    void DragOnto(GameToolHandlerClipThrons& pTool, const oto::Vector3& pWorld) {
        for (int i = 0; i < 200; ++i) {
            // Both points are projected anew on each pass, because the last drag has moved the
            // tweezers. The function returns without a result, also when its 200 passes run out,
            // so callers check the status afterwards.
            const oto::Vector3 at = camera->WorldToScreenPoint(pTool.transform()->position());
            const oto::Vector3 to = camera->WorldToScreenPoint(pWorld);
            oto::Vector2 d{to.x - at.x, to.y - at.y};
            // Stops within 2 pixels of the target, or as soon as the status leaves None. Dragging
            // on after a grip could already count as pulling.
            if (glm::length(d) < 2 || pTool.m_PimpleStatus != GameToolHandlerClipThrons::PimpleStatus::None)
                return;
            // Limits a move to 12 pixels and keeps its direction: (30, 40) is 50 long and becomes
            // (7.2, 9.6).
            if (glm::length(d) > 12) d *= 12 / glm::length(d);
            pTool.ProcessDrag(1, Event(d));
            Step();
        }
    }
};

TEST_F(ThornTest, PlantsTwoOrThreeThornsAtDistinctSitesInTheEarsSkin) {
    for (int level = 0; level < 6; ++level) {
        GameToolHandlerClipThrons* tool = MakeThorns();
        ASSERT_NE(tool, nullptr);
        ASSERT_GE(tool->AllObstacles.size(), 2u);
        ASSERT_LE(tool->AllObstacles.size(), 3u);
        std::set<int> sites;
        for (const auto& thorn : tool->AllObstacles) {
            const oto::Vector3 p = thorn->transform()->position();
            EXPECT_FLOAT_EQ(p.z, -62);
            // Near the site it was planted at (x -1, 1 or 0).
            sites.insert(static_cast<int>(std::lround(p.x)));
            EXPECT_FLOAT_EQ(thorn->RootTransform()->localPosition().z, -0.25f);
        }
        EXPECT_EQ(sites.size(), tool->AllObstacles.size());
        EXPECT_NE(tool->m_PimplePosParent.get(), nullptr);
        tool->DestroyTool();
        Step();
    }
    // The text is matched literally, so a change to the tool's log message must be made here too.
    EXPECT_TRUE(log().Contains("耳刺的颜色："));
}

TEST_F(ThornTest, PullsAThornOnlyPartWayThenYanksItFree) {
    GameToolHandlerClipThrons* tool = MakeThorns();
    ASSERT_NE(tool, nullptr);
    GameObstacleHandler* thorn = tool->AllObstacles[0].get();
    ShowTool(*tool);
    DragOnto(*tool, thorn->PivotTransform()->position());
    ASSERT_EQ(tool->m_PimpleStatus, GameToolHandlerClipThrons::PimpleStatus::Effect);
    ASSERT_EQ(tool->m_CurObsHandler.get(), thorn);
    Step(15);
    ASSERT_EQ(tool->m_PimpleStatus, GameToolHandlerClipThrons::PimpleStatus::Collide);

    const int pulls = DragUntil(
        *tool, {0, -4},
        [&] { return tool->m_PimpleStatus == GameToolHandlerClipThrons::PimpleStatus::Complete; }, 200);
    ASSERT_GT(pulls, 0);
    EXPECT_FLOAT_EQ(thorn->AnimProgress, GameToolHandlerClipThrons::kPullLimit) << "never further than 0.6";
    // No frame passes between these drags. The first may start the yank, and the rest must neither
    // restart it nor push the progress beyond the limit.
    for (int i = 0; i < 5; ++i) tool->ProcessDrag(1, Event({0, 0}));
    EXPECT_EQ(tool->m_PimpleStatus, GameToolHandlerClipThrons::PimpleStatus::Effect);
    EXPECT_FLOAT_EQ(thorn->AnimProgress, GameToolHandlerClipThrons::kPullLimit);
    EXPECT_FALSE(thorn->IsCompleted()) << "it counts only after the yank";
    // Brackets the moment of completion: the thorn is still uncounted 15 frames after the yank
    // began and counted after 25. A change to the yank's timing has to stay within that window.
    Step(15);
    EXPECT_FALSE(thorn->IsCompleted());
    Step(10);
    EXPECT_TRUE(thorn->IsCompleted());
    EXPECT_EQ(thorn->RootTransform()->parent(), thorn->transform());
    Step(30);
    EXPECT_EQ(tool->m_PimpleStatus, GameToolHandlerClipThrons::PimpleStatus::None);
    EXPECT_GT(thorn->RootTransform()->position().y, 39) << "the thorn flew up";
}

}  // namespace
