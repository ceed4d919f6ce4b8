// The simulated Java runtime: classes by name, errors instead of exceptions, timed work on its
// own Java thread in a fixed order, UI-thread work, and listener calls that reach the game only
// through the main loop.
#include "engine/device/SimJavaRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// Gives each test a fresh runtime with seed 7 and a small class, com.example.Counter, built from
// lambdas: a factory, an instance method and a static one. The other classes the tests use, such
// as ArrayList and the player class, are not registered here, so they must come with the runtime.
class SimJavaRuntimeTest : public testing::Test {
protected:
    void SetUp() override {
        // The main loop and the clock are static state shared by the whole process, so both are
        // reset before the runtime exists; otherwise work or time left by an earlier test would
        // carry over.
        MainLoop::Clear();
        Time::Reset();
        runtime = std::make_shared<SimJavaRuntime>(7);
        runtime->RegisterClass("com.example.Counter", [](const JavaArgs& args) -> JavaResult {
            auto counter = std::make_shared<SimJavaObject>("com.example.Counter");
            // The count lives on the heap because the factory has returned by the time "add" is
            // called. Each NewObject makes its own, so two counters never share a value.
            auto value = std::make_shared<std::int64_t>(sim::Int(args, 0));
            counter->DefineMethod("add", [value](const JavaArgs& a) -> JavaResult {
                *value += sim::Int(a, 0);
                return {*value, {}};
            });
            return {JavaObjectPtr(counter), {}};
        });
        runtime->RegisterStaticMethod("com.example.Counter", "twice",
                                      [](const JavaArgs& a) -> JavaResult { return {sim::Int(a, 0) * 2, {}}; });
    }
    void TearDown() override {
        // The runtime goes first, so that clearing the main loop afterwards also drops anything
        // posted up to that point.
        runtime.reset();
        MainLoop::Clear();
    }
    std::shared_ptr<SimJavaRuntime> runtime;
};

TEST_F(SimJavaRuntimeTest, ClassesMethodsAndStaticsByName) {
    JavaResult made = runtime->NewObject("com.example.Counter", {std::int32_t{40}});
    ASSERT_TRUE(made) << made.error;
    // The factory stored 40 and "add" returns the new total, 40 + 2 = 42.
    EXPECT_EQ(runtime->Call(made.object(), "add", {std::int32_t{2}}).integer(), 42);
    EXPECT_EQ(runtime->CallStatic("com.example.Counter", "twice", {std::int32_t{21}}).integer(), 42);
    EXPECT_EQ(made.object()->className(), "com.example.Counter");
    // Only the part up to the @ is compared; what follows it is not fixed by this test.
    EXPECT_NE(runtime->ToString(made.object()).find("com.example.Counter@"), std::string::npos);

    JavaResult activity = runtime->GetStatic(kJavaPlayerClass, "currentActivity");
    ASSERT_TRUE(activity);
    auto simActivity = std::dynamic_pointer_cast<SimJavaObject>(activity.object());
    ASSERT_NE(simActivity, nullptr);
    EXPECT_TRUE(simActivity->InstanceOf("android.app.Activity"));

    JavaResult list = runtime->NewObject("java.util.ArrayList", {});
    runtime->Call(list.object(), "add", {std::string("first")});
    EXPECT_EQ(runtime->Call(list.object(), "size", {}).integer(), 1);
    EXPECT_EQ(runtime->Call(list.object(), "get", {std::int32_t{0}}).text(), "first");
}

TEST_F(SimJavaRuntimeTest, FailuresComeBackAsJavaErrors) {
    struct Case {
        JavaResult result;
        std::string expected;
    };
    JavaResult counter = runtime->NewObject("com.example.Counter", {});
    JavaResult list = runtime->NewObject("java.util.ArrayList", {});
    // The calls all run while this table is being built, so the loop below only inspects finished
    // results.
    const std::vector<Case> cases = {
        {runtime->NewObject("com.example.Missing", {}), "java.lang.ClassNotFoundException"},
        {runtime->Call(counter.object(), "nope", {}), "java.lang.NoSuchMethodError"},
        {runtime->Call(nullptr, "add", {}), "java.lang.NullPointerException"},
        {runtime->CallStatic("com.example.Counter", "thrice", {}), "java.lang.NoSuchMethodError"},
        {runtime->GetStatic("com.example.Counter", "MAX"), "java.lang.NoSuchFieldError"},
        {runtime->Call(list.object(), "get", {std::int32_t{3}}), "java.lang.IndexOutOfBoundsException"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.ok());
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test: the exception class is fixed, the message after it is free.
        EXPECT_EQ(c.result.error.rfind(c.expected, 0), 0u) << c.result.error;
        EXPECT_TRUE(std::holds_alternative<JavaNull>(c.result.value));
    }
}

