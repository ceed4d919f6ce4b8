// The start scene's sequence, run frame by frame at 60 frames a second: consent, permissions,
// the persistent root, the first analytics events, the splash wait, the store login wait and
// the hand-over to the game scene.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/data/GameData.h"
#include "src/frame/GameInitSceneManager.h"
#include "src/frame/NuvEvents.h"
#include "src/frame/NuvMainController.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPermissionHandler.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvMainController;

// Stands in for the runtime-permission plug-in: keeps every request and its listener; answers
// only when the test says so.
struct RecordingPermissionPlugin {
    std::vector<std::vector<std::string>> requests;
    std::vector<oto::JavaObjectPtr> listeners;
};

const std::vector<std::string> kDefaultPermissions = {"android.permission.READ_PHONE_STATE",
                                                      "android.permission.WRITE_EXTERNAL_STORAGE",
                                                      "android.permission.ACCESS_COARSE_LOCATION"};
const std::vector<std::string> kXiaoMiPermissions = {"android.permission.WRITE_EXTERNAL_STORAGE",
                                                     "android.permission.READ_EXTERNAL_STORAGE",
                                                     "android.permission.ACCESS_NETWORK_STATE",
                                                     "android.permission.READ_PHONE_STATE",
                                                     "android.permission.GET_TASKS",
                                                     "android.permission.GET_ACCOUNTS",
                                                     "android.permission.REQUEST_INSTALL_PACKAGES"};

// Frame timing at 1/60 s, from the first frame after the start scene opened:
//   frame 1      Start runs the sequence up to its first frame-end wait; at the end of the frame
//                the start root (and through it the service root) is created.
//   frame 2      the second frame-end wait is over, the 0.5 s wait begins at t = 2/60 ...
//   frame 32     ... and ends: the first events are sent and the splash wait begins; its 0.5 s
//                are used up by 30 frame times, frames 32 to 61.
//   frame 62     the timer is found run out: the handlers go and the last 0.1 s begin ...
//   frame 68     ... and end: the game scene is requested, and it activates at the end of
//   frame 69.    So about 1.15 s: the root's 0.5 s, the splash wait's 0.5 s, the last 0.1 s and
//                the frame waits. Single-precision sums and differences of 1/60 may miss a
//                boundary by a hair, which costs at most one frame per wait.
constexpr long kSplashWaitBegins = 32;
constexpr long kGameSceneFrame = 69;
constexpr long kRoundingSlack = 2;

class StartupSequenceTest : public GameTestFixture {
  protected:
    void Launch(MultiPlatformType channel) {
        SelectChannel(channel);
        LaunchStartScene();
    }
    static void Agree() { oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1); }
    static bool RootExists() { return NuvMainController::Instance() != nullptr; }
    bool GameSceneLoaded() const { return FrameOfSceneLoad(1).has_value(); }
    GamePolicyServicePopup* Popup() { return world().FindObjectOfType<GamePolicyServicePopup>(true); }
    static bool SplashWaitRunning() { return NuvEvents::SplashAdsLoadedEvent.HasListeners(); }
    std::shared_ptr<RecordingPermissionPlugin> UseAndroidPermissions() {
        auto plugin = std::make_shared<RecordingPermissionPlugin>();
        oto::Application::SetPlatform(oto::RuntimePlatform::Android);
        simJava().RegisterStaticMethod(NuvFramework::NuvPermissionHandler::kPluginClass, "requestPermissions",
                                       [plugin](const oto::JavaArgs& args) -> oto::JavaResult {
                                           plugin->requests.push_back(std::get<std::vector<std::string>>(args.at(1)));
                                           plugin->listeners.push_back(std::get<oto::JavaObjectPtr>(args.at(2)));
                                           return {};
                                       });
        return plugin;
    }
};

