/*
 * Runs the start scene as one coroutine that moves on frame by frame, from consent to loading the
 * game scene. The splash wait is a countdown in m_SplashAdsTime: the coroutine lowers it each
 * frame while the ad events overwrite it, so they lengthen or cut short the wait without touching
 * the coroutine. The handlers are attached only around that wait. A missing start root ends the
 * sequence early with a quit request.
 */
#include "src/frame/GameInitSceneManager.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/platform/NuvPermissionHandler.h"
#include "src/platform/NuvPlatformSdkManager.h"

using oto::WaitForEndOfFrame;
using oto::WaitForSeconds;

namespace {

constexpr int kGameSceneIndex = 1;

void SendAnalytics(const std::string& name) {
    // Without an analytics manager the event is dropped, and start-up goes on.
    if (auto* m = NuvAnalysis::NuvAnalysisManager::Instance()) m->SendEvent(name);
}

}  // namespace

void GameInitSceneManager::Fields(oto::FieldReader& f) {
    f("SplashUiIOS", SplashUiIOS)("GameStartRoot", GameStartRoot)("CanvasParent", CanvasParent)("SceneEventSystem", SceneEventSystem)(
        "m_SplashAdsTime", m_SplashAdsTime);
}

void GameInitSceneManager::Start() {
    if (SplashUiIOS) SplashUiIOS->SetActive(oto::Application::platform() == oto::RuntimePlatform::IPhonePlayer);
    StartCoroutine(ProcessStartGame());
}

void GameInitSceneManager::OnDestroy() {
    // Covers destruction in the middle of the ad wait, when the static events still hold handlers
    // bound to this object. The flag skips the removal when the sequence has already done it.
    if (m_SplashSubscribed) UnsubscribeSplash();
}

std::vector<std::string> GameInitSceneManager::PermissionsFor(MultiPlatformType channel) {
    switch (channel) {
        case MultiPlatformType::iOS:
        // An empty list makes RequestStartPermissions return without asking for anything.
        case MultiPlatformType::Brisel: return {};
        case MultiPlatformType::XiaoMi:
            return {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE",
                    "android.permission.ACCESS_NETWORK_STATE",   "android.permission.READ_PHONE_STATE",
                    "android.permission.GET_TASKS",              "android.permission.GET_ACCOUNTS",
                    "android.permission.REQUEST_INSTALL_PACKAGES"};
        default:
            return {"android.permission.READ_PHONE_STATE", "android.permission.WRITE_EXTERNAL_STORAGE",
                    "android.permission.ACCESS_COARSE_LOCATION"};
    }
}

void GameInitSceneManager::RequestStartPermissions(MultiPlatformType channel) {
    if (oto::Application::isEditor()) return;
    const std::vector<std::string> permissions = PermissionsFor(channel);
    if (permissions.empty()) return;
    NuvFramework::PermissionCallbacks callbacks;
    callbacks.granted = [](const std::string& p) { oto::Debug::Log("PermissionA " + p); };
    callbacks.denied = [](const std::string& p) { oto::Debug::Log("PermissionB " + p); };
    callbacks.deniedAndDontAskAgain = [](const std::string& p) { oto::Debug::Log("PermissionC " + p); };
    NuvFramework::NuvPermissionHandler::RequestPermissions(permissions, std::move(callbacks));
}

void GameInitSceneManager::SubscribeSplash() {
    m_SplashSubscribed = true;
    NuvEvents::SplashAdsLoadedEvent.Add(this, &GameInitSceneManager::OnSplashLoadedEvent);
    // Loaded and showed share one handler, so each sets the countdown to 8 seconds afresh: an ad
    // that shows 2 seconds after loading gets a full 8 seconds from that moment, not the 6 that
    // were left.
    NuvEvents::SplashAdsShowedEvent.Add(this, &GameInitSceneManager::OnSplashLoadedEvent);
    NuvEvents::SplashAdsFailedEvent.Add(this, &GameInitSceneManager::OnSplashFailedEvent);
    NuvEvents::SplashAdsClosedEvent.Add(this, &GameInitSceneManager::OnSplashClosedEvent);
}

