#pragma once
// The game's ad provider over the Xiaomi mediation SDK (rewarded video, both interstitials,
// banner) and the heytap native-ad SDK (feed), reached through the engine's Java bridge. It reads
// its slot ids from the channel's "UnionAd" settings, starts the SDK on its first frame, keeps one
// load state per kind and turns the SDKs' callbacks into the hub's ad events and the ad
// manager's result and closed callbacks. Every listener it hands to an SDK is a main-loop proxy,
// so every callback reaches the game on the main loop.
//
// Split by concern: UnionAdsControl.cpp (configuration, SDK start, the frame step, the bridge),
// UnionAdsControlVideo.cpp (rewarded video), UnionAdsControlPage.cpp (interstitials),
// UnionAdsControlBanner.cpp, UnionAdsControlFeed.cpp (native feed ads and their card).
//
// A shown video or interstitial ends once: the first close (or, for a video, a show error)
// reports its outcome, and whatever that show tells afterwards is only logged.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/JavaBridge.h"
#include "src/ads/NuvAdsStatus.h"
#include "src/ads/NuvBannerBase.h"
#include "src/ads/NuvFeedAdsBase.h"
#include "src/ads/NuvPageAdsBase.h"
#include "src/ads/NuvRvAdsBase.h"
#include "src/ads/NuvSplashAdsBase.h"

