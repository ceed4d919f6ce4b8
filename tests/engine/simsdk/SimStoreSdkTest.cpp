// The simulated store SDK: a login answered later from the Java thread by the player's choice,
// -18006 for a login while one runs, a refusal before the privacy consent, and the exit dialog
// that ends the activity.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/device/Application.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

constexpr const char* kPlatform = "com.xiaomi.gamecenter.sdk.MiCommplatform";

// A listener that notes "method code" for each call and whether it came from the Java thread.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> calls;
    bool allOnJavaThread = true;
};

class SimStoreSdkTest : public testing::Test {
  protected:
    void SetUp() override {
        SimSdkSettings::Reset();
        MainLoop::Clear();
        Application::ResetQuit();
        runtime = std::make_shared<SimJavaRuntime>(1);
        RegisterStoreSdk(*runtime);
        activity = runtime->currentActivity();
        platform = runtime->CallStatic(kPlatform, "getInstance", {}).object();
        ASSERT_NE(platform, nullptr);
    }
    void TearDown() override {
        runtime.reset();
        MainLoop::Clear();
        Application::ResetQuit();
        SimSdkSettings::Reset();
    }
    JavaObjectPtr Listener(const std::string& interfaceName) {
        auto heard = this->heard;
        auto rt = runtime.get();
        return runtime
            ->NewProxy(interfaceName,
                       [heard, rt](const std::string& method, const JavaArgs& args) -> JavaValue {
                           std::lock_guard lock(heard->mutex);
                           heard->calls.push_back(method + " " + JavaValueText(args.at(0)));
                           heard->allOnJavaThread = heard->allOnJavaThread && rt->OnJavaThread();
                           return JavaNull{};
                       })
            .object();
    }
    JavaResult Login() {
        return runtime->Call(platform, "miLogin",
                             {activity, Listener("com.xiaomi.gamecenter.sdk.OnLoginProcessListener")});
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(heard->mutex);
        return heard->calls;
    }

    std::shared_ptr<SimJavaRuntime> runtime;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    JavaObjectPtr activity;
    JavaObjectPtr platform;
};

TEST_F(SimStoreSdkTest, ALoginIsAnsweredASecondLaterByThePlayersChoice) {
    struct Case {
        StoreLoginChoice choice;
        const char* expected;
    };
    for (const Case& c : {Case{StoreLoginChoice::Ok, "finishLoginProcess 0"},
                          Case{StoreLoginChoice::Fail, "finishLoginProcess -102"},
                          Case{StoreLoginChoice::Cancel, "finishLoginProcess -12"}}) {
        SCOPED_TRACE(c.expected);
        heard->calls.clear();
        SimSdkSettings::Current().storeLogin = c.choice;
        ASSERT_TRUE(runtime->Call(platform, "onUserAgreed", {activity}));
        ASSERT_TRUE(Login());
        runtime->Step(0.9);
        EXPECT_TRUE(Calls().empty());
        runtime->Step(0.1);
        EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
    }
    EXPECT_TRUE(heard->allOnJavaThread);
    EXPECT_EQ(runtime->CallStatic(kPlatform, "getInstance", {}).object(), platform) << "one singleton";
}

TEST_F(SimStoreSdkTest, ALoginWhileOneRunsIsAnsweredInProgressAtOnce) {
    ASSERT_TRUE(runtime->Call(platform, "onUserAgreed", {activity}));
    ASSERT_TRUE(Login());
    runtime->Step(0.5);
    ASSERT_TRUE(Login());
    runtime->Step(0.0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"finishLoginProcess -18006"});
    runtime->Step(0.5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"finishLoginProcess -18006", "finishLoginProcess 0"}));
}

TEST_F(SimStoreSdkTest, ALoginBeforeThePrivacyConsentFails) {
    ASSERT_TRUE(Login());
    runtime->Step(1.0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"finishLoginProcess -102"});
    EXPECT_FALSE(runtime->Call(platform, "miLogin", {activity, JavaValue{JavaNull{}}}));
    EXPECT_FALSE(runtime->Call(platform, "miLogin", {std::string("not an activity"), JavaValue{JavaNull{}}}));
}

TEST_F(SimStoreSdkTest, LeavingThroughTheExitDialogTellsTheListenerThenFinishesTheActivity) {
    ASSERT_TRUE(runtime->Call(platform, "miAppExit",
                              {activity, Listener("com.xiaomi.gamecenter.sdk.OnExitListner")}));
    runtime->Step(0.5);
    EXPECT_EQ(Calls(), std::vector<std::string>{"onExit 10001"});
    EXPECT_FALSE(Application::quitRequested());
    MainLoop::RunPending();
    EXPECT_TRUE(Application::quitRequested()) << "the activity's finish ends the program on the main loop";
}

}  // namespace
}  // namespace oto::simsdk
