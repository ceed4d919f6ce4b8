// Controllers and clips as files: loading by path, templates that name them, and broken input.
#include "engine/render/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/RegisterRenderComponents.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace oto {
namespace {

// Feeds controllers and clips to the loader as files, as inline JSON and as curves built in code,
// then checks both the parsed data and how it plays. Text goes from the temporary folder or a
// string through Load or Parse into an AnimatorController; an Animator in the fixture's world then
// plays it as the world is stepped. Messages are caught by a LogCapture, which has to exist before
// the call it watches. Writing a resource drops the cached assets, so files are written before
// pointers from two loads are compared.
class AnimatorControllerTest : public testing::Test {
  protected:
    // Time is shared by the whole process, so each test starts it afresh. The registration comes
    // before BuildObjects is asked for an "Animator" by its type name.
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
    }
    // Declared before the world and so destroyed after it: the resource root still points at the
    // temporary folder while the objects go away.
    test::TempResources resources;
    World world;
};

TEST_F(AnimatorControllerTest, ATemplateNamesItsControllerWhoseStatesNameTheirClips) {
    // A key is its time followed by the values, so [1, 0, 100, 0] puts y at 100 after one second.
    resources.Write("Anim/tip_play.anim.json", R"({ "curves": [
        { "path": "Text", "property": "localPosition", "keys": [[0, 0, 0, 0], [1, 0, 100, 0]] } ] })");
    resources.Write("Anim/Tip.controller.json", R"({ "layers": [ { "states": [
        { "name": "play", "clip": "Anim/tip_play", "speed": 2,
          "transitions": [ { "to": "end", "hasExitTime": true } ] },
        { "name": "end" } ] } ] })");
    // Paths leave out the ".controller.json" and ".anim.json" endings; the kind of asset asked for
    // picks the file.
    auto controller = AnimatorController::Load("Anim/Tip");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(AnimatorController::Load("Anim/Tip"), controller) << "cached";
    EXPECT_EQ(controller->name, "Tip");
    ASSERT_EQ(controller->layers.size(), 1u);
    ASSERT_NE(controller->layers[0].states[0].clip, nullptr);
    // Comparing pointers shows that the state holds the same shared clip that a load by path
    // returns, not a second copy.
    EXPECT_EQ(controller->layers[0].states[0].clip, AnimationClip::Load("Anim/tip_play"));
    EXPECT_EQ(controller->layers[0].states[0].clip->name, "tip_play");
    EXPECT_EQ(AnimatorController::Load("Anim/Missing"), nullptr);

    const auto nodes = nlohmann::json::parse(R"([ { "name": "NuvTipMessage",
        "components": [ { "type": "Animator", "controller": "Anim/Tip", "speed": 0.5 } ],
        "children": [ { "name": "Text" } ] } ])");
    // Captured from before the build, so a template field that the Animator does not know would be
    // counted below.
    LogCapture log;
    const auto built = BuildObjects(nodes, "test");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(log.Count("has no field"), 0);
    auto* animator = built[0]->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
    // Speed 2 on the state, 0.5 on the animator: the clip plays in real time.
    world.Step(0.25f);
    // The first step only poses the start. This one advances 0.25 * 2 * 0.5 = 0.25 s, which puts y
    // at 100 * 0.25 = 25.
    world.Step(0.25f);
    EXPECT_NEAR(built[0]->transform()->Find("Text")->localPosition().y, 25, 1e-3f);
    // Four more steps take the clip from 0.25 s to its end at 1 s, with one step to spare for the
    // exit to "end".
    for (int i = 0; i < 4; ++i) world.Step(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("end"));
}

