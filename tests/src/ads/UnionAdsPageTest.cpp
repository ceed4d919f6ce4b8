// The provider's interstitials: plain ones unless a full-screen slot is set, each failure
// lengthening the manager's retry interval, one close event per shown ad and none after a
// render failure, and the steps the Android side wants on its UI thread.
#include <atomic>

#include "engine/device/SimJavaObject.h"
#include "tests/src/ads/UnionAdsFixture.h"

namespace {

using oto::simsdk::AdVideoChoice;
using oto::simsdk::SimSdkSettings;

// Adds nothing to the shared fixture, which supplies provider, manager, hub and log. The tests
// write the ad entry and then make the provider, and StartAds sends the first request, so settings
// that shape that request have to be in place before it.
class UnionAdsPageTest : public UnionAdsFixture {};

TEST_F(UnionAdsPageTest, AFullScreenSlotSelectsVideoInterstitials) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "fullScreen set" : "fullScreen empty");
        // Each pass starts from a fresh launch, so the provider and the ad loaded by the previous
        // pass cannot satisfy the checks of this one.
        Relaunch();
        SelectChannel(MultiPlatformType::Oppo);
        // The second argument of Entry is the full-screen slot, and an empty one leaves the plain
        // slot "ins-1" in use.
        WriteUnionAd("[" + Entry("ins-1", video ? "fv-1" : "") + "]");
        ASSERT_NE(MakeProvider(), nullptr);
        StartAds();
        EXPECT_EQ(provider->UseVideoPageAds, video);
        EXPECT_TRUE(provider->IsPageAdsReady());
        EXPECT_EQ(static_cast<bool>(provider->FuScAdView), video);
        EXPECT_EQ(static_cast<bool>(provider->PageAdView), !video) << "the other slot is not used";
        // The text of the loaded ad names its slot, which proves that the right id reached the
        // loader and not merely that the right field was filled.
        const std::string loaded = oto::JavaValueText(video ? provider->FuScAdView : provider->PageAdView);
        EXPECT_NE(loaded.find(video ? "slot=fv-1" : "slot=ins-1"), std::string::npos) << loaded;
    }
}

TEST_F(UnionAdsPageTest, ThreeFailuresInARowRaiseTheRetryIntervalFrom15To24) {
    // Must come before StartAds, because that call already sends the first interstitial request,
    // which has to fail for the 15 to 18 step below.
    SimSdkSettings::Current().adFill = 0;
    WriteUnionAd("[" + Entry("ins-1", "") + "]");
    ASSERT_NE(MakeProvider(), nullptr);
    EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, 15.0f);
    StartAds();  // the first request fails
    EXPECT_EQ(provider->m_PageAdStatus, Status::LoadFailed);
    EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, 18.0f);
    // Each failure adds 3 to the limit: 15 becomes 18 in StartAds, then 21 and 24 in the two
    // passes here.
    for (float expected : {21.0f, 24.0f}) {
        provider->RequestPageAds();
        // If this second call were let through, a pass would count two failures and the limit
        // would rise by 6 instead of 3.
        provider->RequestPageAds();  // ignored while the first is in flight
        Step(40);
        EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, expected);
    }
    // Three lines for five calls or starts: one failure from StartAds and one from each pass, with
    // none from the two ignored requests.
    EXPECT_EQ(log().Count("onInsertAdLoadError: Interstitial加载失败  MMAdError{errorCode=-300"), 3);
    EXPECT_FALSE(provider->IsPageAdsReady());
}

TEST_F(UnionAdsPageTest, AShownAdClosesOnceAndARenderFailureClosesNothing) {
    // `closes` is the expected number of both the shown and the closed notices. `limit` stays at
    // 15 after a normal close and is one step higher, 15 + 3 = 18, after a render failure.
    const struct {
        bool video;
        AdVideoChoice choice;
        int closes;
        float limit;
    } cases[] = {
        {false, AdVideoChoice::Watch, 1, 15.0f},
        {true, AdVideoChoice::Close, 1, 15.0f},
        {false, AdVideoChoice::Fail, 0, 18.0f},
        {true, AdVideoChoice::Fail, 0, 18.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.video ? "video " : "plain ") + std::string(oto::simsdk::Name(c.choice)));
        Relaunch();
        SelectChannel(MultiPlatformType::Oppo);
        // Heard counts what is in the hub list, so notices left from the previous case would spoil
        // the counts.
        hub.clear();
        WriteUnionAd("[" + Entry("ins-1", c.video ? "fv-1" : "") + "]");
        ASSERT_NE(MakeProvider(), nullptr);
        StartAds();
        ASSERT_TRUE(manager->IsPageAdsReady());
        SimSdkSettings::Current().adVideo = c.choice;
        // Taken before the show, to compare with the provider's field afterwards. Holding the
        // pointer also keeps the old ad alive, so a newly loaded one cannot turn up at the same
        // address.
        const oto::JavaObjectPtr shown = c.video ? provider->FuScAdView : provider->PageAdView;
        manager->ShowPageAds();
        EXPECT_TRUE(manager->IsPlayingAds());
        // Seven seconds at 60 frames each, enough for the ad to be answered and for a repeated
        // close to show up in the counts.
        Step(60 * 7);
        EXPECT_EQ(Heard("PageAdsShowed"), c.closes);
        EXPECT_EQ(Heard("pageAdsClose"), c.closes);
        EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, c.limit);
        EXPECT_NE(c.video ? provider->FuScAdView : provider->PageAdView, shown) << "the shown ad is let go";
        if (c.closes == 1) {
            EXPECT_FALSE(manager->IsPlayingAds());
        }
    }
}

