// Shown ads on desktop: the full-screen placeholder counts down, takes every touch, closes,
// skips, answers by itself when nobody is there to tap, and a failed show never reaches the
// screen. The listener hears the video's story in order, later and from the Java thread.
#include "engine/simsdk/SimAdPlaceholder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/simsdk/SimAdSdkFixture.h"

namespace oto::simsdk::test {
namespace {

using Calls = std::vector<std::string>;

// Takes ads from load through show to dismissal on a world stepped frame by frame, and compares
// two views of the same show: the callbacks gathered in a Heard and the state given by
// SimAdPlaceholder::Current(). ShowAd does the loading and showing, then the test steps frames,
// since callbacks arrive during steps and not inside the show call. How an ad behaves is chosen
// through SimSdkSettings, which has to be set before ShowAd; the base SetUp resets it for each
// test. Taps go through the same EventSystem that serves the game's own button.
class SimAdPlaceholderTest : public SimAdSdkFixture {
  protected:
    void SetUp() override {
        SimAdSdkFixture::SetUp();
        // Has to follow the base SetUp, which resets the settings, and precede InitMediation,
        // which waits by this value. At 0.2 s FramesFor gives 12, so init and each LoadAd step 13
        // frames.
        SimSdkSettings::Current().adLatency = 0.2;
        InitMediation();
    }

    // Loads an ad of `kind` and shows it to a listener that writes down what it hears.
    std::shared_ptr<Heard> ShowAd(SimAdKind kind, JavaObjectPtr* adOut = nullptr) {
        // The caller must keep the returned pointer: RawListener holds it weakly, so once it is
        // dropped later callbacks are no longer recorded.
        auto heard = std::make_shared<Heard>();
        JavaObjectPtr listener = RawListener("Interaction", heard);
        JavaObjectPtr ad;
        switch (kind) {
            case SimAdKind::RewardVideo:
                ad = LoadAd("com.xiaomi.ad.mediation.rewardvideoad.MMAdRewardVideo", "setRewardVideoActivity",
                            "rv-7");
                // Both video kinds take their listener before the show, while the interstitial
                // receives it as the argument of show itself.
                runtime->Call(ad, "setInteractionListener", {listener});
                EXPECT_TRUE(runtime->Call(ad, "showAd", {Activity()}));
                break;
            case SimAdKind::VideoInterstitial:
                ad = LoadAd("com.xiaomi.ad.mediation.fullscreeninterstitial.MMAdFullScreenInterstitial",
                            "setInsertActivity", "fv-7");
                // This show runs inside a posted lambda, so its result is not checked here. The
                // lambda holds its own copy of `ad`, as the local one may be gone by the time it
                // runs.
                runtime->Call(ad, "setInteractionListener", {listener});
                // The game posts this show to the UI thread.
                runtime->RunOnUiThread([this, ad] { runtime->Call(ad, "showAd", {Activity()}); });
                break;
            case SimAdKind::Interstitial:
                ad = LoadAd("com.xiaomi.ad.mediation.interstitialad.MMAdInterstitial", "setInsertActivity",
                            "ins-7");
                EXPECT_TRUE(runtime->Call(ad, "show", {listener}));
                break;
        }
        EXPECT_TRUE(ad);
        if (adOut != nullptr) *adOut = ad;
        return heard;
    }

