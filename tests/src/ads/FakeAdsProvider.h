#pragma once
// A stand-in ad network for tests: one component serving banners, page ads, rewarded videos,
// full-screen ads and feed ads. It counts what the ad manager asks of it and answers like a
// real provider: its callbacks are posted to the main loop and arrive on the next frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Object.h"
#include "src/ads/NuvBannerBase.h"
#include "src/ads/NuvFeedAdsBase.h"
#include "src/ads/NuvFullScreenAdsBase.h"
#include "src/ads/NuvPageAdsBase.h"
#include "src/ads/NuvRvAdsBase.h"
#include "src/frame/NuvEvents.h"

class FakeAdsProvider : public oto::Component,
                        public NuvAds::NuvBannerBase,
                        public NuvAds::NuvPageAdsBase,
                        public NuvAds::NuvRvAdsBase,
                        public NuvAds::NuvFullScreenAdsBase,
                        public NuvAds::NuvFeedAdsBase {
  public:
    bool rvReady = false;
    bool fuScReady = false;
    bool pageReady = false;
    bool feedReady = false;
    // When set, a shown video posts this result and its close at once (a player who watches).
    bool autoFinishRv = false;
    bool autoRvReward = true;

    int inits = 0;
    int bannerShows = 0;
    int bannerHides = 0;
    int pageRequests = 0;
    int pageShows = 0;
    int rvRequests = 0;
    int rvShows = 0;
    int fuScRequests = 0;
    int fuScShows = 0;
    int feedRequests = 0;
    int feedShows = 0;
    int feedHides = 0;

    // Posts like an SDK thread would: the callback runs on the main loop's next frame.
    void PostRvResult(bool pRewarded) {
        Post([this, pRewarded] {
            if (m_RvResult) m_RvResult(pRewarded);
        });
    }
    void PostRvClosed() {
        Post([this] {
            if (m_RvClosed) m_RvClosed();
        });
    }
    void PostFuScResult(bool pCompleted) {
        Post([this, pCompleted] {
            if (m_FuScResult) m_FuScResult(pCompleted);
        });
    }
    void PostFuScClosed() {
        Post([this] {
            if (m_FuScClosed) m_FuScClosed();
        });
    }
    void PostPageClosed() {
        Post([] { NuvEvents::pageAdsCloseEvent(); });
    }

    // Banner.
    float bannerHeight() override { return 120; }
    void InitBanner() override { ++inits; }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void DestroyBanner() override {}
    // Page ads.
    void InitPageAds() override { ++inits; }
    void RequestPageAds() override { ++pageRequests; }
    bool IsPageAdsReady() override { return pageReady; }
    void ShowPageAds() override { ++pageShows; }
    // Rewarded video.
    void InitRvAds() override { ++inits; }
    bool IsRvReady() override { return rvReady; }
    void RequestRvAds() override { ++rvRequests; }
    void ShowRvAds() override {
        ++rvShows;
        if (!autoFinishRv) return;
        PostRvResult(autoRvReward);
        PostRvClosed();
    }
    [[nodiscard]] NuvAds::NuvAdsResultAc RvResultAc() const override { return m_RvResult; }
    void SetRvResultAc(NuvAds::NuvAdsResultAc pValue) override { m_RvResult = std::move(pValue); }
    [[nodiscard]] NuvAds::NuvAdsClosedAc RvClosedAc() const override { return m_RvClosed; }
    void SetRvClosedAc(NuvAds::NuvAdsClosedAc pValue) override { m_RvClosed = std::move(pValue); }
    // Full-screen ads.
    void InitFuScAds() override { ++inits; }
    bool IsFuScAdsReady() override { return fuScReady; }
    void RequestFuScAds() override { ++fuScRequests; }
    void ShowFuScAds() override { ++fuScShows; }
    [[nodiscard]] NuvAds::NuvAdsResultAc FuScResultAc() const override { return m_FuScResult; }
    void SetFuScResultAc(NuvAds::NuvAdsResultAc pValue) override { m_FuScResult = std::move(pValue); }
    [[nodiscard]] NuvAds::NuvAdsClosedAc FuScClosedAc() const override { return m_FuScClosed; }
    void SetFuScClosedAc(NuvAds::NuvAdsClosedAc pValue) override { m_FuScClosed = std::move(pValue); }
    // Feed ads.
    void InitFeedAds() override { ++inits; }
    bool IsFeedAdsReady() override { return feedReady; }
    void RequestFeedAds() override { ++feedRequests; }
    void ShowFeedAds() override { ++feedShows; }
    void HideFeedAds() override { ++feedHides; }

  private:
    void Post(std::function<void()> pWork) {
        const oto::Handle<FakeAdsProvider> self(this);
        oto::MainLoop::Post([self, work = std::move(pWork)] {
            if (self) work();
        });
    }

    NuvAds::NuvAdsResultAc m_RvResult;
    NuvAds::NuvAdsClosedAc m_RvClosed;
    NuvAds::NuvAdsResultAc m_FuScResult;
    NuvAds::NuvAdsClosedAc m_FuScClosed;
};
