#pragma once
// The game's front door to advertising. It finds its providers under its own object when the
// root initialises it, keeps them requesting on timers, answers whether an ad of a kind is
// ready, shows ads on request and turns the providers' close and result callbacks into the two
// results the game listens to on the hub: NuvEvents::rewardVideoResultEvent and
// NuvEvents::fullScreenAdsResultAc. With no provider of a kind, that kind never shows.
//
// Split by concern: NuvAdsManager.cpp (initialisation, the per-frame timers, queries, page ads
// and the pass-through kinds), NuvAdsManagerVideo.cpp (the rewarded-video flow),
// NuvAdsManagerFullScreen.cpp (the full-screen flow).
//
// A flow is open from the provider's Show until its result event. While one is open a second
// show of the same kind is refused, a second close is ignored and a close or result after the
// flow ended is only logged, so every flow raises its result exactly once. A provider that
// never reports its close is stood in for after kFlowWatchdogSeconds of real time.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "src/ads/NuvAdsProviderList.h"
#include "src/ads/NuvBannerBase.h"
#include "src/ads/NuvFeedAdsBase.h"
#include "src/ads/NuvFullScreenAdsBase.h"
#include "src/ads/NuvPageAdsBase.h"
#include "src/ads/NuvRvAdsBase.h"
#include "src/ads/NuvSplashAdsBase.h"
#include "src/data/AdsItemData.h"
#include "src/frame/NuvBasicService.h"

namespace NuvAds {

class NuvAdsManager : public NuvFramework::NuvBasicService {
  public:
    static NuvAdsManager* Instance() { return s_Instance.get(); }

    // How long a result may come after the close.
    static constexpr float kRewardWaitSeconds = 2.0f;
    // How long a shown video or full-screen ad may stay without a close before the manager
    // ends its flow as if it had closed.
    static constexpr float kFlowWatchdogSeconds = 90.0f;

    // Outcome codes of m_RvClosedStatus and m_FuScAdsStatus.
    static constexpr int kStatusNone = 0;
    static constexpr int kStatusRewarded = 2;
    static constexpr int kStatusNotRewarded = 3;

    // Banner.
    NuvAdsProviderList<NuvBannerBase> curBanners;
    bool ShouldShowBanner = true;

    // Page ads.
    NuvAdsProviderList<NuvPageAdsBase> curPageAds;
    bool m_IsPageAdsPlaying = false;
    float m_PageAdTime = 0.1f;

    // Rewarded video (one provider at most).
    NuvAdsProviderList<NuvRvAdsBase> curRvAds;
    std::shared_ptr<AdsItemData> m_CurRvItem;
    bool EnableRv = false;
    float m_RvAdsRefreshTime = 0;
    bool m_RvAdsRewady = false;
    int m_RvClosedStatus = kStatusNone;

    // Full-screen ads.
    bool EnableFullScreenAd = false;
    NuvAdsProviderList<NuvFullScreenAdsBase> m_CurFullScreenAds;
    std::shared_ptr<AdsItemData> m_CurFuScItem;
    bool m_IsFuScAdsPlaying = false;
    float m_FuScAdsRequestTime = 0;
    float m_FuScAdsRefreshTime = 0;
    bool m_FuScAdsReady = false;
    int m_FuScAdsStatus = kStatusNone;

    // Feed ads.
    bool EnableFeedAds = false;
    NuvAdsProviderList<NuvFeedAdsBase> m_CurFeedAds;
    float m_FeedAdsTime = 0;

    // Splash ads.
    NuvAdsProviderList<NuvSplashAdsBase> m_CurSplashAds;

    // Queries.
    [[nodiscard]] bool IsRvReady();
    [[nodiscard]] bool IsFuScAdsReady();
    [[nodiscard]] bool IsPageAdsReady();
    [[nodiscard]] bool IsFeedAdsReady();
    // A full-screen or page ad is on screen.
    [[nodiscard]] bool IsPlayingAds() const { return m_IsFuScAdsPlaying || m_IsPageAdsPlaying; }
    // Always 50: the providers' own heights are not consulted.
    [[nodiscard]] float bannerHeight() const { return 50.0f; }
    // A rewarded-video flow is open (shown, its result event not raised yet).
    [[nodiscard]] bool IsRvFlowOpen() const { return m_RvFlow != Flow::Idle; }

    // Commands.
    void InitService() override;
    void ShowRewardVideo(const std::shared_ptr<AdsItemData>& pItem);
    void TryRequestRvAd();
    void ShowFullScreenAds(const std::shared_ptr<AdsItemData>& pItem);
    void ShowPageAds();
    void ShowBanner();
    void HideBanner();
    void ShowFeedAds();
    void HideFeedAds();
    void ShowSplashAds();
    void HideSplashAds();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Flow { Idle, Showing, Waiting };

    void InitRvProvider();
    void InitFullScreenProviders();
    void UpdateWatchdogs(float pRealDelta);

    // Opens the yes/no popup that stands in for an ad; false when it cannot be opened.
    bool AskConfirm(std::function<void(bool)> pAnswer);
    // True on the main loop; otherwise logs, posts pRetry there and gives false.
    bool OnMainLoop(const char* pWhat, std::function<void()> pRetry);

    void ContinueRewardVideo(const std::shared_ptr<AdsItemData>& pItem, bool pSimulated);
    void OnRvResult(bool pRewarded);
    void OnRvClosed();
    oto::Co RvRewardWait();

    void ContinueFullScreen(const std::shared_ptr<AdsItemData>& pItem, bool pConfirmed);
    void OnFuScResult(bool pCompleted);
    void OnFuScClosed();
    oto::Co FuScResultWait();

    void OnPageAdsClosed();

    Flow m_RvFlow = Flow::Idle;
    float m_RvShownSeconds = 0;
    Flow m_FuScFlow = Flow::Idle;
    float m_FuScShownSeconds = 0;
    bool m_Subscribed = false;
    static inline oto::Handle<NuvAdsManager> s_Instance;
};

}  // namespace NuvAds
