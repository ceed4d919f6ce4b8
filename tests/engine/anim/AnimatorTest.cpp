// The animator: states posed at a time, transitions on parameters and exit times, clip events
// once per pass, the properties a clip can drive, and the frame it runs in.
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace oto {
namespace {

// Plays small controllers on a box with a lid and checks the pose, the state and the events after
// each advance. JSON becomes a controller, MakeBox puts it on an Animator, and a test then calls
// Play or sets a parameter and steps the world, or calls Update by hand. The first advance after a
// start at a given time poses without moving on, so n steps of 0.1 s cover (n - 1) * 0.1 s; many
// of the step counts below rest on this. The fixture's world holds the objects, while Time is
// global and is reset before each test.
constexpr float kStep = 0.1f;

// Keeps the events it receives, in order, as text. The tests put it on the animator's own object,
// and several can sit there side by side.
class EventLog : public Component, public AnimationEventReceiver {
  public:
    std::vector<std::string> calls;
    void OnAnimationEvent(const std::string& functionName, const std::string& stringParameter,
                          int intParameter) override {
        // Both parameters are written even if the clip left them out: an event "First" with only
        // the number -7 reads "First::-7".
        calls.push_back(functionName + ":" + stringParameter + ":" + std::to_string(intParameter));
    }
};

// The check does not stop the test, so a null still goes back to the caller. Parse leaves out
// broken parts and keeps the rest, so a slip in the JSON can also show up later as a state that is
// not there.
std::shared_ptr<AnimatorController> Controller(const char* json) {
    auto c = AnimatorController::Parse(nlohmann::json::parse(json), "test controller");
    EXPECT_NE(c, nullptr);
    return c;
}

// The lid opens over two seconds (y 0 to 4, turning 90 degrees about y); the spin loops.
constexpr const char* kLid = R"({
  "parameters": [ { "name": "CurStatus", "type": "Int" } ],
  "layers": [ { "name": "Base Layer", "defaultState": "idle", "states": [
    { "name": "idle" },
    { "name": "open", "clip": { "curves": [
        { "path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [2, 4]] },
        { "path": "Lid", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [2, 0, 90, 0]] } ] } },
    { "name": "spin", "clip": { "loop": true, "curves": [
        { "path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [1, 10]] } ] } } ] } ] })";

// `lid` is a plain pointer to an object in the world, and each call of MakeBox points it at the
// newest lid. Earlier boxes stay in the world and go on being stepped.
class AnimatorTest : public testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }

    // A box with a lid, animated by `controller`.
    Animator* MakeBox(const std::shared_ptr<AnimatorController>& controller) {
        GameObject* box = GameObject::Create("Box");
        lid = GameObject::Create("Lid");
        // The curves find the lid by the path "Lid" below the animator's object, so both the name
        // and the parent matter.
        lid->transform()->SetParent(box->transform(), false);
        auto* animator = box->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }
    [[nodiscard]] float LidY() const { return lid->transform()->localPosition().y; }

    World world;
    GameObject* lid = nullptr;
};

TEST_F(AnimatorTest, AStatePlayedAtANormalisedTimeShowsTheCurveThereAndMovesOnFromIt) {
    Animator* animator = MakeBox(Controller(kLid));
    // Normalised time counts clip lengths. "open" takes 2 s to reach 4, so 0.25 is 0.5 s and y is
    // 1. "spin" repeats, so 3.5 shows the same as 0.5, which is y 5.
    struct Case {
        const char* state;
        float normalizedTime;
        float y;
    };
    const Case cases[] = {
        {"open", 0, 0},        {"open", 0.25f, 1},    {"open", 0.5f, 2},
        {"open", 1, 4},        {"open", 1.5f, 4},  // a clip that does not loop holds its end
        {"spin", 0.25f, 2.5f}, {"spin", 1.25f, 2.5f}, {"spin", 3.5f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.normalizedTime));
        animator->Play(c.state, 0, c.normalizedTime);
        // Play by itself does not move the lid; the pose is applied when the animator advances in
        // this step.
        world.Step(kStep);
        EXPECT_FLOAT_EQ(LidY(), c.y);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state));
        // A state answers to its own name and to the layer's name, a dot and its name, but not to
        // the layer alone.
        EXPECT_TRUE(info.IsName(std::string("Base Layer.") + c.state));
        EXPECT_FALSE(info.IsName("Base Layer"));
        // The time is reported unwrapped, even for a loop: 3.5 stays 3.5, three whole passes and a
        // half.
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedTime);
    }
    animator->Play("open", 0, 0.5f);
    world.Step(kStep);
    // Half of the 90 degrees.
    EXPECT_NEAR(lid->transform()->localEulerAngles().y, 45, 1e-3f);
    // The frame after, the state has moved on by the frame's time over its length.
    world.Step(kStep);
    // 0.5 + 0.1 / 2 = 0.55, and so y is 4 * 0.55 = 2.2 below.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-5f);
    EXPECT_NEAR(LidY(), 2.2f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2);

    // Without a time, a state that plays goes on; speed scales the advance.
    animator->Play("open");
    animator->speed = 2;
    // Goes on from 0.55 by 0.1 * 2 / 2 = 0.1. Had Play started the state over, the time would be
    // near 0.
    world.Step(kStep);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.65f, 1e-5f);
    animator->Play("spin");
    // A different state does start at 0, and the state information shows it before any step.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

// The VIP panel: hidden, offered (1) and abandoned (100), by an integer.
constexpr const char* kPanel = R"({
  "parameters": [ { "name": "CurStatus", "type": "Int", "default": 0 } ],
  "layers": [ { "name": "Base Layer", "states": [
    { "name": "hidden", "clip": { "curves": [ { "path": "", "property": "localScale.x", "keys": [[0, 0]] } ] } },
    { "name": "shown", "clip": { "loop": true, "length": 1,
        "curves": [ { "path": "", "property": "localScale.x", "keys": [[0, 1]] } ] } },
    { "name": "abandon", "clip": { "curves": [ { "path": "", "property": "localScale.x", "keys": [[0, 0.5]] } ] } } ],
    "anyStateTransitions": [
      { "to": "hidden", "conditions": [ { "parameter": "CurStatus", "mode": "Equals", "threshold": 0 } ] },
      { "to": "shown", "duration": 0.2,
        "conditions": [ { "parameter": "CurStatus", "mode": "Equals", "threshold": 1 } ] },
      { "to": "abandon", "conditions": [ { "parameter": "CurStatus", "mode": "Greater", "threshold": 50 } ] } ] } ] })";

TEST_F(AnimatorTest, TransitionsFollowAnIntegerAndCrossFadeOverTheirDuration) {
    // The curves have an empty path, so they drive the box itself; the lid plays no part here.
    Animator* panel = MakeBox(Controller(kPanel));
    auto scale = [&] { return panel->transform()->localScale().x; };
    // No default state is named, so the first one, "hidden", is entered.
    world.Step(kStep);
    EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("hidden"));
    EXPECT_FLOAT_EQ(scale(), 0);

    panel->SetInteger("CurStatus", 1);
    EXPECT_EQ(panel->GetInteger("CurStatus"), 1);
    world.Step(kStep);  // the transition starts: still all "hidden"
    EXPECT_TRUE(panel->IsInTransition(0));
    EXPECT_TRUE(panel->GetNextAnimatorStateInfo(0).IsName("shown"));
    // The step that starts a fade has a weight of 0 for the new state. The next adds 0.1 / 0.2, so
    // the scale is halfway from 0 to 1, and the third completes it.
    EXPECT_FLOAT_EQ(scale(), 0);
    world.Step(kStep);  // halfway through 0.2 s
    EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("hidden"));
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    world.Step(kStep);
    EXPECT_FALSE(panel->IsInTransition(0));
    EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("shown"));
    EXPECT_FLOAT_EQ(scale(), 1);
    // The condition still holds, but the state it leads to is not started over.
    const float before = panel->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Five steps of a 1 s clip add 0.5. A state entered again on each frame would not get that
    // far.
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    EXPECT_NEAR(panel->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.5f, 1e-4f);

    struct Case {
        int status;
        const char* state;
        float scale;
    };
    // These two transitions have no duration, so one step is enough to arrive. 100 and 60 are both
    // above the threshold of 50, and "hidden" in between makes the last case a real change of
    // state.
    for (const Case c : {Case{100, "abandon", 0.5f}, Case{0, "hidden", 0}, Case{60, "abandon", 0.5f}}) {
        panel->SetInteger("CurStatus", c.status);
        world.Step(kStep);
        EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.status;
        EXPECT_FLOAT_EQ(scale(), c.scale) << c.status;
    }

    // A cross-fade by hand runs like a transition of that length.
    panel->CrossFadeInFixedTime("shown", 0.2f);
    world.Step(kStep);
    EXPECT_TRUE(panel->IsInTransition(0));
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    world.Step(kStep);
    EXPECT_FLOAT_EQ(scale(), 0.75f);
    world.Step(kStep);
    EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("shown"));
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(AnimatorTest, ExitTimesAndTriggersLeadOnOnce) {
    // The tip message plays, then ends on its own; a trigger makes the bug hop once.
    auto controller = Controller(R"({
      "parameters": [ { "name": "Hop", "type": "Trigger" } ],
      "layers": [ { "states": [
        { "name": "play", "clip": { "length": 1 },
          "transitions": [ { "to": "end", "hasExitTime": true, "exitTime": 1 } ] },
        { "name": "end", "clip": { "length": 1, "loop": true },
          "transitions": [ { "to": "hop", "conditions": [ { "parameter": "Hop", "mode": "If" } ] } ] },
        { "name": "hop", "clip": { "length": 0.5 },
          "transitions": [ { "to": "end", "hasExitTime": true } ] } ] } ] })");
    Animator* animator = MakeBox(controller);
    // Nine steps are 0.8 s of play, short of the exit at 1. The two that follow bring it to 1.0.
    for (int i = 0; i < 9; ++i) world.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("play"));
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("end"));

    animator->SetTrigger("Hop");
    // The transition to "hop" has no duration, so it is complete within this step.
    world.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hop"));
    // "hop" lasts 0.5 s, five steps; the sixth leaves room for rounding at the exit. It names no
    // exit time and still leaves once its clip has played.
    for (int i = 0; i < 6; ++i) world.Step(kStep);
    // Back at the end, and the trigger was used up by the hop.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("end"));
    // A trigger that was still set would lead into "hop" again from here.
    for (int i = 0; i < 10; ++i) world.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("end"));
    // A trigger reset before the advance does nothing.
    animator->SetTrigger("Hop");
    animator->ResetTrigger("Hop");
    world.Step(kStep);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("end"));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassEvenWhenAFrameJumpsOverThem) {
    // `steps` are handed to Update one by one, and `calls` is the total number of events expected
    // after the last of them.
    struct Case {
        const char* label;
        bool loop;
        float eventTime;
        std::vector<float> steps;  // the first advance after Play poses without moving on
        int calls;
    };
    // Round brackets make 32 elements of 0.1; braces would make a list of two numbers. The first
    // only poses, so 31 steps cover 3.1 s and pass the event at 0.5, 1.5 and 2.5.
    const std::vector<float> thirtyOneSteps(32, kStep);
    const Case cases[] = {
        {"looping, small steps over three passes", true, 0.5f, thirtyOneSteps, 3},
        {"looping, one long frame over three passes", true, 0.5f, {0, 2.6f}, 3},
        {"not looping, one long frame", false, 0.5f, {0, 2.6f}, 1},
        {"looping, event at the start", true, 0, {0, 1.0f, 1.0f, 0.5f}, 3},
        {"not looping, event at the end", false, 1, {0, 0.6f, 0.6f, 5}, 1},
        {"looping, event at the end", true, 1, {0, 2.5f}, 2},
        {"not reached yet", true, 0.5f, {0, 0.4f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto clip = std::make_shared<AnimationClip>();
        clip->loop = c.loop;
        // There are no curves to take a length from, so it is set by hand. With length 1, an event
        // at 0 fires at 0, 1 and 2 within 2.5 s, one at the end of a loop at 1 and 2, and one at
        // the end of a clip that does not loop just once, however long the clip is then held.
        clip->SetLength(1);
        // In order: the time, the function name, the text and the number.
        clip->AddEvent({c.eventTime, "OnAnimEvents", "tick", 3});
        auto controller = std::make_shared<AnimatorController>();
        controller->layers.push_back({});
        controller->layers[0].states.push_back({});
        controller->layers[0].states[0].name = "go";
        controller->layers[0].states[0].clip = clip;
        Animator* animator = MakeBox(controller);
        auto* log = animator->gameObject()->AddComponent<EventLog>();
        // Update is called directly below and still advances the animator, although it is switched
        // off.
        animator->SetEnabled(false);  // advanced by hand only
        animator->Play("go", 0, 0);
        for (float dt : c.steps) animator->Update(dt);
        EXPECT_EQ(static_cast<int>(log->calls.size()), c.calls);
        for (const std::string& call : log->calls) EXPECT_EQ(call, "OnAnimEvents:tick:3");
    }
}

TEST_F(AnimatorTest, EventsReachEveryReceiverInTimeOrderAndAMissingOneIsLoggedOnce) {
    auto controller = Controller(R"({ "layers": [ { "states": [ { "name": "play", "clip": {
        "length": 1, "loop": true,
        "events": [ { "time": 0.6, "functionName": "Second", "stringParameter": "b" },
                    { "time": 0.2, "functionName": "First", "intParameter": -7 } ] } } ] } ] })");
    Animator* animator = MakeBox(controller);
    {
        LogCapture capture;
        // 24 steps of movement make 2.4 s: "First" passes at 0.2, 1.2 and 2.2, "Second" at 0.6 and
        // 1.6. Five events without a receiver, but one message for each name.
        for (int i = 0; i < 25; ++i) world.Step(kStep);
        EXPECT_EQ(capture.Count("has no receiver"), 2);  // once for each name, not every pass
    }
    auto* a = animator->gameObject()->AddComponent<EventLog>();
    auto* b = animator->gameObject()->AddComponent<EventLog>();
    // Starts the pass again from 0, so what the receivers hear does not depend on where the first
    // part stopped.
    animator->Play("play", 0, 0);
    // Reaches 0.7 s, past both events and short of the next "First" at 1.2. The clip lists 0.6
    // before 0.2, so the expected order also shows that events go by time.
    for (int i = 0; i < 8; ++i) world.Step(kStep);
    const std::vector<std::string> expected = {"First::-7", "Second:b:0"};
    EXPECT_EQ(a->calls, expected);
    EXPECT_EQ(b->calls, expected);
    // A receiver may destroy the object: the rest of the frame's events are dropped safely.
    a->calls.clear();
    struct Destroyer : Component, AnimationEventReceiver {
        void OnAnimationEvent(const std::string&, const std::string&, int) override {
            // Destroys the box at once, while its animator is still in the middle of Update and
            // handing out events.
            World::Current().DestroyImmediate(gameObject());
        }
    };
    animator->gameObject()->AddComponent<Destroyer>();
    animator->Play("play", 0, 0);
    animator->Update(0);
    // Covers two passes, so more events are due after the one that destroys the box. From here on
    // `animator`, `a` and `b` point at destroyed components and must not be used; the check asks
    // the world instead.
    animator->Update(2.0f);
    EXPECT_EQ(world.Find("Box"), nullptr);
}

