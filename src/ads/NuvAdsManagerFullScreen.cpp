// The full-screen flow: the debug popup, the first ready provider, its result and close, and
// the wait that turns them into one result event.
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "src/ads/NuvAdsManager.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"

namespace NuvAds {

namespace {

// Seconds from the end of a full-screen flow to the next request, replacing whatever was left of
// the request countdown.
constexpr float kRequestAfterClose = 1.0f;

}  // namespace

void NuvAdsManager::InitFullScreenProviders() {
    m_CurFullScreenAds.Collect(gameObject());
    const oto::Handle<NuvAdsManager> self(this);
    for (NuvFullScreenAdsBase* provider : m_CurFullScreenAds.Live()) {
        provider->InitFuScAds();
        // The manager's callback is appended, so listeners already set on the provider are kept
        // and run before it. The handle turns a callback that outlives the manager into a no-op.
        provider->SetFuScClosedAc(AppendAc(provider->FuScClosedAc(), [self] {
            if (self) self->OnFuScClosed();
        }));
        provider->SetFuScResultAc(AppendAc(provider->FuScResultAc(), [self](bool pCompleted) {
            if (self) self->OnFuScResult(pCompleted);
        }));
    }
}

void NuvAdsManager::ShowFullScreenAds(const std::shared_ptr<AdsItemData>& pItem) {
    if (m_IsFuScAdsPlaying) return;
    m_CurFuScItem = pItem;
    // In debug mode a yes in the popup stands in for a watched ad, and a no goes on to the real
    // providers. If the popup cannot open, the real path below is taken straight away.
    if (NuvFramework::GlobalSettingData::Instance().isDebugMode) {
        const oto::Handle<NuvAdsManager> self(this);
        if (AskConfirm([self, pItem](bool pYes) {
                if (self) self->ContinueFullScreen(pItem, pYes);
            }))
            return;
    }
    ContinueFullScreen(pItem, false);
}

void NuvAdsManager::ContinueFullScreen(const std::shared_ptr<AdsItemData>& pItem, bool pConfirmed) {
    if (pConfirmed) {
        // A confirmed popup raises the result directly. No flow is opened, so there is no close to
        // wait for and nothing to reset.
        NuvEvents::fullScreenAdsResultAc(pItem, true);
        return;
    }
    // A declined debug popup may answer after another ad started.
    if (m_IsFuScAdsPlaying) return;
    for (NuvFullScreenAdsBase* provider : m_CurFullScreenAds.Live()) {
        if (!provider->IsFuScAdsReady()) continue;
        // The item is stored again because another request may have replaced it while the popup
        // was open. All flow state is set before ShowFuScAds, since a provider may call back from
        // inside it and an Idle flow would drop that result.
        m_CurFuScItem = pItem;
        m_FuScAdsStatus = kStatusNone;
        m_IsFuScAdsPlaying = true;
        m_FuScFlow = Flow::Showing;
        m_FuScShownSeconds = 0;
        provider->ShowFuScAds();
        return;
    }
}

void NuvAdsManager::OnFuScResult(bool pCompleted) {
    if (!OnMainLoop("FuScResultAc", [self = oto::Handle<NuvAdsManager>(this), pCompleted] {
            if (self) self->OnFuScResult(pCompleted);
        }))
        return;
    const std::string said = pCompleted ? "completed" : "not completed";
    if (m_FuScFlow == Flow::Idle) {
        oto::Debug::LogWarning("NuvAdsManager -> a full-screen result (" + said +
                               ") came after its ad's flow had ended; it is not counted");
        return;
    }
    if (m_FuScAdsStatus != kStatusNone) {
        oto::Debug::LogWarning("NuvAdsManager -> a second full-screen result (" + said +
                               ") for the same ad is ignored");
        return;
    }
    // The result is only noted here, whether it comes before or after the close; FuScResultWait
    // raises the event. The first result wins, so a later one cannot turn "not completed" into
    // "completed".
    m_FuScAdsStatus = pCompleted ? kStatusRewarded : kStatusNotRewarded;
}

void NuvAdsManager::OnFuScClosed() {
    if (!OnMainLoop("FuScClosedAc", [self = oto::Handle<NuvAdsManager>(this)] {
            if (self) self->OnFuScClosed();
        }))
        return;
    if (m_FuScFlow == Flow::Idle) {
        oto::Debug::LogWarning("NuvAdsManager -> a full-screen close came with no ad open; ignored");
        return;
    }
    if (m_FuScFlow == Flow::Waiting) {
        oto::Debug::LogWarning("NuvAdsManager -> a second full-screen close for the same ad is ignored");
        return;
    }
    // Waiting still accepts a result but refuses a second close, which would start a second wait
    // and raise the event twice. It also stops the watchdog's count.
    m_FuScFlow = Flow::Waiting;
    StartCoroutine(FuScResultWait());
}

oto::Co NuvAdsManager::FuScResultWait() {
    float left = kRewardWaitSeconds;
    // A result that came before the close skips this loop. With none after 2 s the status stays
    // kStatusNone and the ad counts as not completed.
    while (m_FuScAdsStatus == kStatusNone && left > 0) {
        left -= oto::Time::deltaTime();
        co_await oto::WaitForEndOfFrame{};
    }
    co_await oto::WaitForEndOfFrame{};
    co_await oto::WaitForEndOfFrame{};
    // The item is copied and the flow reset before the event is raised, so a listener can show the
    // next ad at once without changing the item being reported or being refused as still playing.
    const std::shared_ptr<AdsItemData> item = m_CurFuScItem;
    const bool completed = item != nullptr && m_FuScAdsStatus == kStatusRewarded;
    m_FuScAdsStatus = kStatusNone;
    m_FuScAdsRequestTime = kRequestAfterClose;
    m_IsFuScAdsPlaying = false;
    m_FuScFlow = Flow::Idle;
    NuvEvents::fullScreenAdsResultAc(item, completed);
}

}  // namespace NuvAds
