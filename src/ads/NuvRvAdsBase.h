#pragma once
// A rewarded-video provider. After ShowRvAds it calls RvResultAc once it knows whether the
// reward was earned, and RvClosedAc when the video is gone (in either order), both on the main
// loop. The ad manager appends its handlers to whatever callbacks are already set.
#include "src/ads/NuvAdsCallbacks.h"

namespace NuvAds {

class NuvRvAdsBase {
  public:
    virtual ~NuvRvAdsBase() = default;
    virtual void InitRvAds() = 0;
    virtual bool IsRvReady() = 0;
    virtual void RequestRvAds() = 0;
    virtual void ShowRvAds() = 0;
    [[nodiscard]] virtual NuvAdsResultAc RvResultAc() const = 0;
    virtual void SetRvResultAc(NuvAdsResultAc pValue) = 0;
    [[nodiscard]] virtual NuvAdsClosedAc RvClosedAc() const = 0;
    virtual void SetRvClosedAc(NuvAdsClosedAc pValue) = 0;
};

}  // namespace NuvAds