namespace NuvAds {

class GameFeedAdView;

class UnionAdsControl : public oto::Component,
                        public NuvBannerBase,
                        public NuvPageAdsBase,
                        public NuvRvAdsBase,
                        public NuvFeedAdsBase,
                        public NuvSplashAdsBase {
  public:
    static UnionAdsControl* Instance() { return s_Instance.get(); }

    // The start delay after the SDK reports its init, and the watchdog of a shown video.
    static constexpr float kInitWaitSeconds = 5.0f;
    static constexpr float kRvWatchdogSeconds = 60.0f;
    static constexpr float kBannerFailedStep = 5.0f;
    static constexpr float kBannerFailedTimeLimit = 15.0f;
    static constexpr float kPageAdsFailedStep = 3.0f;

    std::string AppId, AppKey, AppName;
    std::string BannerSid, RewardVideoSid, InterstitialSid, FuScSid, SplashSid, FeedSid;
    bool UseVideoPageAds = true;
    bool m_AdsInited = false;
    float InitWaitTime = std::numeric_limits<float>::max();

    oto::JavaObjectPtr BannerLoader, mBannerAd;

    NuvAdsStatus m_RvAdsStatus = NuvAdsStatus::ShouldShow;
    oto::JavaObjectPtr RvLoader, RvView, RvListener;
    float m_RvRefreshTime = 0;
    bool tIsReady = false;

    oto::JavaObjectPtr PageAdLoader, PageAdView, PageAdCallBack;
    oto::JavaObjectPtr FuScAdLoader, FuScAdView, FuScAdCallBack;
    NuvAdsStatus m_PageAdStatus = NuvAdsStatus::ShouldShow;

    oto::JavaObjectPtr FeedAdLoader, FeedAdCallBack, FeedAdData;
    NuvAdsStatus m_FeedAdsStatus = NuvAdsStatus::ShouldShow;

    // NuvBannerBase.
    float bannerHeight() override { return 200.0f; }
    void InitBanner() override {}
    void ShowBanner() override;
    void HideBanner() override { DestroyBanner(); }
    void DestroyBanner() override;

    // NuvPageAdsBase.
    void InitPageAds() override { m_PageAdStatus = NuvAdsStatus::ShouldShow; }
    void RequestPageAds() override;
    bool IsPageAdsReady() override;
    void ShowPageAds() override;

    // NuvRvAdsBase.
    void InitRvAds() override { m_RvAdsStatus = NuvAdsStatus::ShouldShow; }
    bool IsRvReady() override { return m_AdsInited && !RewardVideoSid.empty() && tIsReady; }
    void RequestRvAds() override;
    void ShowRvAds() override;
    [[nodiscard]] NuvAdsResultAc RvResultAc() const override { return m_RvResultAc; }
    void SetRvResultAc(NuvAdsResultAc pValue) override { m_RvResultAc = std::move(pValue); }
    [[nodiscard]] NuvAdsClosedAc RvClosedAc() const override { return m_RvClosedAc; }
    void SetRvClosedAc(NuvAdsClosedAc pValue) override { m_RvClosedAc = std::move(pValue); }

    // NuvFeedAdsBase.
    void InitFeedAds() override { m_FeedAdsStatus = NuvAdsStatus::ShouldShow; }
    bool IsFeedAdsReady() override {
        return m_AdsInited && !FeedSid.empty() && m_FeedAdsStatus == NuvAdsStatus::Loaded;
    }
    void RequestFeedAds() override;
    void ShowFeedAds() override;
    void HideFeedAds() override;

    // NuvSplashAdsBase: splash ads are not served here.
    void InitSplashAds() override {}
    bool IsSplashAdsReady() override { return false; }
    void RequestSplashAds() override {}
    void ShowSplashAds() override {}
    void HideSplashAds() override {}

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // One shown video: the listener's reward flag, and whether its outcome was reported.
    struct RvShow {
        bool m_IsReward = false;
        bool finished = false;
        bool retired = false;  // the watchdog gave up on it and the next video was asked for
    };
    // One shown interstitial.
    struct PageShow {
        bool finished = false;
    };
    // One shown feed ad: whether its close was told on the hub.
    struct FeedShow {
        bool closedTold = false;
    };

    // Configuration and start.
    void ReadConfiguration();
    void StartSdk();
    void OnInitListener(const std::string& pMethod, const oto::JavaArgs& pArgs);

    // The bridge: null (logged once) when none is installed.
    oto::JavaBridge* Bridge();
    oto::JavaObjectPtr Activity();
    // A listener whose calls run `pHandler` on the main loop, on whichever provider is Instance.
    oto::JavaObjectPtr NewListener(
        const char* pInterface,
        std::function<void(UnionAdsControl&, const std::string&, const oto::JavaArgs&)> pHandler);
    oto::JavaResult New(const char* pClass, const oto::JavaArgs& pArgs);
    oto::JavaResult Call(const oto::JavaObjectPtr& pTarget, const char* pMethod,
                         const oto::JavaArgs& pArgs = {});
    // Posts a call to the Android UI thread; a failure there is logged on the main loop.
    void CallOnUiThread(oto::JavaObjectPtr pTarget, const char* pMethod, oto::JavaArgs pArgs);
    // Element 0 of a Java list, or null for a missing or empty one.
    oto::JavaObjectPtr FirstOf(const oto::JavaObjectPtr& pList);

    // Rewarded video.
    void OnRvLoad(const std::string& pMethod, const oto::JavaArgs& pArgs);
    void OnRvInteraction(const std::shared_ptr<RvShow>& pShow, const std::string& pMethod,
                         const oto::JavaArgs& pArgs);
    void FinishRv(const std::shared_ptr<RvShow>& pShow, bool pRewarded, const oto::JavaValue& pAd);
    void RvClosedStep();
    void UpdateRvWatchdog(float pDt);

    // Page ads.
    void OnPageLoad(const std::string& pMethod, const oto::JavaArgs& pArgs);
    void OnPageInteraction(const std::shared_ptr<PageShow>& pShow, const std::string& pMethod,
                           const oto::JavaArgs& pArgs);
    void PageLoadFailed();
    void PageClosedStep(const std::shared_ptr<PageShow>& pShow);

    // Banner.
    void OnBannerLoad(const std::string& pMethod, const oto::JavaArgs& pArgs);
    void OnBannerAction(const std::weak_ptr<oto::JavaObject>& pAd, const std::string& pMethod,
                        const oto::JavaArgs& pArgs);
    void BannerFailed();

    // Feed.
    void OnFeedLoad(const std::string& pMethod, const oto::JavaArgs& pArgs);
    void OnFeedNotice(const std::shared_ptr<FeedShow>& pShow, const std::string& pMethod);
    void FeedFailed();
    GameFeedAdView* FeedView();

    NuvAdsResultAc m_RvResultAc;
    NuvAdsClosedAc m_RvClosedAc;
    std::shared_ptr<RvShow> m_RvShow;
    std::shared_ptr<PageShow> m_PageShow;
    std::shared_ptr<FeedShow> m_FeedShow;
    bool m_WarnedNoBridge = false;
    static inline oto::Handle<UnionAdsControl> s_Instance;
};

}  // namespace NuvAds
