// The ad manager: readiness, the rewarded-video and full-screen flows with their waits, the
// request cycles, and every flow raising its result exactly once whatever the provider does.
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/Prefab.h"
#include "engine/device/Application.h"
#include "src/data/GameLocalization.h"
#include "src/frame/GlobalSettingData.h"
#include "src/ui/NuvConfirmPopup.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvTipMessage.h"
#include "tests/src/ads/AdsFixture.h"

namespace {

using NuvFramework::GlobalSettingData;

// Drives the ad manager against a provider whose readiness, results and closes each test sets by
// hand. The usual path is to set readiness and switches, call a Show method, post a result or a
// close, step frames, and compare the records in `rv` or `fuSc` with the exact item ids and
// outcomes expected. Comparing whole lists makes a doubled or misattributed result fail as surely
// as a missing one.
class NuvAdsManagerTest : public AdsFixture {
  protected:
    // Starts a real video for `id` (the provider ready).
    void ShowVideo(const std::string& id) {
        // The switch and the provider's readiness are both needed: with either missing, and no
        // shortcut on, the request opens no video.
        ads->EnableRv = true;
        provider->rvReady = true;
        ads->ShowRewardVideo(Item(id));
    }
    // The confirm popup that stands in for ads, answered once it can take touches.
    void AnswerPopup(bool yes) {
        auto* dialogs = NuvFramework::NuvDialogManager::Instance();
        ASSERT_NE(dialogs, nullptr);
        // The ASSERT macros return from this helper only, so after a failure here the calling test
        // still runs on to its own checks.
        auto* popup = dynamic_cast<NuvFramework::NuvConfirmPopup*>(dialogs->TopPopup());
        ASSERT_NE(popup, nullptr) << "no confirm popup open";
        StepSeconds(0.5f);
        if (yes) {
            popup->ClickChildBtn(NuvFramework::NuvConfirmPopup::kYesButton);
        } else {
            // Closing the popup is how a "no" is given; the callers' tables rely on it counting as
            // an answer.
            popup->ClosePopup();
        }
        StepSeconds(0.5f);
    }
};

// The rows pin an order of precedence. The first has everything on except the switch and still
// expects false, so the switch beats both shortcuts; the next two have no loaded video and expect
// true, so a shortcut beats the provider. Each row sets all four inputs because the settings
// object and the manager are shared between rows.
TEST_F(NuvAdsManagerTest, ReadinessFollowsTheSwitchesTheShortcutsAndTheProviders) {
    struct Case {
        const char* name;
        bool enableRv, debug, emptyPackage, providerReady, expected;
    };
    for (const Case& c : {Case{"switched off, even in debug mode", false, true, true, true, false},
                          Case{"empty package", true, false, true, false, true},
                          Case{"debug mode", true, true, false, false, true},
                          Case{"the provider's answer", true, false, false, true, true},
                          Case{"nothing loaded", true, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        auto& settings = GlobalSettingData::Instance();
        settings.isDebugMode = c.debug;
        settings.IsEmptyPackage = c.emptyPackage;
        ads->EnableRv = c.enableRv;
        provider->rvReady = c.providerReady;
        EXPECT_EQ(ads->IsRvReady(), c.expected);
    }
    auto& settings = GlobalSettingData::Instance();
    // With both shortcuts off, the full-screen and page answers below can come only from the
    // switch and the provider.
    settings.IsEmptyPackage = false;

    settings.isDebugMode = false;
    provider->fuScReady = true;
    EXPECT_FALSE(ads->IsFuScAdsReady()) << "full-screen ads are switched off by default";
    ads->EnableFullScreenAd = true;
    EXPECT_TRUE(ads->IsFuScAdsReady());
    provider->pageReady = true;
    EXPECT_TRUE(ads->IsPageAdsReady()) << "page ads have no switch";
    // The provider stays not ready, so the true expected at the end can come only from debug mode
    // together with a development run.
    provider->feedReady = false;
    ads->EnableFeedAds = true;
    settings.isDebugMode = true;
    EXPECT_FALSE(ads->IsFeedAdsReady()) << "the feed's debug shortcut needs a development run too";
    oto::Application::SetEditor(true);
    EXPECT_TRUE(ads->IsFeedAdsReady());
    EXPECT_FLOAT_EQ(ads->bannerHeight(), 50) << "the providers' own heights are not asked";
    // An exact count, so a kind initialised twice fails as well as one left out.
    EXPECT_EQ(provider->inits, 5) << "every kind was initialised on the provider";
}

TEST_F(NuvAdsManagerTest, TheEmptyPackageRewardsAtOnceAndShowsNothing) {
    GlobalSettingData::Instance().IsEmptyPackage = true;
    // No frame is stepped before the check, so the reward has to be raised inside the call itself,
    // without a flow or a wait.
    ads->ShowRewardVideo(Item("Skip"));
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", true}}));
    EXPECT_EQ(provider->rvShows, 0);
}

TEST_F(NuvAdsManagerTest, AResultAndACloseInOneFrameRewardAfterTwoFrameEnds) {
    ShowVideo("Skip");
    EXPECT_EQ(provider->rvShows, 1);
    provider->PostRvResult(true);
    provider->PostRvClosed();
    Step();
    // Still empty after one frame: a reward raised in the frame that delivers the close would fail
    // here.
    EXPECT_TRUE(rv.empty());
    Step();
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", true}}));
    EXPECT_FALSE(ads->IsRvFlowOpen());
}

TEST_F(NuvAdsManagerTest, ACloseWithoutAResultReportsNoRewardAfterTwoSeconds) {
    ShowVideo("Skip");
    provider->PostRvClosed();
    // The limit of 400 frames only stops the loop. At 60 frames a second the expected count is 2 *
    // 60 + 2 = 122, and a miss of up to 2 frames is accepted.
    const auto frames = StepUntil([this] { return !rv.empty(); }, 400);
    ASSERT_TRUE(frames);
    EXPECT_NEAR(*frames, 2.0f / kFrameTime + 2, 2);
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", false}}));

    // The result that comes too late is told in the log and counts for nothing.
    provider->PostRvResult(true);
    Step(5);
    // The late `true` neither adds a second entry nor turns the reported failure into a reward.
    EXPECT_EQ(rv.size(), 1u);
    EXPECT_TRUE(log().Contains("came after its video's flow had ended"));
}

TEST_F(NuvAdsManagerTest, ACloseThatComesTwiceRewardsOnce) {
    ShowVideo("Skip");
    provider->PostRvResult(true);
    provider->PostRvClosed();
    // One frame lets the first close start its wait; the reward is not out yet, so the next close
    // falls inside that wait.
    Step();
    provider->PostRvClosed();  // while the wait runs
    Step(3);
    provider->PostRvClosed();  // after the flow ended
    provider->PostRvResult(true);
    // At 60 frames a second, 200 frames outlast the two-second wait for a missing result, so a
    // wait started by the stray close would have reported by now.
    Step(200);
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", true}}));
    EXPECT_TRUE(log().Contains("second rewarded-video close"));
    EXPECT_TRUE(log().Contains("close came with no video open"));
}

TEST_F(NuvAdsManagerTest, ASecondRequestWhileAVideoIsOpenKeepsTheFirstResult) {
    ShowVideo("Skip");
    provider->PostRvResult(true);
    // The result is delivered before the second request arrives, so a refused request that cleared
    // the stored result or swapped the item would show up as a false or a "Vip" entry.
    Step();
    ads->ShowRewardVideo(Item("Vip"));  // before the first video closed
    EXPECT_EQ(provider->rvShows, 1) << "the second request is refused";
    provider->PostRvClosed();
    Step();
    // One frame after the close the first reward is still pending, so this request has to be
    // refused too.
    ads->ShowRewardVideo(Item("Vip"));  // during the wait
    Step(3);
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", true}}));
    ads->ShowRewardVideo(Item("Vip"));
    EXPECT_EQ(provider->rvShows, 2) << "once the first flow ended, the next video shows";
}

TEST_F(NuvAdsManagerTest, AVideoThatNeverClosesEndsItsFlowAfterTheWatchdog) {
    ShowVideo("Skip");
    // 89 seconds stop just short of the 90-second watchdog; the 4 more below take the flow to 93,
    // past it.
    StepSeconds(89);
    EXPECT_TRUE(rv.empty());
    EXPECT_TRUE(ads->IsRvFlowOpen());
    StepSeconds(4);
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", false}}));
    EXPECT_TRUE(log().Contains("reported no close within 90 s"));
    // A second show proves that the watchdog released the flow as well as reporting the failure.
    ads->ShowRewardVideo(Item("Vip"));
    EXPECT_EQ(provider->rvShows, 2);
}

TEST_F(NuvAdsManagerTest, ANotReadyVideoShowsTheTipRequestsOneAndReportsNothing) {
    ads->EnableRv = true;
    ads->ShowRewardVideo(Item("Skip"));
    Step();
    EXPECT_EQ(provider->rvShows, 0);
    EXPECT_EQ(provider->rvRequests, 1);
    ASSERT_TRUE(NuvTipMessage::m_Instance);
    EXPECT_EQ(NuvTipMessage::m_Instance->TipText->text(), GameLocalization::Get("txt_rv_tip_not_ready"));
    // 300 frames run past the two-second wait, which would have reported false if the request had
    // opened a flow.
    Step(300);
    EXPECT_TRUE(rv.empty());
}

TEST_F(NuvAdsManagerTest, WithoutAVideoProviderTheRequestFailsAndIsLogged) {
    // The provider's object is destroyed and a frame stepped before InitService runs again, so the
    // manager is initialised with no video provider.
    oto::Destroy(provider->gameObject());
    Step();
    ads->InitService();
    ads->ShowRewardVideo(Item("Skip"));
    // Unlike a video that is merely not ready, which reports nothing, a missing provider reports
    // false, and does so within the call.
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", false}}));
    EXPECT_TRUE(log().Contains("ShowRewardVideo 无广告平台配置!"));
    ads->TryRequestRvAd();
    EXPECT_TRUE(log().Contains("TryRequestRvAd 无广告平台配置!"));
}

TEST_F(NuvAdsManagerTest, DebugModeAndDevelopmentRunsAskThePopupInsteadOfShowingAVideo) {
    // The UI root has to exist first: AnswerPopup needs a dialog manager and stops with a failure
    // when there is none.
    ASSERT_NE(oto::Instantiate(oto::Prefab::Load("UI/NuvUiRoot")), nullptr);
    struct Case {
        const char* name;
        bool editor, yes;
        std::vector<Result> results;
        int shows;
    };
    // A "no" means different things in the two modes. In a development run it is reported as a
    // failed video; in debug mode on a device it goes on to the real video, so that row expects
    // one show and no result yet.
    for (const Case& c : {Case{"yes in a development run", true, true, {{"Skip", true}}, 0},
                          Case{"no in a development run", true, false, {{"Skip", false}}, 0},
                          Case{"yes in debug mode on a device", false, true, {{"Skip", true}}, 0},
                          Case{"no in debug mode on a device: the real video", false, false, {}, 1}}) {
        SCOPED_TRACE(c.name);
        rv.clear();
        provider->rvShows = 0;
        oto::Application::SetEditor(c.editor);
        GlobalSettingData::Instance().isDebugMode = true;
        // ShowVideo makes the provider ready, so the zero shows in the first three rows are due to
        // the popup and not to a missing video.
        ShowVideo("Skip");
        EXPECT_TRUE(rv.empty()) << "the popup answers first";
        AnswerPopup(c.yes);
        EXPECT_EQ(rv, c.results);
        EXPECT_EQ(provider->rvShows, c.shows);
        // The real video is still open here. Closing it and waiting past the two seconds ends its
        // flow before the full-screen part starts.
        if (c.shows > 0) {
            provider->PostRvClosed();
            StepSeconds(2.5f);
        }
    }

    // Full-screen ads ask in debug mode only, and a yes completes them at once.
    fuSc.clear();
    // Debug mode is still on from the rows above, and neither the full-screen switch nor the
    // provider's readiness is set, so the popup alone leads to the completion.
    oto::Application::SetEditor(false);
    ads->ShowFullScreenAds(Item("LevelChanged"));
    AnswerPopup(true);
    EXPECT_EQ(fuSc, (std::vector<Result>{{"LevelChanged", true}}));
    EXPECT_EQ(provider->fuScShows, 0);
}

TEST_F(NuvAdsManagerTest, AFullScreenAdReportsOnceAndBlocksFurtherShowsUntilThen) {
    ads->EnableFullScreenAd = true;
    ads->ShowFullScreenAds(Item("LevelChanged"));
    EXPECT_EQ(provider->fuScShows, 0) << "nothing ready: nothing happens";
    EXPECT_FALSE(ads->IsPlayingAds());

    provider->fuScReady = true;
    ads->ShowFullScreenAds(Item("LevelChanged"));
    // Refused while the first ad is up; the single result below must carry the first item's id.
    ads->ShowFullScreenAds(Item("FirstToolFinished"));
    EXPECT_EQ(provider->fuScShows, 1);
    EXPECT_TRUE(ads->IsPlayingAds());
    provider->PostFuScResult(true);
    provider->PostFuScClosed();
    Step();
    provider->PostFuScClosed();
    Step(5);
    EXPECT_EQ(fuSc, (std::vector<Result>{{"LevelChanged", true}}));
    EXPECT_FALSE(ads->IsPlayingAds());
    // The timer counts down from one second and four frames have been taken off by now: at 60 a
    // second it stands near 0.933, and adding the four back gives 1.0.
    EXPECT_NEAR(ads->m_FuScAdsRequestTime + 4 * kFrameTime, 1.0f, 1e-4) << "the next request a second later";

    // An ad that never closes: the watchdog ends the block with no completion.
    ads->ShowFullScreenAds(Item("LevelChanged"));
    EXPECT_TRUE(ads->IsPlayingAds());
    StepSeconds(93);
    // Only the last entry is compared, since the completed ad's result is still in the list.
    EXPECT_EQ(fuSc.back(), (Result{"LevelChanged", false}));
    EXPECT_FALSE(ads->IsPlayingAds());
}

// The checks come about a second apart, at roughly 1, 2, 3 and 4 seconds, and an event is raised
// only when the answer differs from the one at the previous check.
TEST_F(NuvAdsManagerTest, ReadinessEventsFireOnlyOnAChangeAtMostOnceASecond) {
    int rvEvents = 0;
    int fuScEvents = 0;
    NuvEvents::refreshRvStatusEvent.Add(this, 3, [&rvEvents] { ++rvEvents; });
    NuvEvents::refreshFuScreenAdsStatusEvent.Add(this, 4, [&fuScEvents] { ++fuScEvents; });
    ads->EnableRv = true;
    ads->EnableFullScreenAd = true;
    provider->rvReady = true;
    provider->fuScReady = true;
    StepSeconds(0.9f);
    EXPECT_EQ(rvEvents, 0) << "first checked a second after initialisation";
    EXPECT_EQ(fuScEvents, 1) << "full-screen readiness is checked from the first frame";
    StepSeconds(0.2f);
    EXPECT_EQ(rvEvents, 1);
    StepSeconds(3);
    EXPECT_EQ(rvEvents, 1) << "no change, no event";
    provider->rvReady = false;
    // The clock is at about 4.1 seconds, so this dip lasts until 4.2 and falls between two checks;
    // it is never seen and raises nothing.
    StepSeconds(0.1f);
    provider->rvReady = true;  // back before the next check
    StepSeconds(2);
    EXPECT_EQ(rvEvents, 1);
    provider->rvReady = false;
    // 1.1 seconds are sure to hold one check. Losing readiness is a change just as gaining it is.
    StepSeconds(1.1f);
    EXPECT_EQ(rvEvents, 2);
    EXPECT_EQ(fuScEvents, 1);
}

TEST_F(NuvAdsManagerTest, RequestCyclesRunOnTheirTimersAndTheirSwitches) {
    // 0.95 and then 1.05 seconds enclose the moment of the first request, so one that comes too
    // early fails as well as one that is late.
    StepSeconds(0.95f);
    EXPECT_EQ(provider->pageRequests, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(provider->pageRequests, 1) << "the first page-ad request a second after initialisation";
    EXPECT_EQ(provider->fuScRequests, 0) << "full-screen ads are switched off";
    EXPECT_EQ(provider->feedRequests, 0) << "feed ads are switched off";

    // A page ad on screen does not stop the cycle.
    provider->pageReady = true;
    ads->ShowPageAds();
    EXPECT_EQ(provider->pageShows, 1);
    EXPECT_TRUE(ads->IsPlayingAds());
    // The first request came at about 1 second and the interval is 15, so the second is due at
    // about 16; the clock now stands near 16.05.
    StepSeconds(15);
    EXPECT_EQ(provider->pageRequests, 2);
    // The close asks again almost at once and undoes the provider's slowing down.
    NuvEvents::PageAdsFailedTimeLimit = 27;
    provider->PostPageClosed();
    Step();
    EXPECT_FALSE(ads->IsPlayingAds());
    EXPECT_FLOAT_EQ(NuvEvents::PageAdsFailedTimeLimit, 15);
    // Four frames are far less than the interval, so the third request can only come from the
    // close.
    Step(4);
    EXPECT_EQ(provider->pageRequests, 3);

    ads->EnableFullScreenAd = true;
    ads->EnableFeedAds = true;
    // Switching a kind on does not start a fresh interval: its request goes out on the next frame,
    // and the one after that 15 seconds later.
    Step();
    EXPECT_EQ(provider->fuScRequests, 1) << "the first frame after the switch";
    EXPECT_EQ(provider->feedRequests, 1);
    StepSeconds(15.1f);
    EXPECT_EQ(provider->fuScRequests, 2);
    EXPECT_EQ(provider->feedRequests, 2);
}

TEST_F(NuvAdsManagerTest, ACallbackFromAnotherThreadIsMovedOntoTheMainLoop) {
    Step();  // the main loop knows its thread
    ShowVideo("Skip");
    // Both callbacks are fetched on the test's thread, so the other thread does nothing but call
    // them.
    const NuvAds::NuvAdsResultAc result = provider->RvResultAc();
    const NuvAds::NuvAdsClosedAc closed = provider->RvClosedAc();
    std::thread sdk([&] {
        result(true);
        closed();
    });
    // Joining first guarantees that both calls have returned, so the zero below means the close
    // was held back for the main loop and not that it had yet to arrive.
    sdk.join();
    EXPECT_EQ(ads->m_RvClosedStatus, 0) << "nothing changed on the SDK's thread";
    Step(3);
    EXPECT_EQ(rv, (std::vector<Result>{{"Skip", true}}));
    EXPECT_TRUE(log().Contains("RvResultAc was called off the main loop"));
}

TEST_F(NuvAdsManagerTest, TheManagerAddsToTheProvidersCallbacksAndForwardsTheOtherKinds) {
    // A callback set before the manager's initialisation still hears the provider.
    int before = 0;
    // Set before InitService runs again, so the manager has to add its own handler to this one;
    // replacing it would leave `before` at 0.
    provider->SetRvClosedAc([&before] { ++before; });
    ads->InitService();
    ShowVideo("Skip");
    provider->PostRvClosed();
    // No result is posted, so the flow needs its full two-second wait before it reports.
    StepSeconds(2.5f);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(rv.size(), 1u);

    ads->ShowBanner();
    ads->HideBanner();
    // Banner calls are passed on without a readiness check, while showing a feed ad needs a loaded
    // one.
    ads->ShowFeedAds();
    EXPECT_EQ(provider->feedShows, 0) << "no feed ad loaded";
    provider->feedReady = true;
    ads->ShowFeedAds();
    ads->HideFeedAds();
    EXPECT_EQ(provider->bannerShows, 1);
    EXPECT_EQ(provider->bannerHides, 1);
    EXPECT_EQ(provider->feedShows, 1);
    EXPECT_EQ(provider->feedHides, 1);
}

}  // namespace
