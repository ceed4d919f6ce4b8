// The day reward screen: the certificate claim, the gold upgrade by video, the coin machine once
// every certificate is earned, what each pays (once, and only through a video) and reports.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/AdsItemData.h"
#include "src/data/GameData.h"
#include "src/data/NuvKeys.h"
#include "src/frame/NuvEvents.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameUiControl.h"
#include "src/screens/GameBigLevelRewardPopup.h"
#include "src/ui/NuvBackEventService.h"
#include "tests/src/screens/RewardScreensFixture.h"

namespace {

class GameBigLevelRewardPopupTest : public RewardScreensFixture {
  protected:
    // The end of day 1: level 5 has just been finished, every level of the day has paid.
    void LaunchAtDayEnd(int pDoctorLevel) {
        LaunchAt(6);
        GameData& data = GameData::Instance();
        const int paid[] = {10, 12, 15, 15, 20};
        for (int level = 1; level <= 5; ++level) data.AddLevelReward(level, paid[level - 1]);
        data.SetCurDoctorLevel(pDoctorLevel);
    }
    GameBigLevelRewardPopup* OpenDay() { return Open<GameBigLevelRewardPopup>("GameBigLevelRewardPopup"); }
    static int Gold() { return NuvKeys::GetCurrency(NuvKeys::GoldKey); }
    // Runs until the delayed continue element allows closing.
    void WaitForContinue(GameBigLevelRewardPopup* pDay) {
        ASSERT_TRUE(StepUntil([pDay] { return pDay->handleBackEvent; }, 240))
            << "closing never became allowed";
    }
};

TEST_F(GameBigLevelRewardPopupTest, ClaimingCertificateTenRaisesTheLevelOnceAndContinuingPaysNothing) {
    LaunchAtDayEnd(9);
    GameData& data = GameData::Instance();
    GameBigLevelRewardPopup* day = OpenDay();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->RewardCoinAmount, 72) << "10 + 12 + 15 + 15 + 20";
    ASSERT_FALSE(day->AllCertificatesEarned());
    ASSERT_TRUE(day->m_CurCertData);
    EXPECT_EQ(day->m_CurCertData->Level, 10);
    EXPECT_EQ(day->CertBgImage1->GetComponentInChildren<oto::Text>(true)->text().rfind("<color=#5d3200>", 0),
              0u)
        << "certificates 7 to 10 have the dark title";
    EXPECT_FALSE(day->handleBackEvent) << "the certificate must be claimed first";
    PressButton("DayContinueBtn");
    EXPECT_TRUE(AnyPopupOpen());

    PressButton("ClaimBtn");
    PressButton("ClaimBtn");
    EXPECT_EQ(data.CurDoctorLevel(), 10) << "two taps claim one certificate";
    EXPECT_EQ(data.CurUnlockCert, 10);
    EXPECT_TRUE(day->UpgradeRvBtn->gameObject()->activeSelf());
    WaitForContinue(day);
    PressButton("DayContinueBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    EXPECT_EQ(Gold(), 0) << "declining the upgrade pays nothing";
    EXPECT_FALSE(CertificateData(10).IsGold);
    EXPECT_EQ(Events("Complete_day1_popup"), (std::vector<Params>{{{"Money", "72"}}}));
    EXPECT_EQ(Events("Complete_day_popup_action"), (std::vector<Params>{{{"Action", "Close"}}}));

    // The next day end has nothing left to claim: only the coin machine.
    GameBigLevelRewardPopup* next = OpenDay();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->AllCertificatesEarned());
    EXPECT_FALSE(next->CertClaimBtn->activeSelf());
    EXPECT_TRUE(next->MoneyRvBtn->gameObject()->activeSelf());
}