// Must mirror SubscribeSplash pair by pair; an event added there and not removed here would keep
// its handler.
void GameInitSceneManager::UnsubscribeSplash() {
    m_SplashSubscribed = false;
    NuvEvents::SplashAdsLoadedEvent.Remove(this, &GameInitSceneManager::OnSplashLoadedEvent);
    NuvEvents::SplashAdsShowedEvent.Remove(this, &GameInitSceneManager::OnSplashLoadedEvent);
    NuvEvents::SplashAdsFailedEvent.Remove(this, &GameInitSceneManager::OnSplashFailedEvent);
    NuvEvents::SplashAdsClosedEvent.Remove(this, &GameInitSceneManager::OnSplashClosedEvent);
}

oto::Co GameInitSceneManager::ProcessStartGame() {
    // The analytics listener exists from here on, before any ad can show.
    GameAnalysicTool::Instance();
    co_await WaitForEndOfFrame{};

    const MultiPlatformType channel = NuvFramework::GlobalSettingData::Instance().CurPlatformType();
    // Brisel skips both the consent popup and the permission request.
    if (channel != MultiPlatformType::Brisel) {
        oto::Transform* parent = CanvasParent ? CanvasParent->transform() : nullptr;
        // The handle turns null once the popup is gone, which ends the wait below; permissions are
        // therefore requested only after the popup has closed.
        oto::Handle<GamePolicyServicePopup> popup = GamePolicyServicePopup::Create(parent);
        while (popup) co_await WaitForEndOfFrame{};
        // The sequence does not wait for the answers; the callbacks only log them, so a denial
        // does not stop the start.
        RequestStartPermissions(channel);
    }

    if (SceneEventSystem) {
        // Switched off before the root is instantiated, so the two input dispatchers are not
        // active together.
        SceneEventSystem->SetActive(false);
        oto::Destroy(SceneEventSystem.get());
    }
    if (GameStartRoot) {
        oto::Instantiate(GameStartRoot);
    } else {
        oto::Debug::LogError("GameInitSceneManager -> GameStartRoot 未设置");
        // Without the root nothing of the game ever comes: a start-up error, not a silent wait.
        oto::Debug::LogError("The game cannot start: its start root (\"Prefabs/GameStartRoot\", set in the start "
                             "scene) did not load");
        oto::Application::Quit(1);
        // Leaves the coroutine, so no analytics event, ad request or scene load follows the quit
        // request.
        co_return;
    }
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds{0.5f};

    SendAnalytics("Umeng_Init_OK");
    // The key's presence is the marker, not its value, which is 0. Wiping the key-value store
    // makes the next start count as the first again.
    if (!oto::PlayerPrefs::HasKey("Game_first_start")) {
        SendAnalytics("Game_first_start");
        oto::PlayerPrefs::SetInt("Game_first_start", 0);
    }

    // Subscribed before the ad is requested, so an event raised during ShowSplashAds itself is not
    // missed.
    SubscribeSplash();
    SendAnalytics("SplashAd_Request");
    if (auto* ads = NuvAds::NuvAdsManager::Instance()) ads->ShowSplashAds();

    // With the default 0.5 and no ad event, the wait ends after about half a second. A loaded ad
    // raises it to 8, and closing or failing cuts it to 0.1, so even an ad that reports nothing
    // more cannot hold up the start for good.
    while (m_SplashAdsTime > 0) {
        m_SplashAdsTime -= oto::Time::deltaTime();
        co_await oto::NextFrame{};
    }
    // From here on late ad events no longer reach this object.
    UnsubscribeSplash();
    co_await WaitForSeconds{0.1f};

    if (channel != MultiPlatformType::XiaoMi) {
        oto::SceneManager::LoadSceneAsync(kGameSceneIndex);
        co_return;
    }
    // Init comes before Login. The game scene then loads only after GameData::gameIsStart turns
    // true, which is checked at the end of each frame.
    if (auto* sdk = NuvFramework::NuvPlatformSdkManager::Instance()) {
        sdk->Init();
        sdk->Login();
    }
    while (!GameData::gameIsStart) co_await WaitForEndOfFrame{};
    oto::SceneManager::LoadSceneAsync(kGameSceneIndex);
}