TEST_F(AnimatorTest, ClipsDriveBlendShapesActiveFlagsAndTheRenderersOwnMaterial) {
    auto controller = Controller(R"({ "layers": [ { "states": [ { "name": "burst", "clip": { "curves": [
        { "path": "Pimple", "property": "blendShape.Swell", "keys": [[0, 100], [1, 0]] },
        { "path": "Spark", "property": "active", "keys": [[0, 0], [0.5, 1]] },
        { "path": "Pimple", "property": "material._Color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 1]] } ] } } ] } ] })");
    GameObject* root = GameObject::Create("Group");
    GameObject* pimple = GameObject::Create("Pimple");
    pimple->transform()->SetParent(root->transform(), false);
    GameObject* spark = GameObject::Create("Spark");
    spark->transform()->SetParent(root->transform(), false);
    auto mesh = MeshPrimitives::Quad();
    // One offset for each vertex, 2 towards -z at full weight. The empty last list means no change
    // to the normals.
    mesh->blendShapes.push_back(
        {"Swell", std::vector<Vector3>(mesh->vertices.size(), Vector3(0, 0, -2)), {}});
    auto* smr = pimple->AddComponent<SkinnedMeshRenderer>();
    smr->SetSharedMesh(mesh);
    // Kept in a variable of its own so that it can be compared once the clip has driven the
    // colour.
    auto shared = std::make_shared<Material>();
    smr->SetSharedMaterial(shared);
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);

    struct Case {
        float time;
        float weight;
        bool sparkActive;
        float green;
    };
    // The last key is at 1 s, so normalised time equals seconds. At 0.25 the weight is 75 and
    // green is 0.75; the spark is still off, though a straight line between its keys would be at
    // 0.5. Going back to 0 at the end checks that the flag is also switched off again.
    for (const Case c :
         {Case{0.25f, 75, false, 0.75f}, Case{0.75f, 25, true, 0.25f}, Case{0, 100, false, 1}}) {
        animator->Play("burst", 0, c.time);
        world.Step(kStep);
        EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(0), c.weight) << c.time;
        // Weight 75 moves the vertex by 2 * 75 / 100 = 1.5.
        EXPECT_FLOAT_EQ(smr->RenderMesh()->vertices[0].z, mesh->vertices[0].z - 2 * c.weight / 100) << c.time;
        EXPECT_EQ(spark->activeSelf(), c.sparkActive) << c.time;
        EXPECT_FLOAT_EQ(smr->sharedMaterial()->color.g, c.green) << c.time;
    }
    EXPECT_NE(smr->sharedMaterial(), shared) << "the colour went to the renderer's own copy";
    // Other renderers that use the shared material would otherwise change colour with this one.
    EXPECT_EQ(shared->color, Color::white);
}

