#pragma once
// What the game manager asks of the ad manager about interstitials, page ads and rewarded
// videos, in one place. The ad manager offers none of these yet, so every kind reads not ready
// and showing does nothing; the switches the manager sets (banner, feed, interstitial, video)
// are kept here until the ad manager takes them.
#include <functional>
#include <memory>

class AdsItemData;

enum class GameAdKind { RewardVideo, PageAd, FullScreenAd };

class GameAdsGate {
  public:
    [[nodiscard]] static bool IsRvReady() { return IsReady(GameAdKind::RewardVideo); }
    [[nodiscard]] static bool IsPageAdsReady() { return IsReady(GameAdKind::PageAd); }
    [[nodiscard]] static bool IsFuScAdsReady() { return IsReady(GameAdKind::FullScreenAd); }
    static void ShowPageAds();
    static void ShowFullScreenAds(const std::shared_ptr<AdsItemData>& pItem);

    static inline bool ShouldShowBanner = false;
    static inline bool EnableFullScreenAd = false;
    static inline bool EnableRv = false;
    static inline bool EnableFeedAds = false;

    // Replaces the readiness answer (a stand-in ad source); null: nothing is ready.
    static inline std::function<bool(GameAdKind)> ReadyProbe;
    // Called for every ad shown through the gate (a stand-in ad source).
    static inline std::function<void(GameAdKind)> ShowHook;

    static void ResetStatics();

  private:
    [[nodiscard]] static bool IsReady(GameAdKind pKind) { return ReadyProbe ? ReadyProbe(pKind) : false; }
};