TEST_F(StartupSequenceTest, BriselGoesStraightToTheRootAndTheGameScene) {
    auto plugin = UseAndroidPermissions();
    Launch(MultiPlatformType::Brisel);
    EXPECT_EQ(StepUntil(RootExists, 10), 1) << "the root is created at the end of the first frame";
    NuvMainController* root = NuvMainController::Instance();
    EXPECT_EQ(Popup(), nullptr);

    ASSERT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
    const long loadedAt = *FrameOfSceneLoad(1);
    EXPECT_GE(loadedAt, kGameSceneFrame);
    EXPECT_LE(loadedAt, kGameSceneFrame + kRoundingSlack);
    Step(5);

    EXPECT_TRUE(plugin->requests.empty());
    EXPECT_EQ(NuvMainController::Instance(), root) << "the root survives the scene change";
    EXPECT_EQ(world().FindObjectsOfType<NuvMainController>(true).size(), 1u);
    EXPECT_EQ(world().FindObjectOfType<GameInitSceneManager>(true), nullptr);
    EXPECT_EQ(GameData::SessionNum(), 1);
    EXPECT_EQ(sceneLoads().size(), 2u) << "the start scene is not visited again";
}

TEST_F(StartupSequenceTest, TheSplashArtworkShowsOnIPhonesOnly) {
    for (auto platform : {oto::RuntimePlatform::IPhonePlayer, oto::RuntimePlatform::Android,
                          oto::RuntimePlatform::LinuxPlayer}) {
        SCOPED_TRACE(static_cast<int>(platform));
        Relaunch();
        oto::Application::SetPlatform(platform);
        Launch(MultiPlatformType::Brisel);
        Step();
        auto* manager = world().FindObjectOfType<GameInitSceneManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->SplashUiIOS);
        EXPECT_EQ(manager->SplashUiIOS->activeSelf(), platform == oto::RuntimePlatform::IPhonePlayer);
    }
}

TEST_F(StartupSequenceTest, ConsentHoldsTheStartUntilThePlayerAgrees) {
    auto plugin = UseAndroidPermissions();
    std::vector<std::string> opened;
    oto::Application::openUrlHook = [&](const std::string& url) { opened.push_back(url); };
    Launch(MultiPlatformType::Oppo);
    Step(2);
    GamePolicyServicePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent()->gameObject()->name(), "Canvas");
    ASSERT_EQ(popup->gamePolicyType.size(), 2u);
    EXPECT_TRUE(popup->gamePolicyType[0]->activeSelf());
    EXPECT_FALSE(popup->gamePolicyType[1]->activeSelf());

    // The popup's own buttons, clicked through the hub ("act as if clicked"). The pages open
    // without closing the popup.
    NuvEvents::handleUiButtonEvent("PolicyBtn");
    NuvEvents::handleUiButtonEvent("ServiceBtn");
    NuvEvents::handleUiButtonEvent("SomeOtherBtn");
    Step(300);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_NE(Popup(), nullptr);
    EXPECT_FALSE(RootExists());
    EXPECT_FALSE(GameSceneLoaded());
    EXPECT_TRUE(plugin->requests.empty()) << "permissions are asked for after the consent";

    // Agree with a finger on the popup's button.
    oto::Transform* agree = popup->transform()->Find("Body/AgreeBtn");
    ASSERT_NE(agree, nullptr);
    oto::Vector3 corners[4];
    agree->gameObject()->GetComponent<oto::RectTransform>()->GetWorldCorners(corners);
    const oto::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    oto::EventSystem::InjectPointerDown(0, at);
    Step();
    oto::EventSystem::InjectPointerUp(0, at);
    Step();
    EXPECT_EQ(oto::PlayerPrefs::GetInt(GamePolicyServicePopup::kAgreedKey, 0), 1);
    const auto framesToRoot = StepUntil(RootExists, 10);
    ASSERT_TRUE(framesToRoot);
    EXPECT_LE(*framesToRoot, 2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(plugin->requests.size(), 1u);
    EXPECT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
}

TEST_F(StartupSequenceTest, TheXiaoMiConsentShowsItsOwnText) {
    Launch(MultiPlatformType::XiaoMi);
    Step(2);
    GamePolicyServicePopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->gamePolicyType.size(), 2u);
    EXPECT_FALSE(popup->gamePolicyType[0]->activeSelf());
    EXPECT_TRUE(popup->gamePolicyType[1]->activeSelf());
}

TEST_F(StartupSequenceTest, CancellingTheConsentQuits) {
    Launch(MultiPlatformType::Vivo);
    Step(2);
    ASSERT_NE(Popup(), nullptr);
    NuvEvents::handleUiButtonEvent("CancelBtn");
    EXPECT_TRUE(oto::Application::quitRequested());
    EXPECT_FALSE(GamePolicyServicePopup::IsAgreed());
}

