#pragma once
// A plain world with a simulated Java runtime carrying the two ad SDKs, a screen of the UI's
// reference size, an event system, and listeners that write down what the SDKs tell them: a
// raw proxy (called on the Java thread) and a main-loop proxy (as the game makes them).
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/SimJavaRuntime.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiTypes.h"

namespace oto::simsdk::test {

// What a listener was told, in order: "method" or "method(arg text, ...)".
struct Heard {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<JavaArgs> args;
    bool offJavaThread = false;  // a raw listener call came from another thread
    bool offMainLoop = false;    // a main-loop listener call came from another thread

    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    JavaArgs ArgsOf(const std::string& method) {
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == method) return args[i];
        }
        return {};
    }
};

class SimAdSdkFixture : public testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        MainLoop::Clear();
        Time::Reset();
        SimSdkSettings::Reset();
        Screen::SetSize(768, 1366);
        Screen::ClearSafeArea();
        RegisterUiComponents();
        NewRuntime();
        world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
    // A fresh runtime with both ad SDKs, current and stepped with the world.
    void NewRuntime() {
        if (runtime) runtime->Detach();
        runtime = std::make_shared<SimJavaRuntime>(2024);
        RegisterMediationSdk(*runtime);
        RegisterNativeAdSdk(*runtime);
        JavaBridge::SetCurrent(runtime);
        runtime->Attach(world);
    }
    void TearDown() override {
        runtime->Detach();
        JavaBridge::SetCurrent(nullptr);
        runtime.reset();
        MainLoop::Clear();
        SimSdkSettings::Reset();
        Screen::SetSize(720, 1280);
        Time::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    int FramesFor(double seconds) const { return static_cast<int>(seconds / kFrame + 0.5); }

    // A listener that records on the Java thread.
    JavaObjectPtr RawListener(const std::string& interfaceName, const std::shared_ptr<Heard>& heard) {
        SimJavaRuntime* rt = runtime.get();
        std::weak_ptr<Heard> weak = heard;  // what it heard may hold the SDK objects that hold it
        return runtime
            ->NewProxy(interfaceName,
                       [weak, rt](const std::string& method, const JavaArgs& args) -> JavaValue {
                           auto heard = weak.lock();
                           if (!heard) return JavaNull{};
                           std::lock_guard lock(heard->mutex);
                           if (!rt->OnJavaThread()) heard->offJavaThread = true;
                           heard->calls.push_back(method);
                           heard->args.push_back(args);
                           return JavaNull{};
                       })
            .object();
    }
    // A listener whose calls reach the main loop, as the game's are.
    JavaObjectPtr MainListener(const std::string& interfaceName, const std::shared_ptr<Heard>& heard) {
        std::weak_ptr<Heard> weak = heard;
        return MainLoopProxy(*runtime, interfaceName,
                             [weak](const std::string& method, const JavaArgs& args) {
                                 auto heard = weak.lock();
                                 if (!heard) return;
                                 std::lock_guard lock(heard->mutex);
                                 if (!MainLoop::IsMainThread()) heard->offMainLoop = true;
                                 heard->calls.push_back(method);
                                 heard->args.push_back(args);
                             })
            .object();
    }

    JavaObjectPtr Activity() { return runtime->currentActivity(); }

    // Starts the mediation SDK and waits for its answer.
    void InitMediation() {
        auto heard = std::make_shared<Heard>();
        auto config = runtime->NewObject("com.xiaomi.ad.mediation.mimonew.MIMOAdSdkConfig", {false, false});
        ASSERT_TRUE(config) << config.error;
        auto call = runtime->CallStatic(
            "com.xiaomi.ad.mediation.mimonew.MiMoNewSdk", "init",
            {Activity(), std::string("2882303761"), std::string("Otoclinic"), config.object(),
             RawListener("com.xiaomi.ad.mediation.internal.config."
                         "IMediationConfigInitListener",
                         heard)});
        ASSERT_TRUE(call) << call.error;
        Frames(FramesFor(SimSdkSettings::Current().adLatency) + 1);
        ASSERT_EQ(heard->Calls(), std::vector<std::string>{"onSuccess"});
    }

    // A config with the activity setter of a kind called.
    JavaObjectPtr Config(const std::string& setter) {
        JavaObjectPtr config = runtime->NewObject("com.xiaomi.ad.mediation.MMAdConfig", {}).object();
        runtime->Call(config, setter, {Activity()});
        return config;
    }

    // A loaded ad of the loader class (the first list element for list answers).
    JavaObjectPtr LoadAd(const std::string& loaderClass, const std::string& setter, const std::string& sid) {
        auto heard = std::make_shared<Heard>();
        JavaObjectPtr loader = runtime->NewObject(loaderClass, {Activity(), sid}).object();
        EXPECT_TRUE(loader);
        runtime->Call(loader, "onCreate", {});
        runtime->Call(loader, "load", {Config(setter), RawListener(loaderClass + "$Listener", heard)});
        Frames(FramesFor(SimSdkSettings::Current().adLatency) + 1);
        const JavaArgs args = heard->args.empty() ? JavaArgs{} : heard->args.front();
        if (args.empty()) return nullptr;
        JavaObjectPtr got = std::get<JavaObjectPtr>(args[0]);
        if (got && got->className() == "java.util.ArrayList") {
            return runtime->Call(got, "get", {std::int32_t{0}}).object();
        }
        return got;
    }

    void TapAt(const Rect& r) {
        const Vector2 p = ui::Center(r);
        EventSystem::InjectPointerDown(0, p);
        Frames();
        EventSystem::InjectPointerUp(0, p);
        Frames();
    }

    World world;
    std::shared_ptr<SimJavaRuntime> runtime;
};

}  // namespace oto::simsdk::test
