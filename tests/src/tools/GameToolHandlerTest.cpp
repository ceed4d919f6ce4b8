/*
 * Exercises the behaviour that GameToolHandler gives to different kinds of tool, from creation and
 * skin choice through fly-in, finger presses and haptic pulses to hiding and destruction. Some
 * tests write templates and go through Create, others put a bare ProbeTool on an empty object and
 * call Init, so that no template or skin takes part. The tests move time on by calling Step, which
 * is why checks on motion come after a number of frames. Player prefs, game data, the haptics
 * hook, the event hub and gravity live outside the tool, so the order of writes and reads within a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Haptics.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Light.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/GameToolCollider.h"
#include "src/tools/GameToolHandler.h"
#include "tests/src/tools/ToolTestFixture.h"

namespace {

// Opens the base's protected steps to the tests.
class ProbeTool : public GameToolHandler {
  public:
    using GameToolHandler::OnMuteAudioEvent;
    using GameToolHandler::StartVibration;
};

class ToolBaseTest : public ToolTestFixture {
  protected:
    // The hook is static and outlives a test, while the lambda put in it refers to locals of the
    // test body. It is cleared here too, before the base fixture takes the world down, so that no
    // late pulse calls into a dead stack frame.
    void TearDown() override {
        oto::Haptics::recordHook = nullptr;
        ToolTestFixture::TearDown();
    }
    // Skips Create, so the probe has no template, skin, tip or obstacles unless a test adds them.
    // Init is called by hand because it is what gives the tool its type.
    ProbeTool* MakeProbe(ToolType pType) {
        auto* probe = oto::GameObject::Create("Probe")->AddComponent<ProbeTool>();
        probe->Init(pType);
        return probe;
    }
    bool Logged(const std::string& pText) { return log().Contains(pText); }
};

// Covers two ways for Create to fail: Scissors has no template written at all, while the Clip
// template loads but carries no handler component. Both must give null and log the template's
// name.
TEST_F(ToolBaseTest, AToolWithoutItsTemplateOrHandlerIsLeftOutWithALogLine) {
    WriteResource("Tool_Clip_001.prefab.json", R"({"name": "Tool_Clip_001"})");
    struct Case {
        ToolType type;
        std::string logged;
    };
    for (const Case& c :
         {Case{ToolType::Scissors, "Tool_Scissors_001"}, Case{ToolType::Clip, "Tool_Clip_001"}}) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(GameToolHandler::Create(c.type, nullptr), nullptr);
        EXPECT_TRUE(Logged(c.logged));
    }
    // The Clip template was found, so a copy of it may already have been in the world when the
    // missing handler was noticed. A frame passes before the search, which lets a destroy that
    // waits for the end of the frame take effect.
    Step();
    EXPECT_EQ(world().Find("Tool_Clip_001(Clone)"), nullptr) << "the copy without a handler stays behind";
}

// Only skin 2 exists. With nothing chosen the tool falls back to skin 1, which cannot be loaded,
// so the skin root stays empty and the path ending in Spoon_001 is logged. With 2 chosen the root
// gets one child. The tool itself is created both times.
TEST_F(ToolBaseTest, BuildsTheChosenSkinAndLogsAMissingOne) {
    WriteTool(ToolType::Spoon, "GameToolHandler", "");
    WriteSkin(ToolType::Spoon, 2);
    struct Case {
        int chosen;
        bool built;
    };
    for (const Case& c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.chosen);
        if (c.chosen > 0) GameData::Instance().SetCurSkinByType("Spoon", c.chosen);
        // Without this the message from the first round would still be found in the second, where
        // it must be absent.
        log().Clear();
        GameToolHandler* tool = GameToolHandler::Create(ToolType::Spoon, nullptr);
        ASSERT_NE(tool, nullptr);
        oto::Transform* skins = tool->PrefabRoot->transform();
        EXPECT_EQ(skins->childCount(), c.built ? 1 : 0);
        EXPECT_EQ(Logged("工具预设不存在！ _Skins/Spoon_001"), !c.built);
        EXPECT_EQ(tool->TargetObstacle, ObstacleType::Solid);
        // The tip filters what it touches by its own copy of the obstacle type, so Create has to
        // hand the type on to the collider as well as to the tool.
        EXPECT_EQ(tool->CurCollider->TargetObstacle, ObstacleType::Solid);
        EXPECT_EQ(tool->transform()->localPosition(), (oto::Vector3{0, -10, 0}));
    }
}

// The in-ear needle's own lamps follow the level's light (off outside a dark level) even when
// its skin cannot be built.
TEST_F(ToolBaseTest, WithoutItsSkinTheInEarNeedlesLampStillFollowsTheLight) {
    WriteTool(ToolType::NeedleInEar, "GameToolHandler",
              R"("children": [{"name": "Lamp", "components": [{"type": "Light"}]}],)");
    GameToolHandler* tool = GameToolHandler::Create(ToolType::NeedleInEar, nullptr);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(Logged("工具预设不存在！ _Skins/NeedleInEar_001"));
    // The argument true includes inactive objects. The lamp is expected to be switched off, and a
    // search of active objects alone would not find it.
    oto::Light* lamp = tool->GetComponentInChildren<oto::Light>(true);
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->gameObject()->activeSelf());
}

// IsFinished does more than answer: for a finished tool it also stores the ToolTip key. The key is
// therefore checked for absence before the call and for the value 1 after it. An empty obstacle
// list counts as finished.
TEST_F(ToolBaseTest, WithoutObstaclesTheToolIsFinishedAndBecomesKnown) {
    ProbeTool* tool = MakeProbe(ToolType::Sprayer);
    EXPECT_TRUE(tool->AllObstacles.empty());
    EXPECT_FALSE(oto::PlayerPrefs::HasKey("ToolTip_Sprayer"));
    EXPECT_TRUE(tool->IsFinished());
    EXPECT_EQ(oto::PlayerPrefs::GetInt("ToolTip_Sprayer", 0), 1);
}

// Follows the ToolTip key through two tools of one kind. The first finds no key, so it builds a
// marker for each lump and shows one of them; hiding it stores the key, and the second tool then
// builds its obstacles but no markers.
TEST_F(ToolBaseTest, HintMarkersOnlyForANewToolAndHideMakesItKnown) {
    BuildCanal();
    WriteTool(ToolType::Spoon, "GameToolHandlerSpoon", R"("transform": {"localPosition": [0, -1.1, 0]},)");
    // Lump A at z -74.6 is nearer the entrance than B at z -75.6, since depth in the canal runs
    // towards smaller z. The same group is stored under both names, so the two lumps are there
    // whichever one is loaded.
    const std::string group = R"({"name": "Group", "children": [)" +
                              ObstacleNode("A", {3.25f, 63.6f, -74.6f}) + ", " +
                              ObstacleNode("B", {3.9f, 63.9f, -75.6f}) + "]}";
    WriteResource("Obstacle_Parent_Solid_001.prefab.json", group);
    WriteResource("Obstacle_Parent_Solid_002.prefab.json", group);

    GameToolHandler* fresh = MakeTool(ToolType::Spoon);
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->ToolTips.size(), 2u);
    fresh->Show(0);
    int shown = 0;
    for (const auto& tip : fresh->ToolTips) shown += tip->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one marker, over the lump nearest the entrance";
    EXPECT_EQ(fresh->ToolTips[0]->transform()->parent(), uiParent->transform());

    // Put away unfinished: from now on the spoon is known.
    fresh->Hide(0);
    EXPECT_FALSE(fresh->IsFinished());
    EXPECT_EQ(oto::PlayerPrefs::GetInt("ToolTip_Spoon", 0), 1);
    // This tool must be made after the Hide above, because the markers are already decided by the
    // time MakeTool returns.
    GameToolHandler* known = MakeTool(ToolType::Spoon);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->AllObstacles.size(), 2u);
    EXPECT_TRUE(known->ToolTips.empty());
}

// Each row gives the resting place after Show and the place after Hide. Tools that shrink keep x
// and y, move to z -60 and end at scale 0; the others keep y and z, slide out to x -17.5 and stay
// at scale 1. ClipThron shows that the side a tool enters from does not settle how it leaves.
TEST_F(ToolBaseTest, FliesInFromItsStartPoseAndLeavesTheWayItsKindDoes) {
    struct Case {
        ToolType type;
        oto::Vector3 shown;  // world position once the fly-in has ended
        oto::Vector3 hidden;
        bool shrinks;
    };
    const Case cases[] = {
        {ToolType::Spoon, {3.239231f, 62.68528f, -71.72209f}, {3.239231f, 62.68528f, -60}, true},
        {ToolType::Swab, {3.185957f, 62.07961f, -72.42448f}, {3.185957f, 62.07961f, -60}, true},
        {ToolType::NeedlePimple, {-4.452656f, 55.91414f, -59.98615f}, {-17.5f, 55.91414f, -59.98615f}, false},
        {ToolType::FeatherOut, {-5.230114f, 55.70258f, -53.41956f}, {-17.5f, 55.70258f, -53.41956f}, false},
        // The thorn tweezers come in from the left but leave up the view like the in-ear tools.
        {ToolType::ClipThron, {-4.58329f, 61.00562f, -60.80835f}, {-4.58329f, 61.00562f, -60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToolTypeName(c.type)));
        ProbeTool* tool = MakeProbe(c.type);
        tool->Show(0);
        // Thirty frames are half a second at sixty frames a second, longer than the fly-in of 0.3
        // s, so the pose read next is the final one.
        Step(30);
        EXPECT_LT(glm::distance(tool->transform()->position(), c.shown), 1e-3f);
        // Gravity belongs to the physics engine and not to the tool, so this value holds for the
        // whole world once a tool is shown.
        EXPECT_FLOAT_EQ(oto::Physics::gravity.y, -10.8f);
        tool->Hide(0);
        Step(30);
        EXPECT_LT(glm::distance(tool->transform()->position(), c.hidden), 1e-3f);
        EXPECT_EQ(tool->transform()->localScale().x, c.shrinks ? 0.0f : 1.0f);
    }
}

// Place does two things that can part ways: it moves the screen anchor by the drag and it puts the
// tool where a ray through the anchor hits. On a miss it returns false and leaves the tool alone,
// yet the anchor has moved, so the finger's path is not lost.
TEST_F(ToolBaseTest, APlacementRayThatMissesLeavesTheToolWhileTheAnchorFollows) {
    MakeCamera({3.28f, 65.26f, -66.24f});  // no canal wall to hit
    auto* tool = oto::GameObject::Create("Tool")->transform();
    tool->SetPosition({3.2f, 64.0f, -71});
    CanalPlacement placement{.SurfaceOffset = 0.5f};
    EXPECT_FALSE(placement.Place(*camera, *tool, {10, 20}));
    EXPECT_EQ(tool->position(), (oto::Vector3{3.2f, 64.0f, -71}));
    // The first call also gives the anchor its start, so its result is read instead of predicted.
    // The second call must then add exactly (10, 20).
    const oto::Vector2 anchor = placement.m_CurScreenPos;
    EXPECT_FALSE(placement.Place(*camera, *tool, {10, 20}));
    EXPECT_EQ(placement.m_CurScreenPos, (anchor + oto::Vector2{10, 20}));
    // Clamped to the screen.
    placement.Place(*camera, *tool, {-5000, 5000});
    // The drag of -5000 across stops at 0 and the drag of 5000 up stops at the screen height of
    // 1366.
    EXPECT_EQ(placement.m_CurScreenPos, (oto::Vector2{0, static_cast<float>(kHeight)}));
}

// The turn is remembered between calls and not in the skins, which are built alike. Three calls in
// a row show the choice going to the other lamp and back again.
TEST_F(ToolBaseTest, DarkLevelSkinsShownOneAfterTheOtherLightDifferentLamps) {
    auto skinWithTwoLamps = [] {
        auto* skin = oto::GameObject::Create("Skin");
        for (const char* name : {"Warm", "Cool"}) {
            auto* lamp = oto::GameObject::Create(name);
            lamp->transform()->SetParent(skin->transform());
            lamp->AddComponent<oto::Light>();
        }
        return skin;
    };
    // Joins the names of the lit lamps, so one comparison also catches a wrong number of them: two
    // lit lamps would give "WarmCool" and none an empty string.
    auto lit = [](oto::GameObject* pSkin) {
        std::string names;
        for (oto::Transform* lamp : pSkin->transform()->children()) {
            if (lamp->gameObject()->activeSelf()) names += lamp->gameObject()->name();
        }
        return names;
    };
    oto::GameObject* first = skinWithTwoLamps();
    oto::GameObject* second = skinWithTwoLamps();
    oto::GameObject* third = skinWithTwoLamps();
    GameToolHandler::KeepAlternateLight(first);
    GameToolHandler::KeepAlternateLight(second);
    GameToolHandler::KeepAlternateLight(third);
    EXPECT_EQ(lit(first), "Warm");
    EXPECT_EQ(lit(second), "Cool");
    EXPECT_EQ(lit(third), "Warm");
}

// The camera is a child of a rig, so its local z is the push alone and starts at 0. A press moves
// it to -1 for the two outer-ear tools and leaves it at 0 for the swab; the release must bring it
// back.
TEST_F(ToolBaseTest, TheCameraPushesInWhileTheFingerIsDownOnTheOuterEarOnly) {
    BuildOuterEar();
    struct Case {
        ToolType type;
        float pushed;
    };
    for (const Case& c :
         {Case{ToolType::NeedlePimple, -1}, Case{ToolType::ClipThron, -1}, Case{ToolType::Swab, 0}}) {
        SCOPED_TRACE(std::string(ToolTypeName(c.type)));
        ProbeTool* tool = MakeProbe(c.type);
        tool->ProcessPress(true, Event({0, 0}));
        Step(35);
        EXPECT_NEAR(camera->transform()->localPosition().z, c.pushed, 1e-4f);
        tool->ProcessPress(false, Event({0, 0}));
        Step(35);
        EXPECT_NEAR(camera->transform()->localPosition().z, 0, 1e-4f);
        // The rounds share one camera, so the old tool is removed before the next one presses.
        tool->DestroyTool();
        Step();
    }
}

TEST_F(ToolBaseTest, ThePulseGateFollowsThePlatformAndThePatternsLength) {
    // A pattern of one tap that lets the tool play it again after 0.25 s.
    WriteResource(
        "_Vibration/Rumble_Spoon.json",
        R"({"Metadata": {"Duration": 0.25}, "Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient",
                      "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 1}]}}]})");
    struct Case {
        oto::RuntimePlatform platform;
        oto::HapticKind kind;  // what one pulse sends
        float gate;
        std::size_t pulsesInASecond;
    };
    // On Android every tool's pulse is the rigid impact, whatever its pattern file says.
    for (const Case& c : {Case{oto::RuntimePlatform::Android, oto::HapticKind::Preset, 0.2f, 5},
                          Case{oto::RuntimePlatform::IPhonePlayer, oto::HapticKind::Transient, 0.25f, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        oto::Application::SetPlatform(c.platform);
        // The platform is set before the tool exists, so the result does not depend on whether it
        // is read during Init or at the pulse.
        ProbeTool* tool = MakeProbe(ToolType::Spoon);
        std::vector<float> pulses;
        // Stands in for the device: it checks the kind of each pulse and notes the game time at
        // which it was sent.
        oto::Haptics::recordHook = [&](const oto::HapticCall& call) {
            EXPECT_EQ(call.kind, c.kind);
            if (c.kind == oto::HapticKind::Preset) {
                EXPECT_EQ(call.preset, oto::HapticPreset::RigidImpact);
            }
            pulses.push_back(oto::Time::time());
        };
        for (int i = 0; i < 60; ++i) {  // a second of work, a pulse asked for every frame
            tool->StartVibration();
            Step();
        }
        // The lambda refers to the pulse list and the case of this round, so it must go before
        // they do.
        oto::Haptics::recordHook = nullptr;
        EXPECT_GE(pulses.size(), c.pulsesInASecond - 1);
        EXPECT_LE(pulses.size(), c.pulsesInASecond);
        // The count alone would accept two pulses close together followed by a long pause, so each
        // gap is checked too. The small tolerance absorbs float rounding in the clock.
        for (std::size_t i = 1; i < pulses.size(); ++i) EXPECT_GE(pulses[i] - pulses[i - 1], c.gate - 1e-4f);
        tool->DestroyTool();
        Step();
    }
}

TEST_F(ToolBaseTest, TheMuteEventReappliesTheSoundEffectSwitch) {
    ProbeTool* tool = MakeProbe(ToolType::Spoon);
    oto::AudioSource* source = tool->SelfAudio.get();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->loop);
    struct Case {
        bool effectsOn;
        SoundLayer layer;
        bool flag;
    };
    // Whatever the event says, the switch decides.
    for (const Case& c : {Case{false, SoundLayer::Music, false}, Case{true, SoundLayer::Main, true},
                          Case{false, SoundLayer::All, false}, Case{true, SoundLayer::All, true}}) {
        // The switch has to be set before the event is sent, because the listener reads it at that
        // moment. In the first row the event carries false, yet the source must end up muted.
        GameData::SetEnableEffectMusic(c.effectsOn);
        NuvEvents::muteAudiEvent.Invoke(c.layer, c.flag);
        EXPECT_EQ(source->mute, !c.effectsOn);
    }
    // Neither a destroyed tool nor one that went with its scene stays on the hub.
    ProbeTool* other = MakeProbe(ToolType::Swab);
    // Two ways out are tried: the tool's own DestroyTool and a plain Destroy of its object, which
    // does not go through that method.
    tool->DestroyTool();
    oto::Destroy(other->gameObject());
    Step();
    GameData::SetEnableEffectMusic(false);
    // Nothing is compared afterwards. The call passes if no listener of the two destroyed tools
    // runs on freed objects.
    NuvEvents::muteAudiEvent.Invoke(SoundLayer::Main, true);
}

TEST_F(ToolBaseTest, TheTipListsUnfinishedObstaclesOfItsKindUntilTheyLeave) {
    auto* tipObject = oto::GameObject::Create("Tip");
    auto* tip = tipObject->AddComponent<GameToolCollider>();
    tip->TargetObstacle = ObstacleType::Solid;
    // The handler sits on the parent and the collider on a child, so the tip has to look up the
    // hierarchy from the collider it is given to find the obstacle.
    auto obstacle = [](const char* pName, ObstacleType pType, bool pDone) {
        auto* go = oto::GameObject::Create(pName);
        auto* handler = go->AddComponent<GameObstacleHandler>();
        handler->SelfType = pType;
        handler->SelfStatus = pDone ? ProcessStaus::Completed : ProcessStaus::Start;
        auto* child = oto::GameObject::Create(std::string(pName) + "Part");
        child->transform()->SetParent(go->transform());
        return std::pair{handler, child->AddComponent<oto::SphereCollider>()};
    };
    auto [lump, lumpCollider] = obstacle("Lump", ObstacleType::Solid, false);
    auto [smear, smearCollider] = obstacle("Smear", ObstacleType::SwabObs, false);
    auto [gone, goneCollider] = obstacle("Gone", ObstacleType::Solid, true);
    auto* plain = oto::GameObject::Create("Wall")->AddComponent<oto::SphereCollider>();

    // Only the first of these five calls may add an entry. The repeat is a duplicate, the smear is
    // of another type, the third obstacle is already completed and the wall has no handler at all.
    for (oto::Collider* c :
         {static_cast<oto::Collider*>(lumpCollider), static_cast<oto::Collider*>(lumpCollider),
          static_cast<oto::Collider*>(smearCollider), static_cast<oto::Collider*>(goneCollider),
          static_cast<oto::Collider*>(plain)}) {
        tip->OnTriggerEnter(c);
    }
    ASSERT_EQ(tip->CurObstacles.size(), 1u);
    EXPECT_EQ(tip->CurObstacles[0].get(), lump);

    lump->SelfStatus = ProcessStaus::Completed;  // finishing inside keeps it listed
    tip->OnTriggerExit(plain);
    EXPECT_EQ(tip->CurObstacles.size(), 1u);
    // Leaving removes the lump although it is completed by now, so the test for unfinished
    // obstacles applies on entering and not on leaving.
    tip->OnTriggerExit(lumpCollider);
    EXPECT_TRUE(tip->CurObstacles.empty());
}

}  // namespace
