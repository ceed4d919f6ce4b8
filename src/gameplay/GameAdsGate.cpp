/*
 * Passes show requests to the hook as a bare kind, so the item given for a full-screen ad does not
 * reach it; without a hook a request does nothing. ResetStatics also removes the hook and the
 * probe.
 */
#include "src/gameplay/GameAdsGate.h"

#include "src/data/AdsItemData.h"

void GameAdsGate::ShowPageAds() {
    if (ShowHook) ShowHook(GameAdKind::PageAd);
}

void GameAdsGate::ShowFullScreenAds(const std::shared_ptr<AdsItemData>& /*pItem*/) {
    if (ShowHook) ShowHook(GameAdKind::FullScreenAd);
}

void GameAdsGate::ResetStatics() {
    ShouldShowBanner = false;
    EnableFullScreenAd = false;
    EnableRv = false;
    EnableFeedAds = false;
    ReadyProbe = nullptr;
    ShowHook = nullptr;
}
