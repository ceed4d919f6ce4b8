/*
 * Collects the ad providers at start-up, then drives them from per-frame countdowns that request
 * ads and announce changes of readiness. Queries combine the enable switches and debug settings
 * with what the live providers answer. Page, feed and splash ads go to the first ready provider,
 * while banner calls and the hide calls go to all live ones. Watchdogs end a video or full-screen
 * flow whose close never arrives, and callbacks from other threads are moved to the main loop
 * before they touch this state.
 */
#include "src/ads/NuvAdsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvConfirmPopup.h"

namespace NuvAds {

namespace {

constexpr float kReadinessCheckSeconds = 1.0f;
constexpr float kFirstPageAdRequest = 1.0f;
constexpr float kPageAdsFailedTimeLimit = 15.0f;
constexpr float kPageAdsAfterClose = 0.05f;

}  // namespace

void NuvAdsManager::InitService() {
    s_Instance = this;
    oto::GameObject* root = gameObject();

    curBanners.Collect(root);
    for (NuvBannerBase* provider : curBanners.Live()) provider->InitBanner();

    curPageAds.Collect(root);
    for (NuvPageAdsBase* provider : curPageAds.Live()) provider->InitPageAds();
    // The flag keeps a repeated InitService from adding the close handler twice; OnDestroy uses it
    // to remove the handler once.
    if (!m_Subscribed) {
        m_Subscribed = true;
        NuvEvents::pageAdsCloseEvent.Add(this, &NuvAdsManager::OnPageAdsClosed);
    }
    // The first page request goes out about 1 s after this, and later ones follow the hub's limit,
    // set here to 15 s.
    m_PageAdTime = kFirstPageAdRequest;
    NuvEvents::PageAdsFailedTimeLimit = kPageAdsFailedTimeLimit;

    InitRvProvider();
    InitFullScreenProviders();

    m_CurFeedAds.Collect(root);
    for (NuvFeedAdsBase* provider : m_CurFeedAds.Live()) provider->InitFeedAds();

    m_CurSplashAds.Collect(root);
    for (NuvSplashAdsBase* provider : m_CurSplashAds.Live()) provider->InitSplashAds();
}

void NuvAdsManager::OnDestroy() {
    if (m_Subscribed) {
        m_Subscribed = false;
        NuvEvents::pageAdsCloseEvent.Remove(this, &NuvAdsManager::OnPageAdsClosed);
    }
    // A manager destroyed after another has taken over must leave the newer instance registered.
    if (s_Instance == this) s_Instance = nullptr;
}

void NuvAdsManager::Update() {
    const float dt = oto::Time::deltaTime();

    // Page ads request on their cycle whatever the switches say.
    m_PageAdTime -= dt;
    if (m_PageAdTime < 0) {
        // The limit is read from the hub at each restart, so a value changed there takes effect
        // with the next cycle, not the running one.
        m_PageAdTime = NuvEvents::PageAdsFailedTimeLimit;
        for (NuvPageAdsBase* provider : curPageAds.Live()) provider->RequestPageAds();
    }

    // Videos reload by themselves; here only a change of readiness is told.
    m_RvAdsRefreshTime -= dt;
    if (m_RvAdsRefreshTime < 0) {
        m_RvAdsRefreshTime = kReadinessCheckSeconds;
        const bool ready = IsRvReady();
        // Comparing with the last told state raises the event on a change alone: false, true,
        // true, false over four checks raises it twice if the stored state was false.
        if (ready != m_RvAdsRewady) {
            m_RvAdsRewady = ready;
            NuvEvents::refreshRvStatusEvent();
        }
    }

    // While the switch is off the countdown stands still. It starts at 0, so the first running
    // frame after switching on sends a request.
    if (EnableFullScreenAd) {
        m_FuScAdsRequestTime -= dt;
        if (m_FuScAdsRequestTime < 0) {
            m_FuScAdsRequestTime = NuvEvents::FvFailedTimeLimit;
            for (NuvFullScreenAdsBase* provider : m_CurFullScreenAds.Live()) provider->RequestFuScAds();
        }
    }
    // This check runs outside the switch on purpose: turning full-screen ads off makes
    // IsFuScAdsReady false, and listeners must still be told.
    m_FuScAdsRefreshTime -= dt;
    if (m_FuScAdsRefreshTime < 0) {
        m_FuScAdsRefreshTime = kReadinessCheckSeconds;
        const bool ready = IsFuScAdsReady();
        if (ready != m_FuScAdsReady) {
            m_FuScAdsReady = ready;
            NuvEvents::refreshFuScreenAdsStatusEvent();
        }
    }

    if (EnableFeedAds) {
        m_FeedAdsTime -= dt;
        if (m_FeedAdsTime < 0) {
            m_FeedAdsTime = NuvEvents::FeedAdsFailedTimeLimit;
            for (NuvFeedAdsBase* provider : m_CurFeedAds.Live()) provider->RequestFeedAds();
        }
    }

    // Unscaled time keeps a paused or slowed game clock from stretching the 90 s limit.
    UpdateWatchdogs(oto::Time::unscaledDeltaTime());
}

// The switch outranks the debug settings. In debug mode or an empty package the answer is true
// even with no provider, because ShowRewardVideo can then give a simulated result.
bool NuvAdsManager::IsRvReady() {
    if (!EnableRv) return false;
    const auto& settings = NuvFramework::GlobalSettingData::Instance();
    if (settings.isDebugMode || settings.IsEmptyPackage) return true;
    NuvRvAdsBase* provider = curRvAds.First();
    return provider != nullptr && provider->IsRvReady();
}

bool NuvAdsManager::IsFuScAdsReady() {
    if (!EnableFullScreenAd) return false;
    if (NuvFramework::GlobalSettingData::Instance().isDebugMode) return true;
    for (NuvFullScreenAdsBase* provider : m_CurFullScreenAds.Live()) {
        if (provider->IsFuScAdsReady()) return true;
    }
    return false;
}

bool NuvAdsManager::IsPageAdsReady() {
    for (NuvPageAdsBase* provider : curPageAds.Live()) {
        if (provider->IsPageAdsReady()) return true;
    }
    return false;
}

// Debug mode counts as ready in the editor alone; on a device a live provider must really be
// ready.
bool NuvAdsManager::IsFeedAdsReady() {
    if (!EnableFeedAds) return false;
    if (NuvFramework::GlobalSettingData::Instance().isDebugMode && oto::Application::isEditor()) return true;
    for (NuvFeedAdsBase* provider : m_CurFeedAds.Live()) {
        if (provider->IsFeedAdsReady()) return true;
    }
    return false;
}

void NuvAdsManager::ShowPageAds() {
    for (NuvPageAdsBase* provider : curPageAds.Live()) {
        if (!provider->IsPageAdsReady()) continue;
        // Set before the provider is called, so that a close reported from inside ShowPageAds
        // clears the flag and is not overwritten afterwards.
        m_IsPageAdsPlaying = true;
        provider->ShowPageAds();
        return;
    }
}

void NuvAdsManager::OnPageAdsClosed() {
    if (!OnMainLoop("pageAdsCloseEvent", [self = oto::Handle<NuvAdsManager>(this)] {
            if (self) self->OnPageAdsClosed();
        }))
        return;
    m_IsPageAdsPlaying = false;
    // The next request follows 0.05 s after the close instead of waiting out the old countdown,
    // and the cycle returns to 15 s.
    m_PageAdTime = kPageAdsAfterClose;
    NuvEvents::PageAdsFailedTimeLimit = kPageAdsFailedTimeLimit;
}

void NuvAdsManager::ShowBanner() {
    for (NuvBannerBase* provider : curBanners.Live()) provider->ShowBanner();
}

void NuvAdsManager::HideBanner() {
    for (NuvBannerBase* provider : curBanners.Live()) provider->HideBanner();
}

void NuvAdsManager::ShowFeedAds() {
    for (NuvFeedAdsBase* provider : m_CurFeedAds.Live()) {
        if (!provider->IsFeedAdsReady()) continue;
        provider->ShowFeedAds();
        return;
    }
}

void NuvAdsManager::HideFeedAds() {
    for (NuvFeedAdsBase* provider : m_CurFeedAds.Live()) provider->HideFeedAds();
}

void NuvAdsManager::ShowSplashAds() {
    for (NuvSplashAdsBase* provider : m_CurSplashAds.Live()) {
        if (!provider->IsSplashAdsReady()) continue;
        provider->ShowSplashAds();
        return;
    }
}

void NuvAdsManager::HideSplashAds() {
    for (NuvSplashAdsBase* provider : m_CurSplashAds.Live()) provider->HideSplashAds();
}

void NuvAdsManager::UpdateWatchdogs(float pRealDelta) {
    if (m_RvFlow == Flow::Showing) {
        m_RvShownSeconds += pRealDelta;
        // The close handler moves the flow to Waiting, so this fires once per flow. A result
        // already received still counts: rewarded at 30 s with no close by 90 s ends as rewarded.
        if (m_RvShownSeconds > kFlowWatchdogSeconds) {
            oto::Debug::LogError(
                "NuvAdsManager -> the rewarded video reported no close within 90 s; its flow "
                "ends as if it had closed");
            OnRvClosed();
        }
    }
    if (m_FuScFlow == Flow::Showing) {
        m_FuScShownSeconds += pRealDelta;
        if (m_FuScShownSeconds > kFlowWatchdogSeconds) {
            oto::Debug::LogError(
                "NuvAdsManager -> the full-screen ad reported no close within 90 s; its flow "
                "ends as if it had closed");
            OnFuScClosed();
        }
    }
}

// False means pAnswer was not stored and will not be called, so the caller must carry on by
// itself. True means the answer arrives later through the popup.
bool NuvAdsManager::AskConfirm(std::function<void(bool)> pAnswer) {
    NuvFramework::NuvConfirmPopup* popup =
        NuvFramework::NuvConfirmPopup::ShowPop(NuvFramework::NuvConfirmPopup::kResourcePath, true);
    if (popup == nullptr) {
        oto::Debug::LogWarning("NuvAdsManager -> no NuvConfirmPopup to stand in for the ad; answered no");
        return false;
    }
    popup->resAc = std::move(pAnswer);
    return true;
}

// A caller must return at once on false, because pRetry runs the same call again on the main loop.
// Retries hold a handle to the manager, so one that runs after its destruction does nothing.
bool NuvAdsManager::OnMainLoop(const char* pWhat, std::function<void()> pRetry) {
    if (oto::MainLoop::IsMainThread()) return true;
    // Logged from the main loop too: log hooks may touch game state.
    oto::MainLoop::Post([what = std::string(pWhat), retry = std::move(pRetry)] {
        oto::Debug::LogError("NuvAdsManager -> " + what +
                             " was called off the main loop; it ran on the main loop "
                             "one frame later");
        retry();
    });
    return false;
}

}  // namespace NuvAds
