/*
 * Listens for the framework's ad notices and sends a named analytics event for each through
 * NuvAnalysisManager. Instance creates the component, Awake claims the shared handle and
 * subscribes, and OnDestroy undoes both. Notices reach private handlers, which send directly or go
 * through the static senders that other code can call as well. The ad position is read from the
 * manager's current place fields at the moment of sending, so a place must be set before its
 * notice arrives.
 */
#include "src/analytics/GameAnalysicTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/NuvEvents.h"

using NuvAnalysis::NuvAnalysisManager;

namespace {

// With no manager alive the event is dropped, not kept for later.
void Plain(const std::string& name) {
    if (auto* m = NuvAnalysisManager::Instance()) m->SendEvent(name);
}

// Takes a pointer to member, not a string, so the place is read only after the manager is known to
// exist. With CurFeedAdsPlace still at its default, Feed_clicked goes out with Position "None".
void WithPlace(const std::string& name, const std::string& param, std::string NuvAnalysisManager::*place) {
    if (auto* m = NuvAnalysisManager::Instance()) m->SendEventByDic(name, {{param, m->*place}});
}

}  // namespace

// The handle is set by Awake, not here, so the returned pointer relies on AddComponent having run
// Awake.
GameAnalysicTool* GameAnalysicTool::Instance() {
    if (!m_Tool) {
        oto::GameObject* go = oto::GameObject::Create("GameAnalysicTool");
        oto::DontDestroyOnLoad(go);
        go->AddComponent<GameAnalysicTool>();
    }
    return m_Tool.get();
}

// A second copy removes itself before subscribing; otherwise each notice would be sent to
// analytics twice.
void GameAnalysicTool::Awake() {
    if (m_Tool) {
        oto::Destroy(this);
        return;
    }
    m_Tool = this;
    Subscribe();
}

void GameAnalysicTool::OnDestroy() {
    // The tool lives for the whole run; its subscriptions end only with its object.
    if (m_Subscribed) Unsubscribe();
    // A duplicate being destroyed must leave the first tool's handle in place.
    if (m_Tool == this) m_Tool = nullptr;
}

// Each Add here needs the same event and handler pair in Unsubscribe, or a notice could still call
// into a destroyed tool.
void GameAnalysicTool::Subscribe() {
    m_Subscribed = true;
    NuvEvents::SplashAdsShowedEvent.Add(this, &GameAnalysicTool::OnSplashShowed);
    NuvEvents::SplashAdsFailedEvent.Add(this, &GameAnalysicTool::OnSplashFailed);
    NuvEvents::SplashAdsClosedEvent.Add(this, &GameAnalysicTool::OnSplashClosed);
    NuvEvents::rewardVideoResultEvent.Add(this, &GameAnalysicTool::OnRvResult);
    NuvEvents::RvShowedEvent.Add(this, &GameAnalysicTool::OnRvShowed);
    NuvEvents::RvClickEvent.Add(this, &GameAnalysicTool::OnRvClicked);
    // Full-screen and page ads share their showed and clicked handlers, so both are reported as FV
    // events with CurFullScreenAdPlace.
    NuvEvents::FullScreenAdsShowedEvent.Add(this, &GameAnalysicTool::OnFuScShowed);
    NuvEvents::PageAdsShowedEvent.Add(this, &GameAnalysicTool::OnFuScShowed);
    NuvEvents::FullScreenAdsSkipEvent.Add(this, &GameAnalysicTool::OnFuScSkipped);
    NuvEvents::FullScreenAdsClickdEvent.Add(this, &GameAnalysicTool::OnFuScClicked);
    NuvEvents::PageAdsClickdEvent.Add(this, &GameAnalysicTool::OnFuScClicked);
    NuvEvents::FeedAdsShowedEvent.Add(this, &GameAnalysicTool::OnFeedShowed);
    NuvEvents::FeedAdsClickedEvent.Add(this, &GameAnalysicTool::OnFeedClicked);
    NuvEvents::FeedAdsClosedEvent.Add(this, &GameAnalysicTool::OnFeedClosed);
}

