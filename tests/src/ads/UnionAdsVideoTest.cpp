// The provider's rewarded video through the ad manager: ready only five seconds after the SDK
// answers its init, the result before the close, a failed show that ends its flow at once
// without a reward, no outcome told twice, and the watchdog for a video that never calls back.
#include "engine/simsdk/SimAdPlaceholder.h"
#include "src/frame/GlobalSettingData.h"
#include "tests/src/ads/UnionAdsFixture.h"

namespace {

using oto::simsdk::AdVideoChoice;
using oto::simsdk::SimAdPlaceholder;
using oto::simsdk::SimSdkSettings;
using Calls = std::vector<std::string>;

class UnionAdsVideoTest : public UnionAdsFixture {
  protected:
    void SetUp() override {
        UnionAdsFixture::SetUp();
        WriteUnionAd("[" + Entry("ins-1", "") + "]");
        ASSERT_NE(MakeProvider(), nullptr);
        manager->EnableRv = true;
    }

    // Shows a video for the item "Rv_Test" and steps until the hub has its result.
    std::optional<int> ShowVideoUntilResult(int maxFrames) {
        manager->ShowRewardVideo(std::make_shared<AdsItemData>("Rv_Test", 1));
        return StepUntil([this] { return !hub.empty() && hub.back().rfind("rewardVideoResult", 0) == 0; },
                         maxFrames);
    }
};

TEST_F(UnionAdsVideoTest, ReadyOnlyFiveSecondsAfterTheSdkAnswers) {
    ASSERT_TRUE(StepUntil([this] { return log().Contains("Union Ads 初始化成功！"); }, 120));
    provider->RequestRvAds();
    EXPECT_FALSE(log().Contains("激励视频 RequestRvAds: ")) << "nothing is asked for before the start delay";
    Step(5 * 60 - 3);
    EXPECT_FALSE(provider->m_AdsInited);
    EXPECT_FALSE(provider->IsRvReady());
    ASSERT_TRUE(StepUntil([this] { return provider->m_AdsInited; }, 5));
    EXPECT_EQ(provider->m_RvAdsStatus, Status::InRequest);
    EXPECT_EQ(provider->m_PageAdStatus, Status::InRequest) << "the first interstitial is asked for with it";
    EXPECT_FALSE(provider->IsRvReady());
    ASSERT_TRUE(StepUntil([this] { return provider->IsRvReady(); }, 60));
    EXPECT_EQ(provider->m_RvAdsStatus, Status::Loaded);
    EXPECT_TRUE(log().Contains("RVload成功："));
    EXPECT_TRUE(manager->IsRvReady());
}

TEST_F(UnionAdsVideoTest, EveryShowEndsWithOneResultThenOneClose) {
    NuvFramework::GlobalSettingData::Instance().EnableGUIDebug = true;
    const struct {
        AdVideoChoice choice;
        bool rewarded;
        int maxSeconds;  // a failed show ends at once, not after the watchdog
        const char* line;
    } cases[] = {
        {AdVideoChoice::Watch, true, 9, "激励视频 onReward true"},
        {AdVideoChoice::Close, false, 9, "激励视频 跳过 "},
        {AdVideoChoice::Fail, false, 1, "激励视频 播放错误且没有关闭通知：本次按未获得奖励结束"},
    };
    StartAds();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(oto::simsdk::Name(c.choice)));
        SimSdkSettings::Current().adVideo = c.choice;
        calls.clear();
        hub.clear();
        ASSERT_TRUE(StepUntil([this] { return provider->IsRvReady(); }, 120));
        ASSERT_TRUE(ShowVideoUntilResult(60 * c.maxSeconds));
        EXPECT_EQ(calls, (Calls{c.rewarded ? "RvResultAc(true)" : "RvResultAc(false)", "RvClosedAc"}));
        EXPECT_EQ(Heard(std::string("rewardVideoResult Rv_Test ") + (c.rewarded ? "true" : "false")), 1);
        EXPECT_EQ(Heard("RvShowed"), c.choice == AdVideoChoice::Fail ? 0 : 1);
        EXPECT_TRUE(log().Contains(c.line));
        // The next video is asked for at once.
        EXPECT_NE(provider->m_RvAdsStatus, Status::InPlay);
        EXPECT_FALSE(provider->RvListener);
    }
    const auto lines = NuvOnGUIDebug::MessageList();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "激励视频 开始播放"), lines.end())
        << "on the on-screen log too";
}

