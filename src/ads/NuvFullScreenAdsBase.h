#pragma once
// A full-screen ("FuSc") provider. After ShowFuScAds it calls FuScResultAc (true = watched to
// the end) and FuScClosedAc when the ad is gone, both on the main loop. The ad manager appends
// its handlers to whatever callbacks are already set.
#include "src/ads/NuvAdsCallbacks.h"

namespace NuvAds {

class NuvFullScreenAdsBase {
  public:
    virtual ~NuvFullScreenAdsBase() = default;
    virtual void InitFuScAds() = 0;
    virtual bool IsFuScAdsReady() = 0;
    virtual void RequestFuScAds() = 0;
    virtual void ShowFuScAds() = 0;
    [[nodiscard]] virtual NuvAdsResultAc FuScResultAc() const = 0;
    virtual void SetFuScResultAc(NuvAdsResultAc pValue) = 0;
    [[nodiscard]] virtual NuvAdsClosedAc FuScClosedAc() const = 0;
    virtual void SetFuScClosedAc(NuvAdsClosedAc pValue) = 0;
};

}  // namespace NuvAds
