// The rewarded-video flow: the empty-package and debug shortcuts, the real video, the
// provider's result and close, and the wait that turns them into one result event.
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "src/ads/NuvAdsManager.h"
#include "src/data/GameLocalization.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvTipMessage.h"

namespace NuvAds {

namespace {

// Seconds until readiness is checked again after a video, so buttons follow the change sooner than
// the usual 1 s check.
constexpr float kReadinessAfterVideo = 0.1f;

std::string ItemName(const std::shared_ptr<AdsItemData>& pItem) {
    return pItem ? pItem->rvItemId : std::string("(none)");
}

}  // namespace

void NuvAdsManager::InitRvProvider() {
    curRvAds.Collect(gameObject());
    // Dropping the others before the callbacks are attached means a single provider can drive the
    // one video flow.
    curRvAds.KeepFirst();
    m_RvAdsRefreshTime = 1.0f;
    NuvRvAdsBase* provider = curRvAds.First();
    if (provider == nullptr) return;
    provider->InitRvAds();
    const oto::Handle<NuvAdsManager> self(this);
    // Appending keeps callbacks set earlier on the provider; they run before the manager's own.
    provider->SetRvClosedAc(AppendAc(provider->RvClosedAc(), [self] {
        if (self) self->OnRvClosed();
    }));
    provider->SetRvResultAc(AppendAc(provider->RvResultAc(), [self](bool pRewarded) {
        if (self) self->OnRvResult(pRewarded);
    }));
}

void NuvAdsManager::TryRequestRvAd() {
    NuvRvAdsBase* provider = curRvAds.First();
    if (provider == nullptr) {
        oto::Debug::LogError("TryRequestRvAd 无广告平台配置!");
        return;
    }
    provider->RequestRvAds();
}

void NuvAdsManager::ShowRewardVideo(const std::shared_ptr<AdsItemData>& pItem) {
    // A second request while a video is open would take over the first one's outcome.
    if (m_RvFlow != Flow::Idle) {
        oto::Debug::LogWarning("NuvAdsManager -> ShowRewardVideo " + ItemName(pItem) +
                               " refused: the video of " + ItemName(m_CurRvItem) +
                               " has not reported its result yet");
        return;
    }
    m_CurRvItem = pItem;
    const auto& settings = NuvFramework::GlobalSettingData::Instance();
    // An empty package rewards at once: the result event is raised before ShowRewardVideo returns,
    // so callers must be ready for it by then.
    if (settings.IsEmptyPackage) {
        ContinueRewardVideo(pItem, true);
        return;
    }
    // A yes gives a simulated reward. A no shows the real video on a device but reports "not
    // rewarded" in the editor, as does a popup that cannot be opened there.
    if (settings.isDebugMode || oto::Application::isEditor()) {
        // The popup's answer belongs to this request, whatever is asked while it is open.
        const oto::Handle<NuvAdsManager> self(this);
        if (AskConfirm([self, pItem](bool pYes) {
                if (self) self->ContinueRewardVideo(pItem, pYes);
            }))
            return;
    }
    ContinueRewardVideo(pItem, false);
}

void NuvAdsManager::ContinueRewardVideo(const std::shared_ptr<AdsItemData>& pItem, bool pSimulated) {
    // The editor never gets past this point, so no provider is asked to show a video there. The
    // event carries pSimulated as its outcome: true after a yes or in an empty package, false
    // otherwise.
    if (pSimulated || oto::Application::isEditor()) {
        NuvEvents::rewardVideoResultEvent(pItem, pSimulated);
        return;
    }
    NuvRvAdsBase* provider = curRvAds.First();
    if (provider == nullptr) {
        oto::Debug::LogError("ShowRewardVideo 无广告平台配置!");
        // With no provider there will be no callback, so the failure is reported here or the
        // requester would wait for an outcome in vain.
        NuvEvents::rewardVideoResultEvent(pItem, false);
        return;
    }
    if (m_RvFlow != Flow::Idle) {
        // A declined debug popup that answered after another video started.
        oto::Debug::LogWarning("NuvAdsManager -> the video of " + ItemName(pItem) +
                               " is not shown: the video of " + ItemName(m_CurRvItem) + " is still open");
        return;
    }
    // The provider is asked directly because the manager's IsRvReady answers true in debug mode
    // whatever the provider's state. When it is not ready, no flow opens and a new video is
    // requested.
    if (!provider->IsRvReady()) {
        NuvTipMessage::Show(GameLocalization::Get("txt_rv_tip_not_ready"));
        provider->RequestRvAds();
        return;
    }
    // Restores this request's item if another one replaced it while the popup was open. The status
    // is cleared and the flow opened before ShowRvAds, so a callback made from inside that call is
    // counted.
    m_CurRvItem = pItem;
    m_RvClosedStatus = kStatusNone;
    m_RvFlow = Flow::Showing;
    m_RvShownSeconds = 0;
    provider->ShowRvAds();
}

void NuvAdsManager::OnRvResult(bool pRewarded) {
    if (!OnMainLoop("RvResultAc", [self = oto::Handle<NuvAdsManager>(this), pRewarded] {
            if (self) self->OnRvResult(pRewarded);
        }))
        return;
    const std::string said = pRewarded ? "rewarded" : "not rewarded";
    if (m_RvFlow == Flow::Idle) {
        oto::Debug::LogWarning("NuvAdsManager -> a rewarded-video result (" + said +
                               ") came after its video's flow had ended; it is not counted");
        return;
    }
    if (m_RvClosedStatus != kStatusNone) {
        oto::Debug::LogWarning("NuvAdsManager -> a second rewarded-video result (" + said +
                               ") for the same video is ignored");
        return;
    }
    // Stored for RvRewardWait, not announced: the event has to wait for the close. A result is
    // accepted while Showing or Waiting, so providers may report it on either side of the close.
    m_RvClosedStatus = pRewarded ? kStatusRewarded : kStatusNotRewarded;
}

void NuvAdsManager::OnRvClosed() {
    if (!OnMainLoop("RvClosedAc", [self = oto::Handle<NuvAdsManager>(this)] {
            if (self) self->OnRvClosed();
        }))
        return;
    if (m_RvFlow == Flow::Idle) {
        oto::Debug::LogWarning("NuvAdsManager -> a rewarded-video close came with no video open; ignored");
        return;
    }
    if (m_RvFlow == Flow::Waiting) {
        oto::Debug::LogWarning(
            "NuvAdsManager -> a second rewarded-video close for the same video is ignored");
        return;
    }
    // Leaving Showing stops the watchdog and makes a repeated close harmless, so one video starts
    // one wait. The watchdog also ends a flow through this method.
    m_RvFlow = Flow::Waiting;
    StartCoroutine(RvRewardWait());
}

oto::Co NuvAdsManager::RvRewardWait() {
    // The result may come up to two seconds after the close.
    float left = kRewardWaitSeconds;
    // A result 0.5 s after the close ends the loop early and is reported. One after 3 s finds the
    // flow Idle, is logged and not counted, and the video has already ended as not rewarded.
    while (m_RvClosedStatus == kStatusNone && left > 0) {
        left -= oto::Time::deltaTime();
        co_await oto::WaitForEndOfFrame{};
    }
    // The status is read after these two frames, so a result that lands during them still counts
    // even though the 2 s have run out.
    co_await oto::WaitForEndOfFrame{};
    co_await oto::WaitForEndOfFrame{};
    // Held locally because a listener that starts the next video replaces m_CurRvItem while this
    // event is still being raised. A null item is reported as not rewarded whatever the provider
    // said.
    const std::shared_ptr<AdsItemData> item = m_CurRvItem;
    const bool rewarded = item != nullptr && m_RvClosedStatus == kStatusRewarded;
    // The flow is over before anyone hears of it, so a listener may start the next video.
    m_RvClosedStatus = kStatusNone;
    m_RvAdsRefreshTime = kReadinessAfterVideo;
    m_RvFlow = Flow::Idle;
    NuvEvents::rewardVideoResultEvent(item, rewarded);
}

}  // namespace NuvAds