TEST_F(AnimatorControllerTest, BrokenPartsAreLoggedAndLeftOutAndTheRestStillWorks) {
    struct Case {
        const char* label;
        const char* json;
        const char* logged;
        int states;       // in layer 0, -1 when no controller comes back at all
        int transitions;  // of state 0
    };
    // A bad condition costs the whole transition, so state "a" is left with 0 of them and not with
    // one that has lost its condition. In the case of the state given twice, "b" goes too because
    // its speed is text, which leaves 1 state.
    const Case cases[] = {
        {"not an object", R"([1, 2])", "is not a JSON object", -1, 0},
        {"no layers", R"({})", "no list of layers", 0, 0},
        {"unknown destination", R"({"layers": [{"states": [{"name": "a",
            "transitions": [{"to": "b", "hasExitTime": true}]}]}]})",
         "is not a state of the layer", 1, 0},
        {"unknown parameter", R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a",
            "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]}]}]})",
         "unknown parameter", 1, 0},
        {"a mode that does not fit", R"({"parameters": [{"name": "On", "type": "Bool"}],
            "layers": [{"states": [{"name": "a", "transitions": [{"to": "a",
            "conditions": [{"parameter": "On", "mode": "Equals", "threshold": 1}]}]}]}]})",
         "does not fit", 1, 0},
        {"nothing to wait for", R"({"layers": [{"states": [{"name": "a", "transitions": [{"to": "a"}]}]}]})",
         "neither conditions nor an exit time", 1, 0},
        {"a state given twice", R"({"layers": [{"states": [{"name": "a"}, {"name": "a"},
            {"name": "b", "speed": "fast"}]}]})",
         "given twice", 1, 0},
        {"an unknown parameter type", R"({"parameters": [{"name": "X", "type": "Vector"}],
            "layers": [{"states": [{"name": "a"}]}]})",
         "unknown type", 1, 0},
        {"an unknown default state", R"({"layers": [{"defaultState": "zz", "states": [{"name": "a"}]}]})",
         "default state zz", 1, 0},
        {"a clip with a bad curve", R"({"layers": [{"states": [{"name": "a", "clip": {"curves": [
            {"path": "", "property": "localPosition", "keys": [[0, 1]]},
            {"path": "", "property": "colour", "keys": [[0, 1]]},
            {"path": "", "property": "localScale.x", "keys": [[0, 1], [1, "big"]]},
            {"path": "", "property": "localScale.y", "keys": [[0, 1], [1, 2]]}],
            "events": [{"time": -1, "functionName": "X"}, {"time": 1}]}}]}]})",
         "takes 3 value(s) per key", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        const auto controller = AnimatorController::Parse(nlohmann::json::parse(c.json), "broken");
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().back());
        if (c.states < 0) {
            EXPECT_EQ(controller, nullptr);
            continue;
        }
        ASSERT_NE(controller, nullptr);
        // A controller may come back without layers, as for "{}", so layer 0 is looked at only if
        // it is there.
        const int states =
            controller->layers.empty() ? 0 : static_cast<int>(controller->layers[0].states.size());
        EXPECT_EQ(states, c.states);
        if (states > 0) {
            EXPECT_EQ(static_cast<int>(controller->layers[0].states[0].transitions.size()), c.transitions);
            // Whatever is left plays without trouble.
            auto* animator = GameObject::Create("A")->AddComponent<Animator>();
            // Animators from earlier cases stay in the same world and are stepped along with this
            // one.
            animator->SetRuntimeAnimatorController(controller);
            world.Step(0.1f);
            // Also holds for the unknown default state "zz": the first state is used in its place.
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("a"));
        }
    }
    // The clip kept its one good curve and dropped both events.
    const auto clip =
        AnimatorController::Parse(nlohmann::json::parse(cases[9].json), "again")->layers[0].states[0].clip;
    // Index 9 is the case with the bad curves, so a case added above it would shift what is
    // checked here. Its first curve has one value where a position takes three, the second names
    // an unknown property and the third has text for a number.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bindings().size(), 1u);
    // One event has a negative time, the other no function name.
    EXPECT_TRUE(clip->events().empty());

    // Files that do not parse give null.
    resources.Write("Anim/Bad.controller.json", "{ not json");
    resources.Write("Anim/bad.anim.json", "[");
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("Anim/Bad"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Anim/bad"), nullptr);
    EXPECT_EQ(log.Count("does not parse"), 2);
}

TEST_F(AnimatorControllerTest, CurvesInterpolateAsTheyAreTold) {
    struct Case {
        CurveInterpolation mode;
        float at;
        float value;
    };
    // Keys 0 -> 0, 1 -> 10, 2 -> 10.
    const Case cases[] = {
        {CurveInterpolation::Linear, -1, 0},      {CurveInterpolation::Linear, 0.25f, 2.5f},
        {CurveInterpolation::Linear, 1.5f, 10},   {CurveInterpolation::Linear, 3, 10},
        {CurveInterpolation::Constant, 0.99f, 0}, {CurveInterpolation::Constant, 1, 10},
        {CurveInterpolation::Smooth, 0, 0},       {CurveInterpolation::Smooth, 1, 10},
    };
    for (const Case& c : cases) {
        // Linear at 0.25 gives 10 * 0.25 = 2.5. Times outside the keys hold the nearest end, so -1
        // gives 0 and 3 gives 10. Constant keeps the earlier key's value up to the next key: 0 at
        // 0.99, 10 at exactly 1.
        const AnimationCurve curve({{0, 0}, {1, 10}, {2, 10}}, c.mode);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.value) << static_cast<int>(c.mode) << " at " << c.at;
    }
    // Smooth eases out of the first key: slower than linear early on, and never past the keys.
    const AnimationCurve smooth({{0, 0}, {1, 10}, {2, 10}}, CurveInterpolation::Smooth);
    // Linear would give 1.0 here.
    EXPECT_LT(smooth.Evaluate(0.1f), 1.0f);
    // The level stretch from 1 to 2 is where an overshoot past 10 would show. The small margin
    // allows for rounding.
    for (float t = 0; t <= 2; t += 0.05f) {
        EXPECT_GE(smooth.Evaluate(t), -1e-4f);
        EXPECT_LE(smooth.Evaluate(t), 10.0f + 1e-4f);
    }
}

}  // namespace
}  // namespace oto
