/*
 * Picks one splash provider to show but hides all of them, using a list that InitService gathers.
 * Until that has run, the list is empty and both calls do nothing. The latest initialised manager
 * holds the shared handle.
 */
#include "src/ads/NuvAdsManager.h"

#include "engine/core/GameObject.h"

namespace NuvAds {

void NuvAdsManager::InitService() {
    s_Instance = this;
    m_CurSplashAds = gameObject()->GetComponentsInChildren<NuvSplashAdsBase>(true);
    for (NuvSplashAdsBase* provider : m_CurSplashAds) provider->InitSplashAds();
}

void NuvAdsManager::ShowSplashAds() {
    for (NuvSplashAdsBase* provider : m_CurSplashAds) {
        if (provider->IsSplashAdsReady()) {
            provider->ShowSplashAds();
            return;
        }
    }
}

void NuvAdsManager::HideSplashAds() {
    for (NuvSplashAdsBase* provider : m_CurSplashAds) provider->HideSplashAds();
}

void NuvAdsManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace NuvAds
