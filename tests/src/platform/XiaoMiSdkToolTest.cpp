// The store login of the XiaoMi channel over the Java bridge: the tool exists on that channel
// only, passes the consent on, answers every login code as the store defines it (on the main
// loop), leaves through the SDK's exit dialog; and the start scene waits for the login.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/SimJavaObject.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "src/data/GameData.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "src/platform/XiaoMiSdkTool.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvPlatformSdkManager;
using oto::simsdk::SimSdkSettings;
using oto::simsdk::StoreLoginChoice;

// Stands in for the store SDK's singleton: notes each call and keeps the login listeners.
struct SpySdk {
    // Holds method names in call order, so comparing the whole list also proves that no other
    // spied method ran.
    std::vector<std::string> calls;
    // One listener per miLogin call: the size counts the login attempts, and entry 0 belongs to
    // the first.
    std::vector<oto::JavaObjectPtr> loginListeners;
};

class XiaoMiSdkToolTest : public GameTestFixture {
  protected:
    // The persistent root on `channel`, with the preloaded objects the shipped appInfo lists.
    NuvPlatformSdkManager* MakeRoot(MultiPlatformType channel) {
        // The channel must be set before the root is instantiated, because the platform list is
        // already filled when this helper returns, even without Init.
        SelectChannel(channel);
        oto::Instantiate(oto::Prefab::Load("Prefabs/NuvServiceRoot"));
        return NuvPlatformSdkManager::Instance();
    }
    // Puts a recording object behind the SDK's static getInstance. The spy is shared with the
    // method lambdas, so it stays valid for both the test and late calls from the tool. A test
    // that skips this helper runs against the simulated SDK instead, which answers by itself.
    std::shared_ptr<SpySdk> UseSpySdk() {
        auto spy = std::make_shared<SpySdk>();
        auto sdk = std::make_shared<oto::SimJavaObject>(XiaoMiSdkTool::kSdkClass);
        for (const char* method : {"onUserAgreed", "miLogin", "miAppExit"}) {
            // Capturing the method pointer by value is enough, since it points to a string literal
            // that outlives the loop.
            sdk->DefineMethod(method, [spy, method](const oto::JavaArgs& args) -> oto::JavaResult {
                spy->calls.emplace_back(method);
                // The listener is the second Java argument. A call with fewer arguments, or with
                // something else in that place, throws here and does not pass unnoticed.
                if (std::string(method) == "miLogin")
                    spy->loginListeners.push_back(std::get<oto::JavaObjectPtr>(args.at(1)));
                // The spy never answers a login itself; the attempt stays open until the test
                // calls the stored listener.
                return {};
            });
        }
        // Hands out the same object on each call, so however often the tool asks for the instance,
        // its calls end up in one spy.
        simJava().RegisterStaticMethod(XiaoMiSdkTool::kSdkClass, "getInstance",
                                       [sdk](const oto::JavaArgs&) -> oto::JavaResult {
                                           return {oto::JavaObjectPtr(sdk), {}};
                                       });
        return spy;
    }
    bool GameSceneLoaded() const { return FrameOfSceneLoad(1).has_value(); }
    // Stores the consent before the start scene launches, so that the scene is left waiting on the
    // login and not on the policy popup.
    void LaunchAgreed(MultiPlatformType channel) {
        oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1);
        SelectChannel(channel);
        LaunchStartScene();
    }
};

TEST_F(XiaoMiSdkToolTest, OnlyTheXiaoMiChannelCarriesTheStoreSdk) {
    for (auto channel : {MultiPlatformType::XiaoMi, MultiPlatformType::Oppo, MultiPlatformType::Brisel}) {
        SCOPED_TRACE(ToString(channel));
        // The root is persistent, so each channel needs a fresh launch. The log is cleared too, or
        // the platform count logged for an earlier channel could satisfy the check.
        Relaunch();
        log().Clear();
        NuvPlatformSdkManager* manager = MakeRoot(channel);
        ASSERT_NE(manager, nullptr);
        const bool xiaomi = channel == MultiPlatformType::XiaoMi;
        EXPECT_EQ(manager->AllSdkBase.size(), xiaomi ? 1u : 0u);
        EXPECT_TRUE(log().Contains(std::string("NuvPlatformSdkManager -> InitService: 平台数 ") +
                                   (xiaomi ? "1" : "0")));
    }
}

