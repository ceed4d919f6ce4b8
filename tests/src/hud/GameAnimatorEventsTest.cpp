// Animation events reach the HUD's listener by the function name the clips use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "src/hud/GameAnimatorEvents.h"
#include "tests/src/hud/HudFixture.h"

namespace {

class GameAnimatorEventsTest : public HudFixture {};

// The event travels from the clip through the animator to the component on the same object, which
// hands the string parameter to the callback. The event in the middle names another function and
// must not arrive.
TEST_F(GameAnimatorEventsTest, ClipEventsNamedOnAnimEventsReachTheCallback) {
    WriteResource("T/Events.controller.json", R"({"layers": [{"name": "Base Layer", "states": [
        {"name": "play", "clip": {"length": 1, "events": [
            {"time": 0.1, "functionName": "OnAnimEvents", "stringParameter": "Hit"},
            {"time": 0.2, "functionName": "SomethingElse", "stringParameter": "Miss"},
            {"time": 0.3, "functionName": "OnAnimEvents", "stringParameter": "End"}]}}]}]})");
    WriteResource("T/Animated.prefab.json", R"({"name": "Animated", "components": [
        {"type": "Animator", "controller": "T/Events"}, {"type": "GameAnimatorEvents"}]})");
    oto::GameObject* go = oto::Instantiate(oto::Prefab::Load("T/Animated"));
    ASSERT_NE(go, nullptr);
    auto* events = go->GetComponent<GameAnimatorEvents>();
    ASSERT_NE(events, nullptr);
    std::vector<std::string> keys;
    events->OnAnimEventAc = [&keys](const std::string& k) { keys.push_back(k); };
    // Half a second passes all three events but not the end of the one-second clip, so none of
    // them can fire a second time.
    Step(30);
    EXPECT_EQ(keys, (std::vector<std::string>{"Hit", "End"}));

    // Without a callback an event is dropped quietly.
    events->OnAnimEventAc = nullptr;
    // Called directly, without the animator; the listener has to test for an empty callback before
    // it uses it.
    events->OnAnimEvents("Hit");
}

}  // namespace
