#pragma once
// A splash-ad provider: a component that wraps an ad network's splash ads.
namespace NuvAds {

class NuvSplashAdsBase {
  public:
    virtual ~NuvSplashAdsBase() = default;
    virtual void InitSplashAds() = 0;
    virtual bool IsSplashAdsReady() = 0;
    virtual void RequestSplashAds() = 0;
    virtual void ShowSplashAds() = 0;
    virtual void HideSplashAds() = 0;
};

}  // namespace NuvAds
