#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "JniTestBridge.h"

namespace oto {
namespace {

using test::TestBridge;
using test::Text;

constexpr const char* kCaller = "com.otoclinic.tests.ListenerCaller";

TEST(JniJavaBridgeProxy, AnswersObjectMethodsItselfAndFitsResultsToTheInterface) {
    JniJavaBridge& bridge = TestBridge();
    int calls = 0;
    // The nested interface written with a dot, as in Java source.
    const JavaResult made = bridge.NewProxy(
        "com.otoclinic.tests.Widget.Listener",
        [&](const std::string& method, const JavaArgs& args) -> JavaValue {
            ++calls;
            if (method == "measure" && !args.empty()) {
                return static_cast<std::int32_t>(std::get<std::string>(args[0]).size());
            }
            if (method == "accept" && !args.empty() && args[0] == JavaValue{std::int32_t{2}}) {
                throw std::runtime_error("refused");
            }
            return JavaNull{};
        });
    ASSERT_TRUE(made.ok()) << made.error;
    const JavaObjectPtr proxy = made.object();
    const JavaObjectPtr other = bridge.NewObject("com.otoclinic.tests.Widget", {}).object();

    EXPECT_TRUE(bridge.ToString(proxy).starts_with("com.otoclinic.tests.Widget$Listener$NativeProxy@"))
        << bridge.ToString(proxy);
    EXPECT_EQ(bridge.CallStatic(kCaller, "text", {proxy}).text(), bridge.ToString(proxy));
    EXPECT_EQ(bridge.CallStatic(kCaller, "hash", {proxy}).integer(),
              bridge.CallStatic(kCaller, "identity", {proxy}).integer());
    EXPECT_EQ(bridge.Call(proxy, "hashCode", {}).integer(),
              bridge.CallStatic(kCaller, "identity", {proxy}).integer());
    EXPECT_TRUE(bridge.CallStatic(kCaller, "same", {proxy, proxy}).boolean(false));
    EXPECT_FALSE(bridge.CallStatic(kCaller, "same", {proxy, other}).boolean(true));
    EXPECT_EQ(calls, 0);

    // The handler's int goes back as the interface's long; its null as a boolean's false.
    EXPECT_EQ(bridge.CallStatic(kCaller, "measure", {proxy, Text("four")}).value, JavaValue{std::int64_t{4}});
    EXPECT_EQ(bridge.CallStatic(kCaller, "accept", {proxy, std::int32_t{1}}).value, JavaValue{false});
    // Called through the bridge, the proxy is a Java object like any other.
    EXPECT_EQ(bridge.Call(proxy, "measure", {Text("sixsix")}).value, JavaValue{std::int64_t{6}});
    // A handler that throws raises an exception in Java, which the bridge hands back as an error.
    EXPECT_EQ(bridge.CallStatic(kCaller, "accept", {proxy, std::int32_t{2}}).error,
              "java.lang.IllegalStateException: native handler of accept failed: refused");
    EXPECT_EQ(calls, 4);
}

TEST(JniJavaBridgeProxy, ProxyOutlivingItsBridgeDoesNothing) {
    JniJavaBridge& bridge = TestBridge();
    std::string error;
    auto second = JniJavaBridge::Create(bridge.vm(), error);
    ASSERT_NE(second, nullptr) << error;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    const JavaResult made = second->NewProxy("com.otoclinic.tests.Widget$Listener",
                                             [token](const std::string&, const JavaArgs&) -> JavaValue {
                                                 ++*token;
                                                 return std::int64_t{9};
                                             });
    ASSERT_TRUE(made.ok()) << made.error;
    token.reset();
    const JavaObjectPtr proxy = made.object();
    EXPECT_EQ(bridge.CallStatic(kCaller, "measure", {proxy, Text("x")}).integer(), 9);

    second.reset();
    EXPECT_TRUE(watch.expired());  // the handler went with its bridge
    const JavaResult late = bridge.CallStatic(kCaller, "measure", {proxy, Text("x")});
    EXPECT_TRUE(late.ok()) << late.error;
    EXPECT_EQ(late.value, JavaValue{std::int64_t{0}});
}

}  // namespace
}  // namespace oto
