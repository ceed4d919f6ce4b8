/*
 * Passes a click on to ShowPageAds if a manager exists and reports an ad ready.
 */
#include "src/ads/NuvAdsBtnPageAds.h"

#include "src/ads/NuvAdsManager.h"

namespace NuvAds {

void NuvAdsBtnPageAds::OnBtnClickEvent() {
    NuvAdsManager* ads = NuvAdsManager::Instance();
    if (ads != nullptr && ads->IsPageAdsReady()) ads->ShowPageAds();
}

}  // namespace NuvAds
