#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "JniTestBridge.h"
#include "engine/core/MainLoop.h"

namespace oto {
namespace {

using test::TestBridge;
using test::Text;

constexpr const char* kCaller = "com.otoclinic.tests.ListenerCaller";
constexpr const char* kListener = "com.otoclinic.tests.Widget$Listener";

TEST(JniJavaBridgeThreads, ListenerCalledFromAJavaThreadRunsOnTheMainLoop) {
    JniJavaBridge& bridge = TestBridge();
    MainLoop::Clear();
    MainLoop::MarkMainThread();

    // A plain proxy runs on the Java thread that called it, and may call Java from there.
    std::string callingThread;
    const JavaResult plain =
        bridge.NewProxy(kListener, [&](const std::string&, const JavaArgs&) -> JavaValue {
            const JavaObjectPtr current = bridge.CallStatic("java.lang.Thread", "currentThread", {}).object();
            callingThread = bridge.Call(current, "getName", {}).text();
            return JavaNull{};
        });
    ASSERT_TRUE(plain.ok()) << plain.error;
    const JavaObjectPtr first =
        bridge.CallStatic(kCaller, "callFromNewThread", {plain.object(), Text("plain")}).object();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(bridge.Call(first, "join", {}).ok());
    EXPECT_EQ(callingThread, "sdk-callback");

    // Through MainLoopProxy the handler runs on the main loop, with the call's arguments.
    struct Seen {
        std::thread::id thread;
        std::string method;
        JavaArgs args;
    };
    std::vector<Seen> seen;
    const JavaResult posted =
        MainLoopProxy(bridge, kListener, [&](const std::string& method, const JavaArgs& args) {
            seen.push_back({std::this_thread::get_id(), method, args});
        });
    ASSERT_TRUE(posted.ok()) << posted.error;
    const JavaObjectPtr second =
        bridge.CallStatic(kCaller, "callFromNewThread", {posted.object(), Text("from the sdk")}).object();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(bridge.Call(second, "join", {}).ok());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(MainLoop::PendingCount(), 1u);

    EXPECT_EQ(MainLoop::RunPending(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].thread, std::this_thread::get_id());
    EXPECT_EQ(seen[0].method, "onEvent");
    ASSERT_EQ(seen[0].args.size(), 7u);
    const JavaArgs expected = {Text("from the sdk"),
                               std::int32_t{3},
                               std::int64_t{1} << 33,
                               true,
                               0.5,
                               std::vector<std::string>{"a", "b"}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(seen[0].args[i], expected[i]) << "argument " << i;
    const auto* extra = std::get_if<JavaObjectPtr>(&seen[0].args[6]);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(bridge.ToString(*extra), "Widget(string extra)");
}

TEST(JniJavaBridgeThreads, UiWorkRunsInOrderOnTheBridgesUiThread) {
    JniJavaBridge& bridge = TestBridge();
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    std::string javaName;
    std::promise<void> done;
    bridge.RunOnUiThread([&] {
        order.push_back("first");
        threads.push_back(std::this_thread::get_id());
        const JavaObjectPtr current = bridge.CallStatic("java.lang.Thread", "currentThread", {}).object();
        javaName = bridge.Call(current, "getName", {}).text();
    });
    bridge.RunOnUiThread([&] {
        order.push_back("second");
        threads.push_back(std::this_thread::get_id());
        done.set_value();
    });
    done.get_future().wait();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_EQ(javaName, "oto-ui");
}

}  // namespace
}  // namespace oto
