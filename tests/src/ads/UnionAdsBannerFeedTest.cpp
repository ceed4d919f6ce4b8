// The provider's banner (a strip on screen, failures that lengthen the retry interval, an empty
// answer counted as one) and its native feed ad (the card drawn from the ad's texts, its exposure,
// click and close told once each).
#include "engine/device/SimJavaObject.h"
#include "engine/simsdk/SimAdPlaceholderBanner.h"
#include "src/ads/GameFeedAdView.h"
#include "tests/src/ads/UnionAdsFixture.h"

namespace {

using oto::simsdk::SimAdPlaceholderBanner;
using oto::simsdk::SimSdkSettings;

// Runs the mediation provider against the simulated SDK, whose fill rate, latency and taps decide
// what it hears. SetUp writes the channel's settings before it makes the provider, because they
// are read as the provider is created. Each test then has the SDK started through StartAds before
// it shows or loads anything, and counts the hub's events with Heard, which covers everything
// since the test began.
class UnionAdsBannerFeedTest : public UnionAdsFixture {
  protected:
    void SetUp() override {
        UnionAdsFixture::SetUp();
        WriteUnionAd("[" + Entry("", "fv-1") + "]");
        ASSERT_NE(MakeProvider(), nullptr);
    }

    NuvAds::GameFeedAdView* View() { return provider->GetComponentInChildren<NuvAds::GameFeedAdView>(true); }