TEST_F(UnionAdsVideoTest, LateOrRepeatedNoticesOfAnEndedShowAreOnlyLogged) {
    StartAds();
    for (AdVideoChoice choice : {AdVideoChoice::Watch, AdVideoChoice::Fail}) {
        SCOPED_TRACE(std::string(oto::simsdk::Name(choice)));
        SimSdkSettings::Current().adVideo = choice;
        calls.clear();
        hub.clear();
        ASSERT_TRUE(StepUntil([this] { return provider->IsRvReady(); }, 120));
        oto::JavaObjectPtr ad = provider->RvView;
        manager->ShowRewardVideo(std::make_shared<AdsItemData>("Rv_Test", 1));
        oto::JavaObjectPtr listener = provider->RvListener;
        ASSERT_TRUE(listener);
        ASSERT_TRUE(StepUntil([this] { return calls.size() == 2; }, 60 * 9));
        // The SDK repeats itself: a second close, an error after the close, a reward after the end.
        simJava().Call(listener, "onAdReward", {ad, oto::JavaNull{}});
        simJava().Call(listener, "onAdClosed", {ad});
        simJava().Call(listener, "onAdError", {ad, oto::JavaNull{}});
        Step(60 * 4);
        EXPECT_EQ(calls.size(), 2u) << "told once";
        EXPECT_EQ(Heard(std::string("rewardVideoResult Rv_Test ") +
                        (choice == AdVideoChoice::Watch ? "true" : "false")),
                  1);
        EXPECT_EQ(hub.size(), choice == AdVideoChoice::Watch ? 2u : 1u);
        EXPECT_TRUE(log().Contains("激励视频 本次视频已经结束，这次关闭通知不再上报"));
    }
}

TEST_F(UnionAdsVideoTest, TheWatchdogRetiresASilentVideoWithoutHarmingTheNextOne) {
    SimSdkSettings::Current().autoAnswerAds = false;  // the video stays until somebody taps it
    StartAds();
    ASSERT_TRUE(provider->IsRvReady());
    manager->ShowRewardVideo(std::make_shared<AdsItemData>("Rv_Test", 1));
    Step(60 * 59);
    EXPECT_EQ(provider->m_RvAdsStatus, Status::InPlay);
    ASSERT_TRUE(StepUntil([this] { return provider->m_RvAdsStatus != Status::InPlay; }, 120));
    EXPECT_TRUE(log().Contains("激励视频 60 秒内没有关闭通知，重新请求"));
    EXPECT_FALSE(provider->IsRvReady()) << "the video on screen is not ready to show again";
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(StepUntil([this] { return provider->IsRvReady(); }, 120)) << "the next video loads";
    const oto::JavaObjectPtr next = provider->RvView;

    // The player comes back and closes the old video, watched to its end.
    Step(60 * 8);
    auto state = SimAdPlaceholder::Current();
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->closeVisible);
    TapAt(state->closeRect);
    ASSERT_TRUE(StepUntil([this] { return Heard("rewardVideoResult Rv_Test true") == 1; }, 60 * 4));
    EXPECT_EQ(calls, (Calls{"RvResultAc(true)", "RvClosedAc"}));
    EXPECT_EQ(provider->RvView, next) << "the next video is left alone";
    EXPECT_TRUE(provider->IsRvReady());
    EXPECT_EQ(provider->m_RvAdsStatus, Status::Loaded);
}

}  // namespace