TEST_F(StartupSequenceTest, OnlyAStoredOneCountsAsConsent) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool popup;
    };
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, true}, {"0", 0, true}, {"2", 2, true}, {"1", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        oto::PlayerPrefs::DeleteAll();
        if (c.stored) oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, *c.stored);
        Launch(MultiPlatformType::Oppo);
        Step(3);
        EXPECT_EQ(Popup() != nullptr, c.popup);
        EXPECT_EQ(RootExists(), !c.popup);
    }
}

TEST_F(StartupSequenceTest, PermissionsAreAskedByChannelInOneRequest) {
    struct Case {
        const char* name;
        MultiPlatformType channel;
        oto::RuntimePlatform platform;
        bool editor;
        std::vector<std::string> expected;  // empty: no request at all
    };
    const std::vector<Case> cases = {
        {"Oppo", MultiPlatformType::Oppo, oto::RuntimePlatform::Android, false, kDefaultPermissions},
        {"Vivo", MultiPlatformType::Vivo, oto::RuntimePlatform::Android, false, kDefaultPermissions},
        {"XiaoMi", MultiPlatformType::XiaoMi, oto::RuntimePlatform::Android, false, kXiaoMiPermissions},
        {"Brisel", MultiPlatformType::Brisel, oto::RuntimePlatform::Android, false, {}},
        {"iOS", MultiPlatformType::iOS, oto::RuntimePlatform::Android, false, {}},
        {"Oppo in the editor", MultiPlatformType::Oppo, oto::RuntimePlatform::Android, true, {}},
        {"Oppo on the desktop", MultiPlatformType::Oppo, oto::RuntimePlatform::LinuxPlayer, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Agree();
        auto plugin = UseAndroidPermissions();
        oto::Application::SetPlatform(c.platform);
        oto::Application::SetEditor(c.editor);
        Launch(c.channel);
        Step(3);
        if (c.expected.empty()) {
            EXPECT_TRUE(plugin->requests.empty());
        } else {
            ASSERT_EQ(plugin->requests.size(), 1u);
            EXPECT_EQ(plugin->requests[0], c.expected);
        }
        EXPECT_TRUE(RootExists()) << "the start does not wait for the answers";
    }
}

TEST_F(StartupSequenceTest, PermissionAnswersAreLogged) {
    Agree();
    auto plugin = UseAndroidPermissions();
    Launch(MultiPlatformType::Oppo);
    Step(2);
    ASSERT_EQ(plugin->listeners.size(), 1u);
    const oto::JavaObjectPtr& answer = plugin->listeners[0];
    simJava().Call(answer, "onGranted", {std::string("android.permission.READ_PHONE_STATE")});
    simJava().Call(answer, "onDenied", {std::string("android.permission.WRITE_EXTERNAL_STORAGE")});
    simJava().Call(answer, "onDeniedAndDontAskAgain", {std::string("android.permission.ACCESS_COARSE_LOCATION")});
    Step();
    EXPECT_TRUE(log().Contains("PermissionA android.permission.READ_PHONE_STATE"));
    EXPECT_TRUE(log().Contains("PermissionB android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(log().Contains("PermissionC android.permission.ACCESS_COARSE_LOCATION"));
}

TEST_F(StartupSequenceTest, XiaoMiWaitsForTheStoreLogin) {
    // The simulated store refuses every login; the game keeps asking.
    oto::simsdk::SimSdkSettings::Current().storeLogin = oto::simsdk::StoreLoginChoice::Fail;
    Agree();
    Launch(MultiPlatformType::XiaoMi);
    Step(600);
    EXPECT_TRUE(RootExists());
    EXPECT_FALSE(GameSceneLoaded());
    GameData::gameIsStart = true;
    // Seen at the next frame end, requested there, activated at the end of the frame after.
    EXPECT_EQ(StepUntil([this] { return GameSceneLoaded(); }, 10), 2);
}

TEST_F(StartupSequenceTest, XiaoMiLoadsAtOnceWhenTheLoginIsAlreadyDone) {
    Agree();
    GameData::gameIsStart = true;
    Launch(MultiPlatformType::XiaoMi);
    ASSERT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
    EXPECT_LE(*FrameOfSceneLoad(1), kGameSceneFrame + kRoundingSlack);
}

void Loaded() {
    NuvEvents::SplashAdsLoadedEvent();
}
void Showed() {
    NuvEvents::SplashAdsShowedEvent();
}
void Closed() {
    NuvEvents::SplashAdsClosedEvent();
}
void Failed() {
    NuvEvents::SplashAdsFailedEvent("no fill");
}

struct SplashCase {
    const char* name;
    void (*early)();                                  // raised at frame 20, before the wait, when set
    std::vector<std::pair<long, void (*)()>> raises;  // after this many frames of the wait
    long expectedEnd;  // frames of the wait after its first one until its handlers are gone
};

TEST_F(StartupSequenceTest, TheSplashWaitFollowsTheSplashEvents) {
    // The wait's first frame already takes one frame time off. Without events the remaining
    // 29 of its 0.5 s run out 29 frames later and the next frame (30) ends the wait. An event
    // raised after frame k sets 0.1 s (6 frame times, frames k+1 to k+6; over at k+7) or 8 s
    // (480 frame times; over at k+481).
    const std::vector<SplashCase> cases = {
        {"no splash", nullptr, {}, 30},
        {"loaded, closed 2 s later", nullptr, {{5, Loaded}, {125, Closed}}, 125 + 7},
        {"showed, never closed", nullptr, {{5, Showed}}, 5 + 481},
        {"loaded, then failed", nullptr, {{5, Loaded}, {10, Failed}}, 10 + 7},
        {"an event before the wait changes nothing", Loaded, {}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        Launch(MultiPlatformType::Brisel);
        if (c.early != nullptr) {
            Step(20);
            ASSERT_FALSE(SplashWaitRunning());
            c.early();
        }
        ASSERT_TRUE(StepUntil(SplashWaitRunning, 100));
        EXPECT_EQ(oto::Time::frameCount(), kSplashWaitBegins);
        long k = 0;
        size_t next = 0;
        for (; k < 1000 && SplashWaitRunning(); ++k) {
            while (next < c.raises.size() && c.raises[next].first == k) c.raises[next++].second();
            Step();
        }
        EXPECT_GE(k, c.expectedEnd);
        EXPECT_LE(k, c.expectedEnd + kRoundingSlack);
        EXPECT_FALSE(GameSceneLoaded());
        // The last 0.1 s (6 frames) follow; the scene activates the frame after its request.
        const auto more = StepUntil([this] { return GameSceneLoaded(); }, 100);
        ASSERT_TRUE(more);
        EXPECT_GE(*more, 7);
        EXPECT_LE(*more, 7 + kRoundingSlack);
    }
}

TEST_F(StartupSequenceTest, TheFirstLaunchReportsItselfOnce) {
    Launch(MultiPlatformType::Brisel);
    ASSERT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
    EXPECT_EQ(RecordedEvents(),
              (std::vector<std::string>{"Umeng_Init_OK", "Game_first_start", "SplashAd_Request"}));
    EXPECT_EQ(oto::PlayerPrefs::GetInt("Game_first_start", -1), 0);

    Relaunch();
    Launch(MultiPlatformType::Brisel);
    ASSERT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
    EXPECT_EQ(RecordedEvents(),
              (std::vector<std::string>{"Umeng_Init_OK", "Game_first_start", "SplashAd_Request",
                                        "Umeng_Init_OK", "SplashAd_Request"}));
    EXPECT_EQ(GameData::SessionNum(), 2);
}

TEST_F(StartupSequenceTest, AnEditorRunSendsNothingToTheSdkButLogsWhenAsked) {
    oto::Application::SetEditor(true);
    UseResourceCopy({"Prefabs/GameStartRoot.prefab.json", "Prefabs/NuvServiceRoot.prefab.json",
                     "DefaultAnalysisPrefab.prefab.json", "GamePolicyServicePopup.prefab.json",
                     "appInfo.json", "Scenes/StartScene.scene.json", "Scenes/GameScene.scene.json"});
    WriteResource(
        "GlobalSettingData.json",
        R"({"EnableAnalysisLog": true, "allPlatformItems": [{"curPlatform": "Brisel", "isSelected": true}]})");
    LaunchStartScene();
    ASSERT_TRUE(StepUntil([this] { return GameSceneLoaded(); }, 200));
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_EQ(log().Count(R"(UmengAnalysisControl -> SendEvent: {"Game_first_start":""})"), 1);
    EXPECT_EQ(log().Count(R"(UmengAnalysisControl -> SendEvent: {"Umeng_Init_OK":""})"), 1);
}

}  // namespace
