// The provider's settings: the channel's "UnionAd" entry for this device's sub-channel, each
// configuration error with its line and the provider left off, the SDK start on the first frame
// (not in a development run), and the provider preloaded under the service root.
#include "engine/assets/Resources.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvMainController.h"
#include "tests/src/ads/UnionAdsFixture.h"

namespace {

// Follows the provider from the channel's JSON to a started SDK. Each test writes or selects the
// settings first and creates the provider after that, since the entry is chosen and any error
// logged during creation. Starting the SDK needs stepped frames, so whatever is checked before the
// first step concerns the settings alone.
class UnionAdsConfigTest : public UnionAdsFixture {};

TEST_F(UnionAdsConfigTest, ReadsTheEntryOfThisSubChannel) {
    // The other sub-channel's entry comes first, so simply taking the first element fails. The
    // page-ad, full-screen and feed ids tell the two apart; the remaining slot ids and the app's
    // values are the same in both.
    WriteUnionAd("[" + Entry("", "", "", "oppo_b") + ", " + Entry("ins-1", "fv-1") + "]");
    ASSERT_NE(MakeProvider(), nullptr);
    EXPECT_EQ(provider->AppId, "30781264");
    EXPECT_EQ(provider->AppKey, "key");
    EXPECT_EQ(provider->AppName, "Otoclinic");
    EXPECT_EQ(provider->BannerSid, "ban-1");
    EXPECT_EQ(provider->RewardVideoSid, "rv-1");
    EXPECT_EQ(provider->InterstitialSid, "ins-1");
    EXPECT_EQ(provider->FuScSid, "fv-1");
    EXPECT_EQ(provider->FeedSid, "feed-1");
    EXPECT_EQ(provider->SplashSid, "spl-1");
    EXPECT_TRUE(provider->UseVideoPageAds);
    EXPECT_TRUE(
        log().Contains("UnionAd 广告已开启, appId[30781264], banner[ban-1], rv[rv-1], pageAds[ins-1], "
                       "fullscreen[fv-1], feedAds[feed-1], splashAds[spl-1], 视频插屏开启[True] "));
    // The log puts its values in brackets, so a printed key would end in this text.
    EXPECT_FALSE(log().Contains("key]")) << "the app key stays out of the log";

    // The SDK starts on the first frame, with the configuration object made between its lines.
    EXPECT_FALSE(log().Contains("Union Ads tt "));
    Step();
    EXPECT_TRUE(log().Contains("Union Ads tt "));
    EXPECT_TRUE(log().Contains("Union Ads tt 33333"));
    // 40 frames are about 0.67 seconds. With the wait still above 4.5, fewer than 30 of them can
    // have been counted off its 5 seconds, so the countdown began at the SDK's answer and not at
    // its start.
    Step(40);
    EXPECT_TRUE(log().Contains("Union Ads 初始化成功！"));
    EXPECT_LT(provider->InitWaitTime, 5.0f) << "counting down since the answer";
    EXPECT_GT(provider->InitWaitTime, 4.5f);
}

TEST_F(UnionAdsConfigTest, AConfigurationErrorIsLoggedAndLeavesTheProviderOff) {
    std::string noAppId = Entry("ins-1", "");
    // 19 is the length of the text searched for, as 11 is for the key below, and each has to
    // change with its text. If Entry stops producing that text, `find` returns npos and `replace`
    // throws.
    noAppId.replace(noAppId.find(R"("appId": "30781264")"), 19, R"("appId": "")");
    std::string missingKey = Entry("ins-1", "");
    missingKey.replace(missingKey.find(R"("splashAds")"), 11, R"("splash")");
    const struct {
        const char* name;
        std::string unionAd;
        std::string line;  // "" when nothing is logged
    } cases[] = {
        {"no UnionAd", "", "当前平台[Oppo]未配置 UnionAd 的id，功能未开启"},
        {"not an array", R"({"chanelId": "oppo_a"})", "当前平台[Oppo]的 UnionAd 的信息配置不是数组"},
        {"no entry for this sub-channel", "[" + Entry("", "", "", "oppo_b") + "]",
         "当前平台[Oppo]的 UnionAd 的信息配置中缺少ChanelId为[oppo_a]的配置！检查"},
        {"a key missing", "[" + missingKey + "]",
         "当前平台[Oppo]的 UnionAd 配置缺少 [splashAds]，功能未开启"},
        {"an empty app id", "[" + noAppId + "]", ""},
    };
    // All rows end in the same state, whatever the error: no SDK start, no ad ready, requests
    // ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is a launch of its own. The channel is selected again, and the event list is
        // emptied so that the count of BannerNotInit starts from zero.
        Relaunch();
        hub.clear();
        SelectChannel(MultiPlatformType::Oppo);
        WriteUnionAd(c.unionAd);
        ASSERT_NE(MakeProvider(), nullptr);
        if (!c.line.empty()) {
            EXPECT_EQ(log().Count(c.line), 1);
        }
        // Eight seconds go well past the first frame, where the SDK would start, and past the
        // five-second wait that follows its answer.
        Step(60 * 8);
        EXPECT_FALSE(log().Contains("Union Ads tt ")) << "the SDK is not started";
        EXPECT_FALSE(provider->m_AdsInited);
        provider->RequestRvAds();
        provider->RequestPageAds();
        provider->RequestFeedAds();
        EXPECT_FALSE(provider->IsRvReady() || provider->IsPageAdsReady() || provider->IsFeedAdsReady());
        provider->ShowBanner();
        // A banner request is the exception: it is answered with an event, while the other
        // requests pass silently.
        EXPECT_EQ(Heard("BannerNotInit"), 1);
        EXPECT_FALSE(log().Contains("RequestRvAds")) << "requests are ignored";
        // Cleared so that the next row finds only its own lines.
        log().Clear();
    }
}