TEST_F(XiaoMiSdkToolTest, InitPassesTheConsentOnAndLogsTheAppIdButNeverTheKeyOrSecret) {
    auto spy = UseSpySdk();
    NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::XiaoMi);
    manager->Init();
    auto* tool = dynamic_cast<XiaoMiSdkTool*>(manager->AllSdkBase.at(0));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->AppId, "2882303761520000000");
    EXPECT_EQ(tool->AppKey, "5000000000000");
    EXPECT_EQ(tool->AppSecret, "xiaomi-secret-set-at-deployment");
    EXPECT_TRUE(log().Contains("当前平台[XiaoMi]启动 id[2882303761520000000]"));
    // The app id above may appear in the log, the credentials may not. The secret is searched by
    // its beginning, so a shortened form of it would be caught as well.
    EXPECT_FALSE(log().Contains("5000000000000"));
    EXPECT_FALSE(log().Contains("xiaomi-secret"));
    // Exactly one entry: Init passes the consent on but does not log in.
    EXPECT_EQ(spy->calls, std::vector<std::string>{"onUserAgreed"});

    // In a development run nothing reaches the SDK.
    oto::Application::SetEditor(true);
    // The list still holds the entry of the first Init, so an unchanged list means that this
    // second one added nothing.
    manager->Init();
    EXPECT_EQ(spy->calls, std::vector<std::string>{"onUserAgreed"});
}

TEST_F(XiaoMiSdkToolTest, MissingCredentialsAreLoggedOneByOneAndTheConsentIsStillPassedOn) {
    // appInfo.json is not in the list because the test writes its own; the two prefabs are needed
    // for the root and the tool to be built at all.
    UseResourceCopy(
        {"GlobalSettingData.json", "Prefabs/NuvServiceRoot.prefab.json", "Prefabs/XiaoMiSdk.prefab.json"});
    // Only AppKey is given, so AppId and AppSecret must each be reported once and AppKey not at
    // all. PreLoadPrefabs has to stay, or no tool would be created to report anything.
    WriteResource("appInfo.json", R"({"PreLoadPrefabs": ["Prefabs/XiaoMiSdk"], "XiaoMi": {"AppKey": "k"}})");
    auto spy = UseSpySdk();
    NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::XiaoMi);
    manager->Init();
    auto* tool = dynamic_cast<XiaoMiSdkTool*>(manager->AllSdkBase.at(0));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(log().Count("当前平台[XiaoMi]未配置 OppoSDK 的AppId"), 1);
    EXPECT_EQ(log().Count("当前平台[XiaoMi]未配置 OppoSDK 的AppSecret"), 1);
    EXPECT_EQ(log().Count("未配置 OppoSDK 的AppKey"), 0);
    // A missing value leaves the field holding its own name, not an empty string, so testing the
    // field for emptiness would not reveal the gap.
    EXPECT_EQ(tool->AppId, "AppId");
    EXPECT_EQ(tool->AppSecret, "AppSecret");
    EXPECT_EQ(spy->calls, std::vector<std::string>{"onUserAgreed"});
}

TEST_F(XiaoMiSdkToolTest, EveryLoginCodeIsAnsweredOnTheMainLoopAsTheStoreDefinesIt) {
    struct Case {
        int code;
        const char* line;
        bool started;
        // Further miLogin calls expected after the first one, made by the tool itself.
        int newLogins;
        bool quits;
    };
    // Both failure codes, -102 and -7, log in again; -18006 only logs, since an attempt is still
    // running; -12 starts nothing and quits.
    const std::vector<Case> cases = {
        {0, "XiaoMiLogin ->:登陆成功 ", true, 0, false},
        {-18006, "XiaoMiLogin ->:登录操作正在进行中 ", false, 0, false},
        {-102, "XiaoMiLogin ->:登陆失败 ", false, 1, false},
        {-12, "XiaoMiLogin ->:取消登录 ", false, 0, true},
        {-7, "XiaoMiLogin ->:登录失败 ", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // State must not leak between cases: code 0 leaves gameIsStart true, while the next case
        // expects false.
        Relaunch();
        log().Clear();
        auto spy = UseSpySdk();
        NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::XiaoMi);
        manager->Init();
        manager->Login();
        ASSERT_EQ(spy->loginListeners.size(), 1u);
        // The SDK answers from its own thread; nothing happens until the main loop runs it.
        simJava().RunOnJavaThread([&] {
            // The account argument is null for each code, 0 included, so the handling must depend
            // on the code alone.
            simJava().Call(spy->loginListeners[0], "finishLoginProcess",
                           {std::int32_t{c.code}, oto::JavaValue{oto::JavaNull{}}});
        });
        // Checked before any Step: the answer has arrived on the Java thread, but its handler must
        // not have run there.
        EXPECT_FALSE(log().Contains("XiaoMiLogin -> : "));
        Step();
        // This line has a space before the colon and the result texts in the table have none, so
        // the two counts cannot mix.
        EXPECT_EQ(log().Count("XiaoMiLogin -> : " + std::to_string(c.code)), 1);
        EXPECT_EQ(log().Count(c.line), 1);
        EXPECT_EQ(GameData::gameIsStart, c.started);
        // For -102 this is 1 + 1 = 2 listeners: the retry happens in the same frame that handles
        // the failure, without a delay.
        EXPECT_EQ(spy->loginListeners.size(), 1u + static_cast<std::size_t>(c.newLogins));
        // Quitting is given one more frame than the other effects before it is checked.
        Step();
        EXPECT_EQ(oto::Application::quitRequested(), c.quits) << "a cancel closes the activity";
    }
}

