/*
 * Ties each ad component type to the string it is registered under. The strings are the class
 * names without their namespace, so NuvAds::NuvAdsBtnRv goes in as "NuvAdsBtnRv".
 */
#include "src/ads/RegisterAdsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ads/GameAutoBanner.h"
#include "src/ads/GameAutoFeedAds.h"
#include "src/ads/NuvAdsBtnBanner.h"
#include "src/ads/NuvAdsBtnFeed.h"
#include "src/ads/NuvAdsBtnFullScreen.h"
#include "src/ads/NuvAdsBtnPageAds.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/ads/NuvAdsManager.h"

// The literals don't follow the types: after a class is renamed, its old registered name stays
// until the string is changed too.
void RegisterAdsComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<NuvAds::NuvAdsManager>("NuvAdsManager");
    r.Register<NuvAds::NuvAdsBtnRv>("NuvAdsBtnRv");
    r.Register<NuvAds::NuvAdsBtnPageAds>("NuvAdsBtnPageAds");
    r.Register<NuvAds::NuvAdsBtnBanner>("NuvAdsBtnBanner");
    r.Register<NuvAds::NuvAdsBtnFeed>("NuvAdsBtnFeed");
    r.Register<NuvAds::NuvAdsBtnFullScreen>("NuvAdsBtnFullScreen");
    r.Register<GameAutoBanner>("GameAutoBanner");
    r.Register<GameAutoFeedAds>("GameAutoFeedAds");
}
