/*
 * Requests banners from one endless coroutine, which shares m_BannerStatus with the event
 * handlers. The loop moves the status to InRequest, and the events move it to Loaded or back to a
 * state that permits a request. Handlers never ask for a banner themselves, so a change takes
 * effect on the loop's next turn.
 */
#include "src/ads/GameAutoBanner.h"

#include "engine/tween/TweenManager.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/frame/NuvEvents.h"

using NuvAds::NuvAdsStatus;

void GameAutoBanner::Start() {
    StartCoroutine(BannerLoop());
}

oto::Co GameAutoBanner::BannerLoop() {
    co_await oto::WaitForSeconds{kStartDelay};
    // Subscribed before the first request, so that an event raised during ShowBanner already finds
    // its handler.
    Subscribe();
    for (;;) {
        NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
        const bool idle =
            m_BannerStatus == NuvAdsStatus::LoadFailed || m_BannerStatus == NuvAdsStatus::ShouldShow;
        if (ads != nullptr && ads->ShouldShowBanner && idle) {
            // Set before the call: if ShowBanner raised a failure at once, setting it afterwards
            // would overwrite LoadFailed and stop the retries.
            m_BannerStatus = NuvAdsStatus::InRequest;
            ads->ShowBanner();
        }
        // Read anew each turn: the provider lengthens it after each failure.
        co_await oto::WaitForSeconds{NuvEvents::BannerFailedTimeLimit};
    }
}

void GameAutoBanner::Subscribe() {
    if (m_Subscribed) return;
    m_Subscribed = true;
    NuvEvents::BannerShowEvent.Add(this, &GameAutoBanner::OnBannerShow);
    NuvEvents::BannerClickEvent.Add(this, &GameAutoBanner::OnBannerClick);
    NuvEvents::BannerFailedEvent.Add(this, &GameAutoBanner::OnBannerFailed);
    NuvEvents::BannerNotInitEvent.Add(this, &GameAutoBanner::OnBannerFailed);
    NuvEvents::BannerClosedEvent.Add(this, &GameAutoBanner::OnBannerClosed);
}

void GameAutoBanner::OnDestroy() {
    // An object destroyed during the start delay has not subscribed yet and has nothing to remove.
    if (!m_Subscribed) return;
    m_Subscribed = false;
    NuvEvents::BannerShowEvent.Remove(this, &GameAutoBanner::OnBannerShow);
    NuvEvents::BannerClickEvent.Remove(this, &GameAutoBanner::OnBannerClick);
    NuvEvents::BannerFailedEvent.Remove(this, &GameAutoBanner::OnBannerFailed);
    NuvEvents::BannerNotInitEvent.Remove(this, &GameAutoBanner::OnBannerFailed);
    NuvEvents::BannerClosedEvent.Remove(this, &GameAutoBanner::OnBannerClosed);
}

void GameAutoBanner::OnBannerShow() {
    m_BannerStatus = NuvAdsStatus::Loaded;
    GameAnalysicTool::SendShowBannerEvent();
}

void GameAutoBanner::OnBannerClick() {
    GameAnalysicTool::SendClickedBannerEvent();
}

void GameAutoBanner::OnBannerFailed() {
    m_BannerStatus = NuvAdsStatus::LoadFailed;
}

void GameAutoBanner::OnBannerClosed() {
    GameAnalysicTool::SendCloseBannerEvent();
    const oto::Handle<GameAutoBanner> self(this);
    // The status is left alone until the delay ends, so a Loaded banner still counts as loaded and
    // the loop stays idle.
    oto::TweenManager::DelayedCall(
        kPauseAfterClose,
        [self] {
            // The component may be gone by the time this runs, hence the handle.
            if (self) self->m_BannerStatus = NuvAdsStatus::ShouldShow;
        },
        this);
}
