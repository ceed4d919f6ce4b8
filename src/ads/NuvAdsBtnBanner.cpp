/*
 * Turns a click into ShowBanner or HideBanner on the ad manager, as ShowOrHide selects, and does
 * nothing without a manager.
 */
#include "src/ads/NuvAdsBtnBanner.h"

#include "src/ads/NuvAdsManager.h"

namespace NuvAds {

void NuvAdsBtnBanner::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("ShowOrHide", ShowOrHide);
}

void NuvAdsBtnBanner::OnBtnClickEvent() {
    NuvAdsManager* ads = NuvAdsManager::Instance();
    if (ads == nullptr) return;
    if (ShowOrHide) {
        ads->ShowBanner();
    } else {
        ads->HideBanner();
    }
}

}  // namespace NuvAds
