/*
 * Turns the game's ad events into a list of records and finds the point to tap on a shown ad. The
 * constructor subscribes to the hub, and from then on the callbacks do the recording through Add.
 * Two members link events that belong together: m_RvShown from a video's showing to its result,
 * and m_OpenInterstitial from an interstitial's showing to its close. AdOnScreen and TapPoint use
 * none of this; they read the placeholder's current state.
 */
#include "AutoplayAds.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/simsdk/SimAdPlaceholder.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"

namespace {

constexpr int kKey = 0;

std::string BannerPlace() {
    auto* m = NuvAnalysis::NuvAnalysisManager::Instance();
    return m != nullptr ? m->CurBannerAdPlace : "None";
}

std::string FeedPlace() {
    auto* m = NuvAnalysis::NuvAnalysisManager::Instance();
    return m != nullptr ? m->CurFeedAdsPlace : "None";
}

}  // namespace

AutoplayAds::AutoplayAds() {
    NuvEvents::RvShowedEvent.Add(this, kKey, [this] { m_RvShown = true; });
    // A video gets its record only when its result arrives. Without a reward, the earlier shown
    // event separates "not_rewarded" from "failed"; the flag is then cleared for the next video.
    NuvEvents::rewardVideoResultEvent.Add(this, kKey, [this](const std::shared_ptr<AdsItemData>& item, bool rewarded) {
        Add("rewarded_video", item ? item->rvItemId : "None",
            rewarded ? "rewarded" : (m_RvShown ? "not_rewarded" : "failed"));
        m_RvShown = false;
    });
    NuvEvents::PageAdsShowedEvent.Add(this, kKey, [this] {
        Add("interstitial", "interstitial", "shown");
        // An index, not a pointer, because a banner recorded meanwhile may make the vector
        // reallocate.
        m_OpenInterstitial = m_Records.size() - 1;
    });
    NuvEvents::pageAdsCloseEvent.Add(this, kKey, [this] {
        if (m_OpenInterstitial) m_Records[*m_OpenInterstitial].result = "closed";
        m_OpenInterstitial.reset();
    });
    NuvEvents::fullScreenAdsResultAc.Add(this, kKey, [this](const std::shared_ptr<AdsItemData>&, bool completed) {
        Add("interstitial", "interstitial", completed ? "closed" : "failed");
    });
    NuvEvents::BannerShowEvent.Add(this, kKey, [this] { Add("banner", BannerPlace(), "shown"); });
    NuvEvents::FeedAdsShowedEvent.Add(this, kKey, [this] { Add("feed", FeedPlace(), "shown"); });
}

// The callbacks capture this, so each must be removed with the same owner and key before the
// object goes.
AutoplayAds::~AutoplayAds() {
    NuvEvents::RvShowedEvent.Remove(this, kKey);
    NuvEvents::rewardVideoResultEvent.Remove(this, kKey);
    NuvEvents::PageAdsShowedEvent.Remove(this, kKey);
    NuvEvents::pageAdsCloseEvent.Remove(this, kKey);
    NuvEvents::fullScreenAdsResultAc.Remove(this, kKey);
    NuvEvents::BannerShowEvent.Remove(this, kKey);
    NuvEvents::FeedAdsShowedEvent.Remove(this, kKey);
}

void AutoplayAds::Add(const char* pKind, const std::string& pPlace, const char* pResult) {
    AutoplayAdRecord record;
    record.kind = pKind;
    record.place = pPlace;
    record.result = pResult;
    // Level 0 stands for an ad that comes while there is no GameManager.
    record.level = GameManager::Instance() != nullptr ? GameManager::Instance()->CurPlayLevel : 0;
    record.at = oto::Time::time();
    m_Records.push_back(record);
    oto::Debug::Log("Autoplay: ad " + record.kind + " at " + record.place + ": " + record.result);
}

bool AutoplayAds::AdOnScreen() { return oto::simsdk::SimAdPlaceholder::Current().has_value(); }

// Screen points are the middle of a button. Once a video has completed, even a player who closes
// early gets the close button.
std::optional<oto::Vector2> AutoplayAds::TapPoint(oto::simsdk::AdVideoChoice pChoice) {
    const auto state = oto::simsdk::SimAdPlaceholder::Current();
    if (!state) return std::nullopt;
    const auto middle = [](const oto::Rect& r) { return oto::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; };
    // A player who closes videos early skips as soon as the skip button shows.
    if (pChoice == oto::simsdk::AdVideoChoice::Close && state->skipVisible && !state->completed) {
        return middle(state->skipRect);
    }
    if (state->closeVisible) return middle(state->closeRect);
    return std::nullopt;
}