    // Hearing `method`, at most `seconds` from now.
    bool HearWithin(const std::shared_ptr<Heard>& heard, const std::string& method, double seconds) {
        // Looks before it steps, so a method already heard returns true without advancing the
        // world. Calls() returns a copy made under the mutex, which a callback on another thread
        // cannot disturb during the walk.
        for (int i = 0; i < FramesFor(seconds); ++i) {
            for (const auto& c : heard->Calls()) {
                if (c == method) return true;
            }
            Frames();
        }
        return false;
    }
};

TEST_F(SimAdPlaceholderTest, AnswersByItselfWhenNobodyTaps) {
    struct Case {
        SimAdKind kind;
        AdVideoChoice choice;
        Calls heard;
        bool onScreen;
    };
    // Failures go by different names: the reward video says onAdError, the other two
    // onAdRenderFail. An interstitial has nothing to complete or skip, so Watch and Close give the
    // same two calls.
    const Case cases[] = {
        {SimAdKind::RewardVideo,
         AdVideoChoice::Watch,
         {"onAdShown", "onAdVideoComplete", "onAdReward", "onAdClosed"},
         true},
        {SimAdKind::RewardVideo, AdVideoChoice::Close, {"onAdShown", "onAdVideoSkipped", "onAdClosed"}, true},
        {SimAdKind::RewardVideo, AdVideoChoice::Fail, {"onAdError"}, false},
        {SimAdKind::VideoInterstitial,
         AdVideoChoice::Watch,
         {"onAdShown", "onAdVideoComplete", "onAdClosed"},
         true},
        {SimAdKind::VideoInterstitial,
         AdVideoChoice::Close,
         {"onAdShown", "onAdVideoSkipped", "onAdClosed"},
         true},
        {SimAdKind::VideoInterstitial, AdVideoChoice::Fail, {"onAdRenderFail"}, false},
        {SimAdKind::Interstitial, AdVideoChoice::Watch, {"onAdShow", "onAdDismissed"}, true},
        {SimAdKind::Interstitial, AdVideoChoice::Close, {"onAdShow", "onAdDismissed"}, true},
        {SimAdKind::Interstitial, AdVideoChoice::Fail, {"onAdRenderFail"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + " / " + std::string(Name(c.choice)));
        SimSdkSettings::Current().adVideo = c.choice;
        SimSdkSettings::Current().autoAnswerAds = true;
        auto heard = ShowAd(c.kind);
        const double seconds = c.kind == SimAdKind::Interstitial
                                   ? SimSdkSettings::Current().interstitialSeconds
                                   : SimSdkSettings::Current().videoSeconds;
        // Two frames let the show, posted or direct, and its first callback through.
        Frames(2);
        EXPECT_EQ(SimAdPlaceholder::Current().has_value(), c.onScreen);
        if (c.onScreen) {
            EXPECT_EQ(SimAdPlaceholder::Current()->kind, c.kind);
            // With the 2 frames above this stops 8 short of the end. For a 5 s countdown that is
            // frame 292 of 300, and the 20 frames below reach 312. Skips are held to the same
            // time, as just the shown callback may have come by now.
            Frames(FramesFor(seconds) - 10);
            EXPECT_TRUE(SimAdPlaceholder::Current().has_value()) << "still counting down";
            EXPECT_EQ(heard->Calls().size(), 1u);
        }
        Frames(20);
        EXPECT_EQ(heard->Calls(), c.heard);
        EXPECT_FALSE(heard->offJavaThread);
        // All rows share one runtime, and an ad left on screen would make the next row's show
        // fail.
        EXPECT_FALSE(SimAdPlaceholder::Current().has_value());
    }
}

TEST_F(SimAdPlaceholderTest, WaitsForTapsAndTakesEveryTouch) {
    SimSdkSettings::Current().autoAnswerAds = false;
    // A game button under the ad, over the whole screen.
    GameObject* game = world.CreateGameObject("GameCanvas");
    game->AddComponent<Canvas>();
    GameObject* below = world.CreateGameObject("GameButton");
    below->transform()->SetParent(game->transform(), false);
    auto* rt = below->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    below->AddComponent<Image>();
    int gameClicks = 0;
    below->AddComponent<Button>()->onClick.Add(this, 1, [&gameClicks] { ++gameClicks; });

    // Skipped: no reward, closed at once.
    auto skipped = ShowAd(SimAdKind::RewardVideo);
    Frames(2);
    auto state = SimAdPlaceholder::Current();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->slotId, "rv-7");
    EXPECT_TRUE(state->skipVisible);
    EXPECT_FALSE(state->closeVisible);
    EXPECT_GT(state->skipRect.width, 0);
    // TapAt presses and releases at the centre, here (305, 305), which is outside the skip button.
    // It counts as a click on the ad and does not close it.
    TapAt({300, 300, 10, 10});  // the ad's body
    TapAt(state->skipRect);
    Frames(2);
    EXPECT_EQ(skipped->Calls(), (Calls{"onAdShown", "onAdClicked", "onAdVideoSkipped", "onAdClosed"}));
    EXPECT_FALSE(SimAdPlaceholder::Current());
    EXPECT_EQ(gameClicks, 0);

    // Watched: the reward comes when the countdown ends; the ad stays until closed.
    auto watched = ShowAd(SimAdKind::RewardVideo);
    // Half a second, or 30 frames, of slack past the countdown.
    EXPECT_TRUE(HearWithin(watched, "onAdReward", SimSdkSettings::Current().videoSeconds + 0.5));
    Frames(FramesFor(3));
    // Fetched again because the earlier value describes the skipped ad. Skip and close have
    // changed places now that the countdown is over.
    state = SimAdPlaceholder::Current();
    ASSERT_TRUE(state) << "nobody closed it";
    EXPECT_TRUE(state->completed);
    EXPECT_TRUE(state->closeVisible);
    EXPECT_FALSE(state->skipVisible);
    TapAt(state->closeRect);
    Frames(2);
    EXPECT_EQ(watched->Calls(), (Calls{"onAdShown", "onAdVideoComplete", "onAdReward", "onAdClosed"}));
    EXPECT_FALSE(SimAdPlaceholder::Current());
    EXPECT_EQ(gameClicks, 0);
    // The same point as the tap on the ad's body. That it counts now proves the button could be
    // hit, which gives the zero counts above their meaning.
    TapAt({300, 300, 10, 10});
    EXPECT_EQ(gameClicks, 1) << "touches reach the game again";
}

TEST_F(SimAdPlaceholderTest, OneAdAtATimeAndEachShowsOnce) {
    SimSdkSettings::Current().autoAnswerAds = false;
    JavaObjectPtr first;
    auto heardFirst = ShowAd(SimAdKind::RewardVideo, &first);
    // The show call itself still succeeds, as ShowAd expects; the refusal comes afterwards as a
    // callback.
    auto heardSecond = ShowAd(SimAdKind::Interstitial);
    Frames(2);
    EXPECT_EQ(heardSecond->Calls(), Calls{"onAdRenderFail"}) << "another ad is on screen";
    // Shown again while its first show is still up. The error must leave that placeholder in
    // place, which the assertion before the destroy relies on.
    runtime->Call(first, "showAd", {Activity()});
    Frames(2);
    EXPECT_EQ(heardFirst->Calls(), (Calls{"onAdShown", "onAdError"})) << "an ad shows once";

    // Destroying a shown ad takes its placeholder away without a close.
    ASSERT_TRUE(SimAdPlaceholder::Current());
    runtime->Call(first, "destroy", {});
    Frames(2);
    EXPECT_FALSE(SimAdPlaceholder::Current());
    // Unchanged since before the destroy: neither a skip nor a close was reported.
    EXPECT_EQ(heardFirst->Calls(), (Calls{"onAdShown", "onAdError"}));
}

}  // namespace
}  // namespace oto::simsdk::test