TEST_F(GameBigLevelRewardPopupTest, TheUpgradeVideoMakesTheNewCertificateGoldAndPaysTheDayOnce) {
    LaunchAtDayEnd(2);
    GameData& data = GameData::Instance();
    GameBigLevelRewardPopup* day = OpenDay();
    ASSERT_NE(day, nullptr);
    PressButton("ClaimBtn");
    Step(60);
    OfferVideo(true);
    WatchVideo("CertUpgradeRvBtn");
    EXPECT_TRUE(CertificateData(3).IsGold);
    EXPECT_EQ(data.GoldCertRecord(), "_3_");
    EXPECT_EQ(Gold(), 72);
    EXPECT_TRUE(data.HaveWatchedRv);
    // A second reward for the same video (a network reporting twice) pays nothing more.
    NuvEvents::rewardVideoResultEvent(std::make_shared<AdsItemData>("RvUpgradeCertificate", 1), true);
    Step();
    EXPECT_EQ(Gold(), 72);
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 150)) << "the screen closes after paying";
    EXPECT_TRUE(Events("Complete_day_popup_action").empty()) << "the upgrade reports no day action";
}

TEST_F(GameBigLevelRewardPopupTest, WithEveryCertificateEarnedOnlyARewardedCoinVideoPays) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "video watched" : "video closed early");
        if (rewarded) Relaunch();
        LaunchAtDayEnd(10);
        GameBigLevelRewardPopup* day = OpenDay();
        ASSERT_NE(day, nullptr);
        EXPECT_TRUE(day->AllCertificatesEarned());
        EXPECT_FALSE(day->CertUiParent->activeSelf());
        EXPECT_TRUE(day->GainRewardMachine->activeSelf());
        EXPECT_EQ(day->LevelTitleText->text(), "Day 1");
        EXPECT_EQ(day->GainRewardText1->text(), "+72");
        Step(60);
        EXPECT_EQ(day->GainRewardText->text(), "+72") << "the machine has counted the coins";
        OfferVideo(rewarded);
        WatchVideo("DayRewardRvBtn");
        EXPECT_EQ(Gold(), rewarded ? 72 : 0);
        EXPECT_EQ(GameData::Instance().CurDoctorLevel(), 10);
        // The analytics record outlives a relaunch: one more action per case.
        EXPECT_EQ(Events("Complete_day_popup_action"),
                  std::vector<Params>(rewarded ? 2 : 1, Params{{"Action", "Get_gift"}}));
        if (rewarded) {
            EXPECT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 150));
        }
    }
}

// The back key (or the grey background) cannot take the screen away while its video plays, so
// the video's reward is never lost.
TEST_F(GameBigLevelRewardPopupTest, ClosingWaitsForAPlayingVideosResult) {
    LaunchAtDayEnd(0);
    GameBigLevelRewardPopup* day = OpenDay();
    ASSERT_NE(day, nullptr);
    PressButton("ClaimBtn");
    WaitForContinue(day);
    FakeAdsProvider* network = AdNetwork();
    network->rvReady = true;
    EXPECT_TRUE(NuvFramework::NuvCommButtonView::ClickByName("CertUpgradeRvBtn"));
    Step(5);
    EXPECT_FALSE(day->handleBackEvent);
    NuvFramework::NuvBackEventService::HandleBackKey();
    PressButton("GrayBtn");
    EXPECT_TRUE(AnyPopupOpen());
    network->PostRvResult(true);
    network->PostRvClosed();
    Step(150);
    EXPECT_EQ(Gold(), 72);
    EXPECT_TRUE(CertificateData(1).IsGold);
}

// The development shortcut opens the screen as the game does; once it is gone the game manager
// pops the claimed certificate on the interface.
TEST_F(GameBigLevelRewardPopupTest, TheClaimedCertificatePopsOnTheInterfaceAfterTheScreen) {
    LaunchAt(1);
    ASSERT_TRUE(Gm()->UiControl);
    GameCertificationUiItem* item = Gm()->UiControl->GetCertificationItem(1);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->BgImage);
    EXPECT_EQ(item->BgImage->transform()->localScale().x, 0.0f);
    Gm()->ProcessDevelopmentKey('t');
    Step(40);
    auto* day = Top<GameBigLevelRewardPopup>();
    ASSERT_NE(day, nullptr);
    PressButton("ClaimBtn");
    WaitForContinue(day);
    PressButton("DayContinueBtn");
    ASSERT_TRUE(StepUntil([] { return GameData::Instance().CurUnlockCert == 0; }, 120));
    ASSERT_TRUE(StepUntil([item] { return item->BgImage->transform()->localScale().x > 0.99f; }, 150));
    EXPECT_EQ(GameData::Instance().CurDoctorLevel(), 1);
}

}  // namespace
