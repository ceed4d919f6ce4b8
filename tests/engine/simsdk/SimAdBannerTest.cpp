// The banner strip: at the bottom of the screen, 50 reference units high, naming its slot;
// tapping it is a click, its close button dismisses it, destroying the ad takes it away.
#include "engine/simsdk/SimAdPlaceholderBanner.h"

#include "tests/engine/simsdk/SimAdSdkFixture.h"

namespace oto::simsdk::test {
namespace {

// Takes a banner through the simulated Java runtime: a loader is created, loads with a config,
// hands over a list of ads, and the first ad is shown on the UI thread. ShowBanner runs that path,
// and the tests then tap or destroy the ad, comparing the listener's recorded calls with the
// placeholder's current state. Mediation must be initialised before ShowBanner, and frames have to
// run after each step for its effects to appear.
class SimAdBannerTest : public SimAdSdkFixture {
  protected:
    std::pair<JavaObjectPtr, std::shared_ptr<Heard>> ShowBanner() {
        auto loadHeard = std::make_shared<Heard>();
        JavaObjectPtr loader = runtime
                                   ->NewObject("com.xiaomi.ad.mediation.bannermimo.MMAdBanner",
                                               {Activity(), std::string("ban-3")})
                                   .object();
        runtime->Call(loader, "onCreate", {});
        JavaObjectPtr config = runtime->NewObject("com.xiaomi.ad.mediation.MMAdConfig", {}).object();
        JavaObjectPtr manager =
            runtime->CallStatic("com.mltad.smp.views.NativeAdManager", "getAdDisplayManager", {}).object();
        JavaObjectPtr container = runtime->Call(manager, "getBannerContainer", {Activity()}).object();
        runtime->Call(config, "setBannerContainer", {container});
        runtime->Call(config, "setBannerActivity", {Activity()});
        runtime->Call(loader, "load", {config, RawListener("L", loadHeard)});
        // Runs one frame more than the simulated load latency takes, so the load callback has
        // arrived.
        Frames(FramesFor(SimSdkSettings::Current().adLatency) + 1);
        // ASSERT cannot be used in a function that returns a value. If nothing was heard, the at()
        // calls below throw instead of reading past the end.
        EXPECT_EQ(loadHeard->Calls(), std::vector<std::string>{"onBannerAdLoaded"});
        JavaObjectPtr list = std::get<JavaObjectPtr>(loadHeard->args.at(0).at(0));
        JavaObjectPtr banner = runtime->Call(list, "get", {std::int32_t{0}}).object();
        auto heard = std::make_shared<Heard>();
        JavaObjectPtr listener = RawListener("A", heard);
        runtime->RunOnUiThread([this, banner, listener] { runtime->Call(banner, "show", {listener}); });
        Frames(2);
        // The caller shares this recorder with the listener, so clicks and dismissals after the
        // return show up in it too.
        return {banner, heard};
    }
};

TEST_F(SimAdBannerTest, AStripAtTheBottomThatClicksClosesAndGoes) {
    InitMediation();
    auto [banner, heard] = ShowBanner();
    auto state = SimAdPlaceholderBanner::Current();
    ASSERT_TRUE(state);
    // The escaped bytes are a middle dot in UTF-8, and the last part is the slot id given to the
    // loader.
    EXPECT_EQ(state->label, "Ad \xC2\xB7 banner \xC2\xB7 ban-3");
    EXPECT_FLOAT_EQ(state->rect.y, 0);
    EXPECT_FLOAT_EQ(state->rect.width, 768);
    EXPECT_FLOAT_EQ(state->rect.height, 50);
    EXPECT_EQ(heard->Calls(), std::vector<std::string>{"onAdShow"});

    // A point inside the 50 unit strip. The click must leave the strip up, or the next tap would
    // have nothing to close.
    TapAt({100, 20, 10, 10});
    TapAt(state->closeRect);
    Frames(2);
    EXPECT_EQ(heard->Calls(), (std::vector<std::string>{"onAdShow", "onAdClicked", "onAdDismissed"}));
    EXPECT_FALSE(SimAdPlaceholderBanner::Current());

    // A second banner goes quietly when its ad is destroyed (from the UI thread, as the game does).
    auto [second, secondHeard] = ShowBanner();
    ASSERT_TRUE(SimAdPlaceholderBanner::Current());
    // The init capture is needed because C++17 lambdas cannot capture a structured binding by
    // name.
    runtime->RunOnUiThread([this, ad = second] { runtime->Call(ad, "destroy", {}); });
    Frames(2);
    EXPECT_FALSE(SimAdPlaceholderBanner::Current());
    // Destroying the ad reports no dismissal, unlike the close button.
    EXPECT_EQ(secondHeard->Calls(), std::vector<std::string>{"onAdShow"});
}

TEST_F(SimAdBannerTest, FiftyReferenceUnitsOnAnyScreenWidth) {
    // Set before the banner is shown, so that the strip is laid out for this width.
    Screen::SetSize(720, 1280);
    InitMediation();
    ShowBanner();
    auto state = SimAdPlaceholderBanner::Current();
    ASSERT_TRUE(state);
    // The height scales with the width against the 768 unit reference: 50 x 720 / 768 is 46.875
    // pixels.
    EXPECT_FLOAT_EQ(state->rect.height, 50.0f * 720.0f / 768.0f);
    EXPECT_FLOAT_EQ(state->rect.width, 720);
}

}  // namespace
}  // namespace oto::simsdk::test