void GameAnalysicTool::Unsubscribe() {
    m_Subscribed = false;
    NuvEvents::SplashAdsShowedEvent.Remove(this, &GameAnalysicTool::OnSplashShowed);
    NuvEvents::SplashAdsFailedEvent.Remove(this, &GameAnalysicTool::OnSplashFailed);
    NuvEvents::SplashAdsClosedEvent.Remove(this, &GameAnalysicTool::OnSplashClosed);
    NuvEvents::rewardVideoResultEvent.Remove(this, &GameAnalysicTool::OnRvResult);
    NuvEvents::RvShowedEvent.Remove(this, &GameAnalysicTool::OnRvShowed);
    NuvEvents::RvClickEvent.Remove(this, &GameAnalysicTool::OnRvClicked);
    NuvEvents::FullScreenAdsShowedEvent.Remove(this, &GameAnalysicTool::OnFuScShowed);
    NuvEvents::PageAdsShowedEvent.Remove(this, &GameAnalysicTool::OnFuScShowed);
    NuvEvents::FullScreenAdsSkipEvent.Remove(this, &GameAnalysicTool::OnFuScSkipped);
    NuvEvents::FullScreenAdsClickdEvent.Remove(this, &GameAnalysicTool::OnFuScClicked);
    NuvEvents::PageAdsClickdEvent.Remove(this, &GameAnalysicTool::OnFuScClicked);
    NuvEvents::FeedAdsShowedEvent.Remove(this, &GameAnalysicTool::OnFeedShowed);
    NuvEvents::FeedAdsClickedEvent.Remove(this, &GameAnalysicTool::OnFeedClicked);
    NuvEvents::FeedAdsClosedEvent.Remove(this, &GameAnalysicTool::OnFeedClosed);
}

void GameAnalysicTool::OnSplashShowed() { Plain("SplashAd_Loaded"); }
void GameAnalysicTool::OnSplashFailed(const std::string& /*info*/) { Plain("SplashAd_LoadFailed"); }
void GameAnalysicTool::OnSplashClosed() { Plain("SplashAd_Closed"); }
// The item is ignored; the reported position is whatever CurRvAdPlace holds when the result comes
// in.
void GameAnalysicTool::OnRvResult(const std::shared_ptr<AdsItemData>& /*item*/, bool rewarded) {
    SendRvResultEvent(rewarded);
}
void GameAnalysicTool::OnFeedShowed() { WithPlace("Feed_show_success", "Position", &NuvAnalysisManager::CurFeedAdsPlace); }
void GameAnalysicTool::OnFeedClicked() { WithPlace("Feed_clicked", "Position", &NuvAnalysisManager::CurFeedAdsPlace); }
void GameAnalysicTool::OnFeedClosed() { WithPlace("Feed_closed", "Position", &NuvAnalysisManager::CurFeedAdsPlace); }

// A true result means the video was completed. A false one is sent as RV_show_fail with the same
// fixed reason, whatever caused it.
void GameAnalysicTool::SendRvResultEvent(bool pResult) {
    auto* m = NuvAnalysisManager::Instance();
    if (m == nullptr) return;
    if (pResult) {
        m->SendEventByDic("RV_played_complete", {{"Position", m->CurRvAdPlace}});
    } else {
        m->SendEventByDic("RV_show_fail", {{"Position", m->CurRvAdPlace}, {"Reason", "SDKCallback"}});
    }
}

void GameAnalysicTool::SendRvShowedEvent() { WithPlace("RV_show_success", "Position", &NuvAnalysisManager::CurRvAdPlace); }
void GameAnalysicTool::SendRvClickEvent() { WithPlace("RV_clicked", "Position", &NuvAnalysisManager::CurRvAdPlace); }
void GameAnalysicTool::SendFuScShowedEvent() {
    WithPlace("FV_show_success", "Position", &NuvAnalysisManager::CurFullScreenAdPlace);
}
void GameAnalysicTool::SendFuScSkipedEvent() { WithPlace("FV_skip", "Skiped", &NuvAnalysisManager::CurFullScreenAdPlace); }
void GameAnalysicTool::SendFuScClickedEvent() {
    WithPlace("FV_clicked", "Position", &NuvAnalysisManager::CurFullScreenAdPlace);
}
// No notice is subscribed for this event, nor for the banner events and the feed request, so they
// go out only when their senders are called directly.
void GameAnalysicTool::SendFuScPlayEvent() { WithPlace("FV_request", "Position", &NuvAnalysisManager::CurFullScreenAdPlace); }

// Stores the place before sending, because the later banner events read it back: after a request
// for "Home", SendShowBannerEvent reports Position "Home". Without a manager the place is not
// remembered either.
void GameAnalysicTool::SendRequesetBannerEvent(const std::string& place) {
    if (auto* m = NuvAnalysisManager::Instance()) {
        m->CurBannerAdPlace = place;
        m->SendEventByDic("Banner_request", {{"Position", place}});
    }
}

void GameAnalysicTool::SendShowBannerEvent() {
    WithPlace("Banner_show_success", "Position", &NuvAnalysisManager::CurBannerAdPlace);
}
void GameAnalysicTool::SendClickedBannerEvent() {
    WithPlace("Banner_clicked", "Position", &NuvAnalysisManager::CurBannerAdPlace);
}
void GameAnalysicTool::SendCloseBannerEvent() { WithPlace("Banner_closed", "Position", &NuvAnalysisManager::CurBannerAdPlace); }
// Unlike the banner request, this does not set the place; CurFeedAdsPlace must already be right.
void GameAnalysicTool::SendFeedAdsRequestEvent() {
    WithPlace("Feed_request", "Position", &NuvAnalysisManager::CurFeedAdsPlace);
}
