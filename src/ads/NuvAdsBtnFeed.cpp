/*
 * Turns a click into ShowFeedAds or HideFeedAds on the ad manager, as ShowOrHide selects, and does
 * nothing without a manager.
 */
#include "src/ads/NuvAdsBtnFeed.h"

#include "src/ads/NuvAdsManager.h"

namespace NuvAds {

void NuvAdsBtnFeed::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("ShowOrHide", ShowOrHide);
}

void NuvAdsBtnFeed::OnBtnClickEvent() {
    NuvAdsManager* ads = NuvAdsManager::Instance();
    if (ads == nullptr) return;
    if (ShowOrHide) {
        ads->ShowFeedAds();
    } else {
        ads->HideFeedAds();
    }
}

}  // namespace NuvAds
