// The shared per-frame hook: which world runs the step, in which phase, and when a world that
// goes away is reported.
#include "engine/core/FrameHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace oto {
namespace {

TEST(FrameHookTest, TheStepRunsOncePerFrameInItsPhase) {
    Time::Reset();
    std::string log;
    // Made before any world exists, and declared first so that it also outlives the world. Ensure
    // finds the current world later.
    detail::FrameHook hook(FramePhase::Tweens, [&] { log += "step "; });
    World world;
    world.AddSystem(FramePhase::Render, [&] { log += "render "; });
    world.AddSystem(FramePhase::Input, [&] { log += "input "; });
    ASSERT_TRUE(hook.Ensure());
    // Repeating the call must not hook a second time, or "step" would appear twice in the log.
    ASSERT_TRUE(hook.Ensure());
    EXPECT_EQ(hook.world(), &world);
    world.Step(0.1f);
    EXPECT_EQ(log, "input step render ") << "hooked once, between input and rendering";
    hook.Detach(world);
    log.clear();
    world.Step(0.1f);
    EXPECT_EQ(log, "input render ");
    Time::Reset();
}

TEST(FrameHookTest, AttachMovesTheHookAndOnlyAWorldThatGoesAwayIsReported) {
    Time::Reset();
    int steps = 0;
    int gone = 0;
    // The second callback counts worlds that are destroyed while the hook is attached to them.
    detail::FrameHook hook(
        FramePhase::AfterDestroy, [&] { ++steps; }, [&] { ++gone; });
    // Held by pointer so that the test can end each world at a chosen moment.
    auto first = std::make_unique<World>();  // the current one
    auto second = std::make_unique<World>();
    hook.Attach(*second);
    first->Step(0.1f);
    second->Step(0.1f);
    EXPECT_EQ(steps, 1) << "hooked into the world it was given, not the current one";

    hook.Attach(*first);
    second->Step(0.1f);
    first->Step(0.1f);
    EXPECT_EQ(steps, 2) << "moving unhooks from the old world";
    hook.Detach(*second);
    EXPECT_EQ(hook.world(), first.get()) << "detaching from another world changes nothing";
    hook.Detach(*first);
    first->Step(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(gone, 0) << "neither a move nor a Detach reports a world gone";

    // The hook is on no world at this point. Ensure picks first, which is still current, so
    // destroying first is what gets reported.
    ASSERT_TRUE(hook.Ensure());
    first.reset();
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(hook.world(), nullptr);
    // The second world is still alive, but the end of the first does not make it current. It has
    // to be attached by name.
    EXPECT_FALSE(hook.Ensure()) << "no world is current any more";
    hook.Attach(*second);
    second->Step(0.1f);
    EXPECT_EQ(steps, 3) << "a later world gets its own hook";
    second.reset();
    EXPECT_EQ(gone, 2);
    Time::Reset();
}

}  // namespace
}  // namespace oto