TEST_F(UnionAdsConfigTest, ADevelopmentRunLeavesTheSdkAlone) {
    WriteUnionAd("[" + Entry("ins-1", "") + "]");
    // Set before the provider exists and before any frame runs, since the SDK would start on the
    // first one. The settings are still read, which is why the log says that ads are on.
    oto::Application::SetEditor(true);
    ASSERT_NE(MakeProvider(), nullptr);
    Step(60 * 8);
    EXPECT_TRUE(log().Contains("UnionAd 广告已开启"));
    EXPECT_FALSE(log().Contains("Union Ads tt "));
    EXPECT_FALSE(provider->m_AdsInited);
}

TEST_F(UnionAdsConfigTest, TheShippedProviderIsPreloadedUnderTheServiceRoot) {
    // Replaces the test's resource copy with the shipped files, so this test checks the real
    // settings and prefab and writes none of its own.
    oto::Resources::SetRoot(ShippedResources());
    for (MultiPlatformType channel :
         {MultiPlatformType::XiaoMi, MultiPlatformType::Oppo, MultiPlatformType::Brisel}) {
        SCOPED_TRACE(ToString(channel));
        Relaunch();
        // Removed after the relaunch and before the channel is selected, so that each pass picks
        // its sub-channel anew instead of keeping the one from the pass before.
        oto::PlayerPrefs::DeleteKey(NuvFramework::GlobalSettingData::kCurChanelIdKey);  // a new install
        SelectChannel(channel);
        auto prefab = oto::Prefab::Load("Prefabs/NuvServiceRoot");
        ASSERT_NE(prefab, nullptr);
        // Only the service root is instantiated here; the provider has to appear through the
        // root's own preloading, and the manager has to have taken it as its first video provider.
        oto::GameObject* root = oto::Instantiate(prefab);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->GetComponent<NuvAds::NuvAdsManager>(), nullptr);
        UnionAdsControl* unionAds = UnionAdsControl::Instance();
        ASSERT_NE(unionAds, nullptr);
        EXPECT_EQ(unionAds->transform()->parent(), root->transform());
        EXPECT_EQ(unionAds->gameObject()->name(), "Prefabs/UnionAdsRoot");
        EXPECT_EQ(NuvAds::NuvAdsManager::Instance()->curRvAds.First(), unionAds);
        // Each sub-channel of the shipped channels has its settings.
        EXPECT_FALSE(unionAds->AppId.empty());
        EXPECT_FALSE(unionAds->RewardVideoSid.empty());
        // Of the three channels, only Oppo's settings turn on video page ads.
        EXPECT_EQ(unionAds->UseVideoPageAds, channel == MultiPlatformType::Oppo);
    }
}

}  // namespace
