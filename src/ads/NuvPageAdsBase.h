#pragma once
// A page-ad (plain interstitial) provider. It raises NuvEvents::pageAdsCloseEvent on the main
// loop when its ad closes, and ignores a request while its ad is loading or on screen.
namespace NuvAds {

class NuvPageAdsBase {
  public:
    virtual ~NuvPageAdsBase() = default;
    virtual void InitPageAds() = 0;
    virtual void RequestPageAds() = 0;
    virtual bool IsPageAdsReady() = 0;
    virtual void ShowPageAds() = 0;
};

}  // namespace NuvAds
