#pragma once
// The game's front door to advertising. It finds its providers under its own object when the
// root initialises it and forwards requests to them; with no provider of a kind, that kind
// simply never shows.
#include <vector>

#include "engine/core/Object.h"
#include "src/ads/NuvSplashAdsBase.h"
#include "src/frame/NuvBasicService.h"

namespace NuvAds {

class NuvAdsManager : public NuvFramework::NuvBasicService {
public:
    static NuvAdsManager* Instance() { return s_Instance.get(); }

    void InitService() override;

    // Shows the first splash provider that reports ready; nothing when none is.
    void ShowSplashAds();
    void HideSplashAds();

    [[nodiscard]] const std::vector<NuvSplashAdsBase*>& SplashProviders() const { return m_CurSplashAds; }

protected:
    void OnDestroy() override;

private:
    std::vector<NuvSplashAdsBase*> m_CurSplashAds;
    static inline oto::Handle<NuvAdsManager> s_Instance;
};

}  // namespace NuvAds
