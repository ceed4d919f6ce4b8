/*
 * Turns a click into a full-screen ad request with a new AdsItemData built from the configured
 * key, if a manager exists.
 */
#include "src/ads/NuvAdsBtnFullScreen.h"

#include <memory>

#include "src/ads/NuvAdsManager.h"

namespace NuvAds {

void NuvAdsBtnFullScreen::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("FullScreenAdsKey", FullScreenAdsKey);
}

void NuvAdsBtnFullScreen::OnBtnClickEvent() {
    if (NuvAdsManager* ads = NuvAdsManager::Instance())
        ads->ShowFullScreenAds(std::make_shared<AdsItemData>(FullScreenAdsKey, 1));
}

}  // namespace NuvAds
