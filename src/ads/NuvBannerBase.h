#pragma once
// A banner provider: a component that wraps an ad network's banners. Outcomes are told on the
// hub (NuvEvents::BannerShowEvent and the other banner notices).
namespace NuvAds {

class NuvBannerBase {
  public:
    virtual ~NuvBannerBase() = default;
    virtual float bannerHeight() = 0;
    virtual void InitBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

}  // namespace NuvAds
