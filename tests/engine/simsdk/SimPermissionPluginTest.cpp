// The simulated runtime-permission plug-in: the player's answer half a second after a request,
// from the Java thread; the device remembering grants and refusals for good across launches and
// answering those at once, without asking.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/Application.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

// Asks the permission plug-in for permissions on a runtime stepped by hand, and checks both the
// answers and what is remembered in sim_permissions.json. The player's choice comes from
// SimSdkSettings, but a stored grant or permanent refusal takes precedence over it. Launch
// replaces the runtime and the record of calls while the data folder stays, so that file is what
// links one launch to the next. Tests go from choice to Request to Step, then read Calls or
// Granted.
constexpr const char* kPlugin = "com.otoclinic.plugins.RuntimePermissions";
const std::string kPhone = "android.permission.READ_PHONE_STATE";
const std::string kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

struct Heard {
    std::mutex mutex;
    std::vector<std::string> calls;
    // Starts true and can only turn false, so it means something only once calls have been
    // recorded.
    bool allOnJavaThread = true;
};

class SimPermissionPluginTest : public testing::Test {
  protected:
    void SetUp() override {
        SimSdkSettings::Reset();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "oto_sim_permissions_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ASSERT_TRUE(Application::ChooseDataFolder(folder.string()));
        // Comes after the data folder is chosen, because the remembered answers are kept there.
        Launch();
    }
    void TearDown() override {
        runtime.reset();
        SimSdkSettings::Reset();
        Application::ChooseDataFolder(".");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A new launch of the program on the same device.
    void Launch() {
        runtime = std::make_shared<SimJavaRuntime>(1);
        RegisterPermissionPlugin(*runtime);
        heard = std::make_shared<Heard>();
    }
    void Request(const std::vector<std::string>& names) {
        // The listener shares the record of the launch that made the request, so a later Launch
        // cannot redirect its answers. The runtime is captured as a plain pointer, so that a proxy
        // it holds does not keep it alive.
        auto h = heard;
        auto rt = runtime.get();
        JavaObjectPtr listener =
            runtime
                ->NewProxy("com.otoclinic.plugins.RuntimePermissions$Listener",
                           [h, rt](const std::string& method, const JavaArgs& args) -> JavaValue {
                               std::lock_guard lock(h->mutex);
                               // One entry per permission, such as "onGranted
                               // android.permission.READ_PHONE_STATE".
                               h->calls.push_back(method + " " + JavaValueText(args.at(0)));
                               h->allOnJavaThread = h->allOnJavaThread && rt->OnJavaThread();
                               return JavaNull{};
                           })
                .object();
        JavaResult r =
            runtime->CallStatic(kPlugin, "requestPermissions", {runtime->currentActivity(), names, listener});
        // Shows only that the request was accepted; the answers need a Step.
        ASSERT_TRUE(r) << r.error;
    }
    std::vector<std::string> Calls() {
        std::lock_guard lock(heard->mutex);
        return heard->calls;
    }
    bool Granted(const std::string& name) {
        return runtime->CallStatic(kPlugin, "isPermissionGranted", {runtime->currentActivity(), name})
            .boolean();
    }

    std::filesystem::path folder;
    std::shared_ptr<SimJavaRuntime> runtime;
    std::shared_ptr<Heard> heard;
};

TEST_F(SimPermissionPluginTest, ThePlayersAnswerComesHalfASecondLaterForEveryPermissionAsked) {
    struct Case {
        PermissionChoice choice;
        const char* method;
    };
    for (const Case& c :
         {Case{PermissionChoice::Grant, "onGranted"}, Case{PermissionChoice::Deny, "onDenied"},
          Case{PermissionChoice::Never, "onDeniedAndDontAskAgain"}}) {
        SCOPED_TRACE(c.method);
        // Makes the device forget the previous row. Otherwise the grant from the first row would
        // answer the second at once and its Deny would never be used.
        std::filesystem::remove(folder / "sim_permissions.json");
        Launch();
        SimSdkSettings::Current().permission = c.choice;
        Request({kPhone, kStorage});
        // 0.4 s is still too early, and the further 0.1 s reaches the half second exactly. Both
        // permissions are then answered in that one step, in the order asked.
        runtime->Step(0.4);
        EXPECT_TRUE(Calls().empty());
        runtime->Step(0.1);
        EXPECT_EQ(Calls(), (std::vector<std::string>{std::string(c.method) + " " + kPhone,
                                                     std::string(c.method) + " " + kStorage}));
        EXPECT_TRUE(heard->allOnJavaThread);
        EXPECT_EQ(Granted(kPhone), c.choice == PermissionChoice::Grant);
    }
}

TEST_F(SimPermissionPluginTest, TheDeviceKeepsGrantsAndRefusalsForGoodAcrossLaunches) {
    SimSdkSettings::Current().permission = PermissionChoice::Grant;
    Request({kPhone});
    // The grant has to be delivered before the choice changes for the second request.
    runtime->Step(0.5);
    SimSdkSettings::Current().permission = PermissionChoice::Never;
    Request({kStorage});
    runtime->Step(0.5);

    // The record starts empty again, so the list compared below holds this launch's answers alone.
    Launch();
    EXPECT_TRUE(Granted(kPhone));
    EXPECT_FALSE(Granted(kStorage));
    // Both are answered without asking: the player's choice now no longer matters.
    SimSdkSettings::Current().permission = PermissionChoice::Deny;
    // Asked in the opposite order to the first launch, which shows that answers follow the request
    // and not the stored state.
    Request({kStorage, kPhone});
    // No time passes, yet what is already due is delivered. Remembered answers thus skip the half
    // second but still wait for a step.
    runtime->Step(0.0);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"onDeniedAndDontAskAgain " + kStorage, "onGranted " + kPhone}));

    std::ifstream in(folder / "sim_permissions.json");
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    // The whole object is compared, so a permission listed under both keys, or any extra key,
    // would fail.
    EXPECT_EQ(state, (nlohmann::json{{"granted", {kPhone}}, {"deniedForGood", {kStorage}}}));
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(folder / "sim_permissions.json.tmp"));
}

TEST_F(SimPermissionPluginTest, APlainRefusalIsAskedAgainNextTime) {
    SimSdkSettings::Current().permission = PermissionChoice::Deny;
    Request({kPhone});
    runtime->Step(0.5);
    SimSdkSettings::Current().permission = PermissionChoice::Grant;
    Request({kPhone});
    // A remembered refusal would be delivered by this empty step. The list stays at one entry, so
    // the plain refusal was not stored and the player is being asked again.
    runtime->Step(0.0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"onDenied " + kPhone});
    runtime->Step(0.5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"onDenied " + kPhone, "onGranted " + kPhone}));
}

TEST_F(SimPermissionPluginTest, MalformedCallsAreRefused) {
    const JavaObjectPtr activity = runtime->currentActivity();
    // A single name in place of a list, then a proper list with a null listener, then a string
    // where the activity belongs.
    EXPECT_FALSE(
        runtime->CallStatic(kPlugin, "requestPermissions", {activity, kPhone, JavaValue{JavaNull{}}}));
    EXPECT_FALSE(runtime->CallStatic(kPlugin, "requestPermissions",
                                     {activity, std::vector<std::string>{kPhone}, JavaValue{JavaNull{}}}));
    EXPECT_FALSE(runtime->CallStatic(kPlugin, "isPermissionGranted", {std::string("no activity"), kPhone}));
    // A refused call must not leave an answer queued for a later step.
    EXPECT_EQ(runtime->PendingCount(), 0u);
}

}  // namespace
}  // namespace oto::simsdk
