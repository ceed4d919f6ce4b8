/*
 * Takes one of two paths at start: show a ready feed, or subscribe and let the loaded event show
 * it. The two flags record which path was taken, so that OnDestroy undoes just what this component
 * did.
 */
#include "src/ads/GameAutoFeedAds.h"

#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/NuvEvents.h"

using NuvAds::NuvAdsManager;

void GameAutoFeedAds::Fields(oto::FieldReader& r) {
    r("FeedAdPlace", FeedAdPlace);
}

void GameAutoFeedAds::Start() {
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance()) analysis->CurFeedAdsPlace = FeedAdPlace;
    if (GameAnalysicTool* tool = GameAnalysicTool::Instance()) tool->SendFeedAdsRequestEvent();

    NuvAdsManager* ads = NuvAdsManager::Instance();
    if (ads != nullptr && ads->IsFeedAdsReady()) {
        RigistFeedAdsEvent = false;
        FeedAdsShowed = true;
        ads->ShowFeedAds();
        return;
    }
    RigistFeedAdsEvent = true;
    FeedAdsShowed = false;
    NuvEvents::FeedAdsLoadedEvent.Add(this, &GameAutoFeedAds::OnFeedAdsLoaded);
}

void GameAutoFeedAds::OnFeedAdsLoaded() {
    NuvAdsManager* ads = NuvAdsManager::Instance();
    // Readiness is checked again, and a failed check keeps the subscription, so a later load can
    // still succeed.
    if (ads == nullptr || !ads->IsFeedAdsReady()) return;
    FeedAdsShowed = true;
    ads->ShowFeedAds();
}

void GameAutoFeedAds::OnDestroy() {
    if (RigistFeedAdsEvent) NuvEvents::FeedAdsLoadedEvent.Remove(this, &GameAutoFeedAds::OnFeedAdsLoaded);
    // A feed this component never asked for is left alone.
    if (!FeedAdsShowed) return;
    if (NuvAdsManager* ads = NuvAdsManager::Instance()) ads->HideFeedAds();
}