TEST_F(XiaoMiSdkToolTest, ADevelopmentRunStartsTheGameAtOnceWithoutTheSdk) {
    auto spy = UseSpySdk();
    oto::Application::SetEditor(true);
    NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::XiaoMi);
    // There is no Step before the checks, so the game must be marked as started within the call
    // itself.
    manager->Login();
    manager->Exit();
    EXPECT_TRUE(GameData::gameIsStart);
    EXPECT_TRUE(spy->calls.empty());
}

TEST_F(XiaoMiSdkToolTest, LeavingGoesThroughTheStoresExitDialog) {
    // Leaving depends on the platform, so Android is set explicitly; without it a request to exit
    // may do nothing.
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::XiaoMi);
    manager->Exit();
    Step();
    EXPECT_FALSE(oto::Application::quitRequested()) << "the player sees the dialog first";
    // The simulated dialog needs some frames to answer. Only its answer, logged with its code, may
    // lead to the quit, and it has 60 frames to arrive.
    ASSERT_TRUE(StepUntil([] { return oto::Application::quitRequested(); }, 60));
    EXPECT_TRUE(log().Contains("XiaoMiSdkTool -> onExit: 10001"));
}

TEST_F(XiaoMiSdkToolTest, WithoutAStoreSdkLoginDoesNothingAndLeavingOnAndroidClosesTheActivity) {
    NuvPlatformSdkManager* manager = MakeRoot(MultiPlatformType::Oppo);
    manager->Init();
    manager->Login();
    // Two seconds at 60 frames each, enough for a delayed login or start to show up.
    Step(120);
    EXPECT_FALSE(GameData::gameIsStart);
    EXPECT_FALSE(log().Contains("XiaoMiLogin"));

    // The same Exit is called twice with only the platform changed in between, which pins the
    // difference on the platform alone.
    manager->Exit();
    Step(2);
    EXPECT_FALSE(oto::Application::quitRequested()) << "off Android leaving is not the game's to do";
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    manager->Exit();
    Step();
    EXPECT_TRUE(oto::Application::quitRequested());
    EXPECT_TRUE(log().Contains("OtoActivity -> finish"));
}

TEST_F(XiaoMiSdkToolTest, TheStartSceneHandsOverOnlyAfterTheStoreLogin) {
    struct Case {
        const char* name;
        StoreLoginChoice choice;
        bool editor;
        bool loads;
        bool quits;
    };
    // The development run is paired with a failing store on purpose: the game scene can load only
    // if the store is never asked.
    const std::vector<Case> cases = {
        {"login ok", StoreLoginChoice::Ok, false, true, false},
        {"login fails again and again", StoreLoginChoice::Fail, false, false, false},
        {"login cancelled", StoreLoginChoice::Cancel, false, false, true},
        {"development run", StoreLoginChoice::Fail, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        log().Clear();
        SimSdkSettings::Current().storeLogin = c.choice;
        oto::Application::SetEditor(c.editor);
        LaunchAgreed(MultiPlatformType::XiaoMi);
        // The result is not asserted, because the failing login reaches neither end and uses up
        // all 300 frames, which also gives it time for repeated attempts.
        StepUntil([this] { return GameSceneLoaded() || oto::Application::quitRequested(); }, 300);
        EXPECT_EQ(GameSceneLoaded(), c.loads);
        EXPECT_EQ(oto::Application::quitRequested(), c.quits);
        // A development run logs no login answer, so the checks below do not apply to it.
        if (c.editor) continue;
        EXPECT_TRUE(log().Contains("XiaoMiLogin -> : "));
        if (c.loads) {
            EXPECT_TRUE(log().Contains("XiaoMiLogin ->:登陆成功 "));
            // The start scene's own 1.15 s, then the login's second.
            EXPECT_GT(*FrameOfSceneLoad(1), 69 + 55);
        }
        if (c.choice == StoreLoginChoice::Fail) {
            EXPECT_GE(log().Count("XiaoMiLogin ->:登陆失败 "), 2) << "each failure logs in again";
        }
    }
}

}  // namespace