// A loader class standing in for the SDK's: every load answers at once with a new ad that
// writes down each call made on it (with the thread it came on) and what it was given.
struct SpyAds {
    struct Call {
        std::string what;  // "method@ui" or "method@main"
        // Kept so that a test can take the listener out of a recorded call and play the SDK's
        // callbacks on it later.
        oto::JavaArgs args;
    };
    // Shared with the callbacks registered in the runtime, which write to the same list. Two
    // Install calls on one SpyAds therefore give a single record, in which the order of calls
    // across both loaders can be checked.
    std::shared_ptr<std::vector<Call>> seen = std::make_shared<std::vector<Call>>();

    // `loadedMethod` is the listener method that receives the ad, and `asList` says whether that
    // method expects the ad wrapped in a list or by itself.
    void Install(oto::SimJavaRuntime& rt, const std::string& loaderClass, const std::string& loadedMethod,
                 bool asList) {
        // A local copy, because naming the member inside the lambdas would capture `this` and tie
        // them to the life of the SpyAds object.
        auto log = seen;
        oto::SimJavaRuntime* runtime = &rt;
        rt.RegisterClass(loaderClass, [=](const oto::JavaArgs&) -> oto::JavaResult {
            auto loader = std::make_shared<oto::SimJavaObject>(loaderClass);
            loader->DefineMethod("onCreate", [](const oto::JavaArgs&) -> oto::JavaResult { return {}; });
            loader->DefineMethod("load", [=](const oto::JavaArgs& args) -> oto::JavaResult {
                auto ad = std::make_shared<oto::SimJavaObject>("Spy");
                for (const char* method :
                     {"show", "showAd", "destroy", "setInteractionListener", "onDestroy"}) {
                    ad->DefineMethod(method, [=](const oto::JavaArgs& a) -> oto::JavaResult {
                        // The thread is looked up when the call arrives, not when the ad is built,
                        // so the mark tells where the provider really made that call.
                        log->push_back({std::string(method) + (runtime->OnUiThread() ? "@ui" : "@main"), a});
                        return {};
                    });
                }
                oto::JavaValue answer = oto::JavaObjectPtr(ad);
                if (asList)
                    answer = oto::JavaObjectPtr(std::make_shared<oto::SimJavaList>(oto::JavaArgs{answer}));
                // The listener is the second argument of load. The answer goes through the
                // runtime's After instead of being called from inside load.
                oto::JavaObjectPtr listener = oto::sim::Object(args, 1);
                runtime->After(0, [=] { runtime->Call(listener, loadedMethod, {answer}); });
                return {};
            });
            return {oto::JavaObjectPtr(loader), {}};
        });
    }
    [[nodiscard]] std::vector<std::string> What() const {
        std::vector<std::string> out;
        for (const Call& c : *seen) out.push_back(c.what);
        return out;
    }
};

TEST_F(UnionAdsPageTest, ALateSecondCloseDoesNotEndTheNextAd) {
    SpyAds spy;
    spy.Install(simJava(), "com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial", "onInsertAdLoaded",
                true);
    WriteUnionAd("[" + Entry("ins-1", "") + "]");
    ASSERT_NE(MakeProvider(), nullptr);
    StartAds();
    manager->ShowPageAds();
    // This ad is shown from the main thread, and its show call carries the listener as argument 0.
    // The spy never calls back by itself, so the test sends each notice.
    ASSERT_EQ(spy.What(), std::vector<std::string>{"show@main"});
    const oto::JavaObjectPtr firstListener = oto::sim::Object(spy.seen->at(0).args, 0);
    simJava().Call(firstListener, "onAdShow", {});
    simJava().Call(firstListener, "onAdDismissed", {});
    Step(2);
    ASSERT_EQ(Heard("pageAdsClose"), 1);
    // The next ad has to be loaded before the late notices arrive, otherwise there would be
    // nothing for them to damage.
    ASSERT_TRUE(StepUntil([this] { return provider->IsPageAdsReady(); }, 60)) << "the next one loads";

    simJava().Call(firstListener, "onAdDismissed", {});
    // Counted as a new failure, this notice would raise the limit from 15 to 18, which the last
    // check of the test rules out.
    simJava().Call(firstListener, "onAdRenderFail", {std::int32_t{-1}, std::string("late")});
    Step(2);
    EXPECT_EQ(Heard("pageAdsClose"), 1);
    EXPECT_TRUE(provider->IsPageAdsReady()) << "the next ad is still there";
    EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, 15.0f);
}

TEST_F(UnionAdsPageTest, TheBannerAndTheVideoInterstitialAreShownOnTheUiThread) {
    SpyAds spy;
    spy.Install(simJava(), "com.xiaomi.ad.mediation.bannermimo.MMAdBanner", "onBannerAdLoaded", true);
    // Both loaders write to the same spy, so the banner calls and the interstitial calls appear in
    // one sequence.
    spy.Install(simJava(), "com.xiaomi.ad.mediation.fullscreeninterstitial.MMAdFullScreenInterstitial",
                "onFullScreenInterstitialAdLoaded", false);
    WriteUnionAd("[" + Entry("ins-1", "fv-1") + "]");
    ASSERT_NE(MakeProvider(), nullptr);
    StartAds();
    provider->ShowBanner();
    Step(3);
    provider->HideBanner();
    Step(2);
    ASSERT_TRUE(provider->IsPageAdsReady());
    provider->ShowPageAds();
    Step(2);
    // The whole sequence is compared, so an extra call fails as well as a wrong thread. Setting
    // the interstitial's listener stays on the main thread and comes before showAd.
    EXPECT_EQ(spy.What(), (std::vector<std::string>{"show@ui", "destroy@ui", "setInteractionListener@main",
                                                    "showAd@ui"}));
}

}  // namespace
