#pragma once
// Keeps a banner on screen whenever the game allows it (the ad manager's ShouldShowBanner): a
// loop that asks for a banner while none is loaded or asked for, then waits the banner retry
// interval. A closed banner is asked for again 120 s after it closed.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "src/ads/NuvAdsStatus.h"

class GameAutoBanner : public oto::Component {
  public:
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kPauseAfterClose = 120.0f;

    NuvAds::NuvAdsStatus m_BannerStatus = NuvAds::NuvAdsStatus::ShouldShow;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    oto::Co BannerLoop();
    void Subscribe();
    void OnBannerShow();
    void OnBannerClick();
    void OnBannerFailed();
    void OnBannerClosed();

    bool m_Subscribed = false;
};
