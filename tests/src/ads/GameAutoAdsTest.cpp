// The automatic banner and feed, and the small buttons that ask for the other kinds of ad.
#include <gtest/gtest.h>

#include "src/ads/GameAutoBanner.h"
#include "src/ads/GameAutoFeedAds.h"
#include "src/ads/NuvAdsBtnBanner.h"
#include "src/ads/NuvAdsBtnFeed.h"
#include "src/ads/NuvAdsBtnFullScreen.h"
#include "src/ads/NuvAdsBtnPageAds.h"
#include "src/analytics/GameAnalysicTool.h"
#include "tests/src/ads/AdsFixture.h"

namespace {

using NuvAds::NuvAdsStatus;

// Drives the automatic banner, the automatic feed and four small ad buttons against the fake
// provider, with no real ad network. The tests switch the provider's ready flags, step game time
// or raise the global NuvEvents by hand, then read the provider's counters and the recorded
// analytics lines. The event hub, provider and analytics outlive the objects made in a test, so
// counts carry over between steps unless a test resets them or compares with an earlier reading.
class GameAutoAdsTest : public AdsFixture {
  protected:
    template <class T>
    T* Make(const std::string& name) {
        return oto::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(GameAutoAdsTest, TheBannerLoopAsksOnlyWhenAllowedAndNotAlreadyAskedOrShown) {
    // The place given here is the one the later show, click and close events carry as
    // Position=Level_1.
    GameAnalysicTool::SendRequesetBannerEvent("Level_1");
    ads->ShouldShowBanner = false;
    auto* banner = Make<GameAutoBanner>("GameAutoBanner");
    StepSeconds(60);
    EXPECT_EQ(provider->bannerShows, 0) << "the loop runs but asks for nothing";

    ads->ShouldShowBanner = true;
    StepSeconds(15);
    EXPECT_EQ(provider->bannerShows, 1);
    EXPECT_EQ(banner->m_BannerStatus, NuvAdsStatus::InRequest);
    StepSeconds(30);
    EXPECT_EQ(provider->bannerShows, 1) << "not asked again while a request is out";

    NuvEvents::BannerShowEvent();
    EXPECT_EQ(banner->m_BannerStatus, NuvAdsStatus::Loaded);
    EXPECT_EQ(analytics->Count("Banner_show_success Position=Level_1"), 1);
    NuvEvents::BannerClickEvent();
    EXPECT_EQ(analytics->Count("Banner_clicked Position=Level_1"), 1);
    StepSeconds(30);
    EXPECT_EQ(provider->bannerShows, 1) << "a shown banner is not asked for";

    // Each pass ends with a new request out, so the second kind of failure starts from the same
    // state as the first.
    for (auto* failure : {&NuvEvents::BannerFailedEvent, &NuvEvents::BannerNotInitEvent}) {
        const int before = provider->bannerShows;
        (*failure)();
        EXPECT_EQ(banner->m_BannerStatus, NuvAdsStatus::LoadFailed);
        StepSeconds(15.1f);
        EXPECT_EQ(provider->bannerShows, before + 1) << "a failed banner is asked for at the next turn";
    }

    // A closed banner is asked for again at the first turn after two minutes.
    NuvEvents::BannerShowEvent();
    NuvEvents::BannerClosedEvent();
    EXPECT_EQ(analytics->Count("Banner_closed Position=Level_1"), 1);
    const int shown = provider->bannerShows;
    // 119 + 16.5 = 135.5 seconds: the two minute wait, then up to 15 more until the loop's next
    // turn, with half a second to spare.
    StepSeconds(119);
    EXPECT_EQ(provider->bannerShows, shown);
    StepSeconds(16.5f);
    EXPECT_EQ(provider->bannerShows, shown + 1);
    EXPECT_EQ(banner->m_BannerStatus, NuvAdsStatus::InRequest);
}

TEST_F(GameAutoAdsTest, AFeedScreenShowsAFeedWhenOneIsThereAndHidesOnlyWhatItShowed) {
    ads->EnableFeedAds = true;
    struct Case {
        const char* name;
        bool readyAtStart;
        bool loadsLater;
        int shows, hides;
    };
    // In the second case two loaded events give two shows, yet closing the screen hides once:
    // hides follow the screen, not the number of shows.
    for (const Case& c : {Case{"closed before any feed loaded", false, false, 0, 0},
                          Case{"a feed loaded while open, twice", false, true, 2, 1},
                          Case{"a feed ready at once", true, false, 1, 1}}) {
        SCOPED_TRACE(c.name);
        provider->feedShows = provider->feedHides = 0;
        provider->feedReady = c.readyAtStart;
        auto* feed = Make<GameAutoFeedAds>("FeedScreen");
        feed->FeedAdPlace = "GameFinshedPopup";
        Step();
        // The screen listens for a loaded feed only when none was ready at its start.
        EXPECT_EQ(feed->RigistFeedAdsEvent, !c.readyAtStart);
        if (c.loadsLater) {
            provider->feedReady = true;
            NuvEvents::FeedAdsLoadedEvent();
            NuvEvents::FeedAdsLoadedEvent();
        }
        // The hide is counted only after this step, which lets the destruction run its course.
        oto::Destroy(feed->gameObject());
        Step();
        EXPECT_EQ(provider->feedShows, c.shows);
        EXPECT_EQ(provider->feedHides, c.hides);
        NuvEvents::FeedAdsLoadedEvent();
        EXPECT_EQ(provider->feedShows, c.shows) << "a closed screen no longer listens";
    }
    // One request per case, even where a feed was ready at once; the analytics record is not reset
    // between cases.
    EXPECT_EQ(analytics->Count("Feed_request Position=GameFinshedPopup"), 3);
}

TEST_F(GameAutoAdsTest, TheSmallAdButtonsAskForTheirKind) {
    provider->pageReady = false;
    auto* page = Make<NuvAds::NuvAdsBtnPageAds>("PageBtn");
    page->OnBtnClickEvent();
    EXPECT_EQ(provider->pageShows, 0) << "no page ad ready";
    provider->pageReady = true;
    page->OnBtnClickEvent();
    EXPECT_EQ(provider->pageShows, 1);

    auto* banner = Make<NuvAds::NuvAdsBtnBanner>("BannerBtn");
    banner->OnBtnClickEvent();
    // The first click showed the banner without setting the flag, so showing is the default.
    banner->ShowOrHide = false;
    banner->OnBtnClickEvent();
    EXPECT_EQ(provider->bannerShows, 1);
    EXPECT_EQ(provider->bannerHides, 1);

    provider->feedReady = true;
    auto* feed = Make<NuvAds::NuvAdsBtnFeed>("FeedBtn");
    feed->OnBtnClickEvent();
    feed->ShowOrHide = false;
    feed->OnBtnClickEvent();
    EXPECT_EQ(provider->feedShows, 1);
    EXPECT_EQ(provider->feedHides, 1);

    provider->fuScReady = true;
    auto* fullScreen = Make<NuvAds::NuvAdsBtnFullScreen>("FuScBtn");
    fullScreen->OnBtnClickEvent();
    EXPECT_EQ(provider->fuScShows, 1);
    provider->PostFuScResult(true);
    provider->PostFuScClosed();
    // The provider's callbacks are posted to the main loop, so nothing reaches the result list
    // until frames run.
    Step(3);
    EXPECT_EQ(fuSc, (std::vector<Result>{{"DebugFullScreen", true}}));
}

}  // namespace
