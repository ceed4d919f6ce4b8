#pragma once
// A feed (native) ad provider. Outcomes are told on the hub (NuvEvents::FeedAdsLoadedEvent and
// the other feed notices).
namespace NuvAds {

class NuvFeedAdsBase {
  public:
    virtual ~NuvFeedAdsBase() = default;
    virtual void InitFeedAds() = 0;
    virtual bool IsFeedAdsReady() = 0;
    virtual void RequestFeedAds() = 0;
    virtual void ShowFeedAds() = 0;
    virtual void HideFeedAds() = 0;
};

}  // namespace NuvAds