TEST_F(SimJavaRuntimeTest, TimedWorkRunsOnTheJavaThreadInDueOrderWhenItsTimeComes) {
    std::vector<std::string> order;
    std::vector<bool> onJava;
    const auto mainThread = std::this_thread::get_id();
    // The text is captured by value because the returned closure runs long after this call has
    // ended; the vectors are captured by reference and must outlive the steps.
    auto note = [&](const std::string& what) {
        return [&, what] {
            order.push_back(what);
            onJava.push_back(std::this_thread::get_id() != mainThread && runtime->OnJavaThread());
        };
    };
    // Queued first but due last, so the expected order can only come from due times. The two
    // entries at 0.5 s tie and must keep the order they were queued in.
    runtime->After(1.0, note("late"));
    runtime->After(0.5, note("early-a"));
    runtime->After(0.5, note("early-b"));
    // Due at 0.7 s, inside the last step from 0.5 to 1.0 s, so without the Cancel it would show up
    // before "late".
    const std::uint64_t cancelled = runtime->After(0.7, note("cancelled"));
    runtime->Cancel(cancelled);
    // Work scheduled from the Java thread for "now" runs in the same step.
    runtime->After(0.5, [&] { runtime->After(0.0, note("chained")); });

    runtime->Step(0.4);
    EXPECT_TRUE(order.empty());
    // 0.4 + 0.1 reaches 0.5 s. The vector is filled on the Java thread and read here without a
    // lock, which relies on Step not returning before the due work has finished.
    runtime->Step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"early-a", "early-b", "chained"}));
    runtime->Step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"early-a", "early-b", "chained", "late"}));
    for (bool java : onJava) EXPECT_TRUE(java);
    EXPECT_EQ(runtime->PendingCount(), 0u);
}

TEST_F(SimJavaRuntimeTest, ListenerCallsReachTheGameOnlyThroughTheMainLoop) {
    World world;
    // From here on world.Step drives the runtime's clock; the test never calls runtime->Step
    // itself.
    runtime->Attach(world);
    std::vector<std::string> seen;
    bool onMain = false;
    JavaResult proxy = MainLoopProxy(*runtime, "com.example.Listener", [&](const std::string& m, const JavaArgs& a) {
        seen.push_back(m + ":" + JavaValueText(a.at(0)));
        onMain = MainLoop::IsMainThread();
    });
    ASSERT_TRUE(proxy);
    auto sim = std::dynamic_pointer_cast<SimJavaObject>(proxy.object());
    ASSERT_TRUE(sim && sim->InstanceOf("com.example.Listener"));
    // Names the current thread as the main one, so that IsMainThread in the handler has something
    // to compare with.
    MainLoop::MarkMainThread();
    // The SDK answers 0.05 s after the call, from its Java thread.
    runtime->After(0.05, [&] { runtime->Call(proxy.object(), "onLoaded", {std::string("ad-1")}); });
    // Two frames make about 0.033 s, still short of the 0.05 s delay; the third one reaches it.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(seen.empty());
    world.Step(1.0f / 60.0f);  // 0.05 s: due in this frame's physics step, run in its main-loop step
    EXPECT_EQ(seen, std::vector<std::string>{"onLoaded:ad-1"});
    EXPECT_TRUE(onMain);
    // The world is a local and dies before the fixture's runtime does, so the link between them is
    // cut while both still exist.
    runtime->Detach();
}

TEST_F(SimJavaRuntimeTest, UiThreadWorkRunsAtTheNextStepOnItsOwnThread) {
    bool ran = false;
    bool onUi = false;
    runtime->RunOnUiThread([&] {
        ran = true;
        onUi = runtime->OnUiThread();
    });
    EXPECT_FALSE(ran);
    // A step of zero seconds is enough: UI work waits for the next step, not for time to pass.
    runtime->Step(0.0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onUi);
}

TEST_F(SimJavaRuntimeTest, ChanceRepeatsForTheSameSeed) {
    SimJavaRuntime a(99);
    SimJavaRuntime b(99);
    for (int i = 0; i < 5; ++i) {
        const double x = a.Chance();
        // Exact equality is right for these doubles, since equal seeds must give the same sequence
        // bit for bit. The range is half open: 0 may occur, 1 may not.
        EXPECT_EQ(x, b.Chance());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
    }
}

}  // namespace
}  // namespace oto