TEST_F(AnimatorTest, WhatTheStateDoesNotAnimateGoesBackToItsValueBeforeTheAnimator) {
    Animator* animator = MakeBox(Controller(kLid));
    // Set after the controller but before the first step: these are the values the animator has to
    // give back, 3 and 30 degrees.
    lid->transform()->SetLocalPosition({0, 3, 0});
    lid->transform()->SetLocalEulerAngles({0, 30, 0});
    world.Step(kStep);  // "idle" animates nothing itself
    EXPECT_FLOAT_EQ(LidY(), 3);
    animator->Play("open", 0, 0.5f);
    world.Step(kStep);
    EXPECT_FLOAT_EQ(LidY(), 2);
    // "idle" has no clip. Without the return to the earlier value, the lid would stay at 2, where
    // "open" left it.
    animator->Play("idle");
    world.Step(kStep);
    EXPECT_FLOAT_EQ(LidY(), 3);
    EXPECT_NEAR(lid->transform()->localEulerAngles().y, 30, 1e-3f);
}

TEST_F(AnimatorTest, DisablingPutsStatesAndParametersBackUnlessAskedToKeepThem) {
    // The second round makes another box in the same world; the one from the first round stays
    // there, switched off.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Animator* panel = MakeBox(Controller(kPanel));
        panel->keepAnimatorStateOnDisable = keep;
        panel->SetInteger("CurStatus", 100);
        world.Step(kStep);
        ASSERT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("abandon"));
        panel->gameObject()->SetActive(false);
        world.Step(kStep);
        panel->gameObject()->SetActive(true);
        // Read straight after the object comes back, with no step between, so no transition has
        // had a chance to run. Without keeping, the parameter returns to its default of 0 and the
        // state to "hidden".
        EXPECT_EQ(panel->GetInteger("CurStatus"), keep ? 100 : 0);
        EXPECT_EQ(panel->GetCurrentAnimatorStateInfo(0).IsName("abandon"), keep);
        // An animator that is off does not advance.
        panel->SetEnabled(false);
        // Read after the animator is switched off, so only the step that follows could change it.
        const float t = panel->GetCurrentAnimatorStateInfo(0).normalizedTime;
        world.Step(kStep);
        EXPECT_FLOAT_EQ(panel->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    }
}