    // Turning the switch on makes the manager request the ad; the provider is not asked directly.
    // The ad takes the fixture's half second to arrive, about 30 frames, so the limit of 120
    // leaves room.
    void LoadFeed() {
        manager->EnableFeedAds = true;
        ASSERT_TRUE(StepUntil([this] { return provider->IsFeedAdsReady(); }, 60 * 2));
        EXPECT_EQ(Heard("FeedAdsLoaded"), 1);
    }
};

TEST_F(UnionAdsBannerFeedTest, ABannerShowsItsStripUntilHiddenOrClosed) {
    StartAds();
    // A lengthened interval, as failures would leave it, so that the reset to 15 can be seen.
    NuvEvents::BannerFailedTimeLimit = 25.0f;
    provider->ShowBanner();
    ASSERT_TRUE(StepUntil([this] { return SimAdPlaceholderBanner::Current().has_value(); }, 60));
    EXPECT_EQ(Heard("BannerShow"), 1);
    EXPECT_FLOAT_EQ(NuvEvents::BannerFailedTimeLimit, 15.0f) << "a loaded banner resets the interval";
    EXPECT_EQ(SimAdPlaceholderBanner::Current()->slotId, "ban-1");
    Step(2);
    EXPECT_TRUE(log().Contains("onAdShow: Banner广告被展示 "));
    provider->HideBanner();
    Step(2);
    EXPECT_FALSE(SimAdPlaceholderBanner::Current());
    // The provider has to let go of its banner as well as take the strip off the screen.
    EXPECT_FALSE(provider->mBannerAd);

    // The player closes the next one.
    provider->ShowBanner();
    ASSERT_TRUE(StepUntil([this] { return SimAdPlaceholderBanner::Current().has_value(); }, 60));
    // The player's close reaches the provider through the SDK's dismissal callback, without
    // HideBanner, and has to leave the same state behind.
    TapAt(SimAdPlaceholderBanner::Current()->closeRect);
    Step(3);
    EXPECT_TRUE(log().Contains("onAdDismissed: Banner广告被关闭"));
    EXPECT_FALSE(provider->mBannerAd);
    EXPECT_FALSE(SimAdPlaceholderBanner::Current());
}

TEST_F(UnionAdsBannerFeedTest, ALoadErrorOrAnEmptyBannerAnswerIsAFailure) {
    StartAds();
    // Set only after the ads have started, so nothing but the banner request below goes unfilled.
    SimSdkSettings::Current().adFill = 0;
    provider->ShowBanner();
    Step(60);
    // Each failure adds 5 to the interval: from the base of 15 to 20 here, then to 25 and 30 for
    // the two empty answers.
    EXPECT_FLOAT_EQ(NuvEvents::BannerFailedTimeLimit, 20.0f);
    EXPECT_TRUE(log().Contains("onError: Banner加载失败: MMAdError{errorCode=-300"));

    // A banner loader whose answer holds no banner: an empty list, or none at all.
    auto answers = std::make_shared<std::vector<oto::JavaValue>>(std::vector<oto::JavaValue>{
        oto::JavaObjectPtr(std::make_shared<oto::SimJavaList>()), oto::JavaNull{}});
    // Held as a pointer so that the copying lambdas refer to the one runtime.
    oto::SimJavaRuntime* rt = &simJava();
    // Registered under the name the provider already uses, this loader takes the place of the
    // simulated one. It must come after the load error above, which needs the original.
    simJava().RegisterClass(
        "com.xiaomi.ad.mediation.bannermimo.MMAdBanner", [=](const oto::JavaArgs&) -> oto::JavaResult {
            auto loader = std::make_shared<oto::SimJavaObject>("MMAdBanner");
            loader->DefineMethod("onCreate", [](const oto::JavaArgs&) -> oto::JavaResult { return {}; });
            loader->DefineMethod("load", [=](const oto::JavaArgs& args) -> oto::JavaResult {
                oto::JavaValue answer = answers->front();
                answers->erase(answers->begin());
                oto::JavaObjectPtr listener = oto::sim::Object(args, 1);
                // The answer is scheduled instead of given inside `load`, as an SDK callback would
                // arrive; the three frames stepped in the loop let it through.
                rt->After(0, [=] { rt->Call(listener, "onBannerAdLoaded", {answer}); });
                return {};
            });
            return {oto::JavaObjectPtr(loader), {}};
        });
    for (float expected : {25.0f, 30.0f}) {
        provider->ShowBanner();
        Step(3);
        EXPECT_FLOAT_EQ(NuvEvents::BannerFailedTimeLimit, expected);
    }
    EXPECT_EQ(Heard("BannerFailed"), 3);
    EXPECT_EQ(Heard("BannerShow"), 0);
    // Two and not three: the load error counts as a failure but never reaches the check for an
    // empty list.
    EXPECT_EQ(log().Count("bannerView列表为空"), 2);
}

TEST_F(UnionAdsBannerFeedTest, AShownFeedAdIsDrawnAndClosedOnce) {
    StartAds();
    LoadFeed();
    // Read from the ad object itself before it is shown, so the card is compared with its source
    // and not with a fixed text.
    const std::string title = simJava().Call(provider->FeedAdData, "getTitle", {}).text();
    manager->ShowFeedAds();
    EXPECT_EQ(provider->m_FeedAdsStatus, Status::InRequest);
    ASSERT_TRUE(View()->IsShowing());
    EXPECT_EQ(View()->title(), title);
    EXPECT_FALSE(View()->description().empty());
    Step(3);
    EXPECT_EQ(Heard("FeedAdsShowed"), 1) << "the card was drawn";
    TapAt(View()->CardRect());
    Step(2);
    EXPECT_EQ(Heard("FeedAdsClicked"), 1);

    manager->HideFeedAds();
    // The card goes at once, while the close event is checked only after frames have run.
    EXPECT_FALSE(View()->IsShowing());
    Step(3);
    EXPECT_EQ(Heard("FeedAdsClosed"), 1);
    EXPECT_EQ(provider->m_FeedAdsStatus, Status::ShouldShow);
    // The log line tells this close from the player's, which is logged under onAdClosed.
    EXPECT_EQ(log().Count("HideFeedAds: Feed广告被关闭"), 1);
    manager->HideFeedAds();  // no loader any more
    Step(3);
    EXPECT_EQ(Heard("FeedAdsClosed"), 1);
    EXPECT_EQ(Heard("FeedAdsShowed"), 1);
}

TEST_F(UnionAdsBannerFeedTest, ThePlayerClosingTheCardIsOneCloseWithTheScreensHide) {
    StartAds();
    LoadFeed();
    manager->ShowFeedAds();
    Step(2);
    TapAt(View()->CloseRect());
    Step(2);
    EXPECT_FALSE(View()->IsShowing());
    EXPECT_EQ(Heard("FeedAdsClosed"), 1);
    EXPECT_TRUE(log().Contains("onAdClosed: Feed广告被关闭"));
    // A screen hides its feed when it goes away, whether or not the player has closed the card;
    // this call must not count as a second close.
    manager->HideFeedAds();
    Step(3);
    EXPECT_EQ(Heard("FeedAdsClosed"), 1);
}

TEST_F(UnionAdsBannerFeedTest, AFeedThatDoesNotFillIsAFailure) {
    SimSdkSettings::Current().adFill = 0;
    // The SDK still starts with nothing to fill: StartAds waits for initialisation and not for a
    // loaded ad.
    StartAds();
    manager->EnableFeedAds = true;
    // 60 frames outlast the half-second latency, and exactly one failure shows that no retry
    // follows within that second.
    Step(60);
    EXPECT_EQ(Heard("FeedAdsFailed"), 1);
    EXPECT_EQ(provider->m_FeedAdsStatus, Status::LoadFailed);
    EXPECT_TRUE(log().Contains("onAdFailed: Feed加载失败: -300"));
    EXPECT_FALSE(provider->IsFeedAdsReady());
}

}  // namespace