TEST_F(AnimatorTest, AnimatorsAdvanceAfterUpdateAndBeforeLateUpdate) {
    // The start values of -1 are neither of the expected heights, so a callback that did not run
    // would show.
    struct Probe : Component {
        Animator* animator = nullptr;
        GameObject* lid = nullptr;
        float seenInUpdate = -1, seenInLate = -1;
        void Update() override {
            // Play leaves the lid where it is, so the next line still reads 0. By LateUpdate the
            // animator has posed it at 4 * 0.5 = 2.
            animator->Play("open", 0, 0.5f);
            seenInUpdate = lid->transform()->localPosition().y;
        }
        void LateUpdate() override { seenInLate = lid->transform()->localPosition().y; }
    };
    Animator* animator = MakeBox(Controller(kLid));
    auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
    // Both pointers must be set before the world steps, since Update uses them unchecked.
    probe->animator = animator;
    probe->lid = lid;
    world.Step(kStep);
    EXPECT_FLOAT_EQ(probe->seenInUpdate, 0);
    EXPECT_FLOAT_EQ(probe->seenInLate, 2);
    // Unscaled animators keep moving while game time stands still.
    Time::SetTimeScale(0);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The probe would call Play at 0.5 on each frame and hide the advance to 0.5 + 0.1 / 2 = 0.55.
    probe->SetEnabled(false);
    world.Step(kStep);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-5f);
    // The scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, MisuseIsLoggedAndChangesNothing) {
    Animator* animator = MakeBox(Controller(kPanel));
    LogCapture log;
    // Reads are logged as well as writes: "Missing" is written and read, which makes two messages,
    // and CurStatus is used twice as a Bool though it is an Int. The reads give 0 and false.
    animator->SetInteger("Missing", 3);
    animator->SetBool("CurStatus", true);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_FALSE(animator->GetBool("CurStatus"));
    animator->Play("nowhere");
    // The state exists but layer 4 does not; it gets the same message as the unknown state above.
    animator->Play("shown", 4);
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_EQ(log.Count("is not of the type"), 2);
    EXPECT_EQ(log.Count("could not be found"), 2);
    EXPECT_EQ(animator->GetInteger("CurStatus"), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hidden"));
    // Asking about a layer that is not there gives an empty state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(3).name.empty());

    // No controller: nothing moves and nothing breaks.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->Play("x");
    world.Step(kStep);
    EXPECT_EQ(bare->layerCount(), 0);
    EXPECT_FALSE(bare->IsInTransition(0));
}

}  // namespace
}  // namespace oto
