// The decoration button: what it offers, for coins or by video, and the tips of the area.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/NuvKeys.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "src/ui/NuvTipMessage.h"
#include "tests/src/hud/HudFixture.h"

namespace {

// The button under test reads shared state: saved currency, static GameUiControl members, and the
// model tables. Group "1" of the default table holds a free ChairBasic and then ChairRed,
// ChairGold and ChairBlue at 300 coins each, and the expected names and balances below rest on
// those rows.
class GameUnlockModelBtnTest : public HudFixture {
  protected:
    // The base set-up runs first because it writes the button template that Make() instantiates.
    // LoadTables() then writes the CSV tables and initialises GameData from them, so the model
    // rows exist before a button looks for its first offer.
    void SetUp() override {
        HudFixture::SetUp();
        LoadTables();
        parent = world().CreateGameObject("Buttons");
    }
    GameUnlockModelBtn* Make(const std::string& pGroup) {
        GameUnlockModelBtn* btn = GameUnlockModelBtn::Create(pGroup, parent->transform());
        EXPECT_NE(btn, nullptr);
        return btn;
    }
    // Folds the two fields that describe an offer into one string, so a single comparison checks
    // both the model and the way of paying. A null CurModelGld means the group has nothing left to
    // sell, and RvLock picks between video and coins.
    static std::string Offer(const GameUnlockModelBtn* pBtn) {
        if (!pBtn->CurModelGld) return "complete";
        return pBtn->CurModelGld->ModelPrefab + (pBtn->CurModelGld->RvLock ? " by video" : " for coins");
    }
    oto::GameObject* parent = nullptr;
};

TEST_F(GameUnlockModelBtnTest, TwoCoinPurchasesThenAVideoThenCoinsAgain) {
    // 5000 coins cover the whole group, so the switch to video after two purchases comes from the
    // purchase count and not from a lack of money. The balance goes 5000 - 300 = 4700, then 4700 -
    // 300 = 4400.
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 5000);
    GameUnlockModelBtn* btn = Make("1");
    EXPECT_EQ(btn->LevelText->text(), "Lv.1") << "the free model does not count";
    EXPECT_EQ(Offer(btn), "ChairRed for coins");
    EXPECT_TRUE(btn->CanBuyByCoin);
    EXPECT_TRUE(btn->HandTip->activeSelf());
    EXPECT_EQ(btn->PriceText->text(), "$300");

    btn->ClickChildBtn("BuyBtn");
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 4700);
    EXPECT_EQ(Offer(btn), "ChairGold for coins");
    EXPECT_EQ(btn->LevelText->text(), "Lv.2");
    btn->ClickChildBtn("BuyBtn");
    EXPECT_EQ(Offer(btn), "ChairBlue by video");
    EXPECT_FALSE(btn->CanBuyByCoin);
    EXPECT_TRUE(btn->RvBtn->gameObject()->activeSelf());
    EXPECT_FALSE(btn->PriceText->transform()->parent()->gameObject()->activeSelf());

    // The same BuyBtn click that paid twice must now leave the 4400 coins alone, since the current
    // offer is a video.
    btn->ClickChildBtn("BuyBtn");
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 4400) << "a video offer is not sold for coins";
    // A video that was not completed keeps the offer in place. The successful result then unlocks
    // ChairBlue, the last row of the group, so CurModelGld becomes null and the button changes to
    // its finished look.
    btn->OnRvResult(false);
    EXPECT_EQ(Offer(btn), "ChairBlue by video");
    btn->OnRvResult(true);
    EXPECT_EQ(Offer(btn), "complete");
    // UiRoots is ordered: index 0 holds the offer and index 1 the finished state, and one of them
    // is active at a time here.
    EXPECT_TRUE(btn->UiRoots[1]->activeSelf());
    EXPECT_FALSE(btn->UiRoots[0]->activeSelf());
    EXPECT_TRUE(btn->CompleteUi->activeSelf());
    EXPECT_FALSE(btn->RvBtn->gameObject()->activeSelf());
    EXPECT_FALSE(btn->HandTip->activeSelf());
    EXPECT_FALSE(btn->CanBuyByCoin);
    EXPECT_EQ(btn->LevelText->text(), "All collected!");
}

// The bought model's record is saved before the coins are taken: a game stopped while the
// record is written keeps its coins (and the next start does not show the model), never the
// coins taken for a model the record lacks. The record's write is made to fail so that the
// moment can be watched: the coins are read then.
TEST_F(GameUnlockModelBtnTest, TheCoinsAreTakenOnlyOnceTheBoughtModelIsSaved) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 5000);
    GameUnlockModelBtn* btn = Make("1");
    ASSERT_EQ(Offer(btn), "ChairRed for coins");
    // A directory with this name stands where a file would have to be opened for writing, so the
    // write fails and a log line naming usm.rec gives the hook its moment.
    std::filesystem::create_directories(TempDir() / "usm.rec.tmp");
    // Minus one means that no matching log line was seen. If the failure were never logged, the
    // comparison with 5000 below would fail instead of passing by accident.
    int coinsWhileSaving = -1;
    // The hook captures a local by reference, so it must be removed before the test returns. The
    // check for a negative value keeps the first reading, because a later usm.rec line could come
    // after the payment.
    const int hook = oto::Debug::AddHook([&coinsWhileSaving](oto::LogLevel, const std::string& pLine) {
        if (pLine.find("usm.rec") != std::string::npos && coinsWhileSaving < 0)
            coinsWhileSaving = NuvKeys::GetCurrency(NuvKeys::GoldKey);
    });
    btn->ClickChildBtn("BuyBtn");
    oto::Debug::RemoveHook(hook);
    EXPECT_EQ(coinsWhileSaving, 5000) << "the coins were gone before the model was saved";
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 4700) << "the purchase is still paid";
}

TEST_F(GameUnlockModelBtnTest, AfterAVideoPurchaseTheNextOfferIsForCoinsUntilReset) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 5000);
    GameUnlockModelBtn* btn = Make("1");
    // Puts the button in the state that two coin purchases would leave, without spending anything.
    // UpdateUis() has to follow, because the offer is worked out there and not when the counter is
    // written.
    btn->m_LockIndex = 2;
    btn->UpdateUis();
    ASSERT_EQ(Offer(btn), "ChairRed by video");
    btn->OnRvResult(true);
    EXPECT_EQ(Offer(btn), "ChairGold for coins");
    // Resetting clears both counters but not the ownership: ChairRed stays unlocked, so the offer
    // is still ChairGold and does not fall back to the first priced model.
    btn->ResetBtn();
    EXPECT_EQ(btn->m_LockIndex, 0);
    EXPECT_EQ(btn->m_LockRVIndex, 0);
    EXPECT_EQ(Offer(btn), "ChairGold for coins");
}

TEST_F(GameUnlockModelBtnTest, WithTooFewCoinsThePromotedOrUsedButtonSellsByVideo) {
    // 50 coins are below the 300 asked for ChairRed, so no row can be bought with coins. What
    // differs between the rows is whether the button turns to video or keeps showing a price that
    // cannot be paid.
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 50);
    struct Case {
        const char* name;
        const char* promoted;
        int lockIndex;
        const char* offer;
    };
    // The button belongs to group "1". The first row matches it by promotion, the second by a
    // non-zero lock index, and the third by neither. The third must stay last, because the click
    // after the loop needs a coin offer.
    const Case cases[] = {
        {"promoted", "1", 0, "ChairRed by video"},
        {"used once", "", 1, "ChairRed by video"},
        {"any other", "2", 0, "ChairRed for coins"},
    };
    GameUnlockModelBtn* btn = Make("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all rows, so each row sets both inputs, the static promoted group and
        // the button's own counter, before the offer is worked out again.
        GameUiControl::m_UnlockModelBtn = c.promoted;
        btn->m_LockIndex = c.lockIndex;
        btn->UpdateUis();
        EXPECT_EQ(Offer(btn), c.offer);
        EXPECT_FALSE(btn->CanBuyByCoin);
        EXPECT_FALSE(btn->HandTip->activeSelf());
    }
    // The last row left ChairRed on sale for coins, so this click takes the coin path, finds 50 of
    // the needed 300, and answers with the tip instead of a purchase.
    btn->ClickChildBtn("BuyBtn");
    EXPECT_EQ(NuvKeys::GetCurrency(NuvKeys::GoldKey), 50);
    ASSERT_TRUE(NuvTipMessage::m_Instance);
    EXPECT_EQ(NuvTipMessage::m_Instance->TipText->text(),
              "Not enough coins yet. Treat more patients to earn some!");
}

// After the promotion each button shows what it sells: the promoted one its video, the others
// their prices.
TEST_F(GameUnlockModelBtnTest, AfterAResetThePromotedButtonShowsItsVideo) {
    NuvKeys::SetCurrency(NuvKeys::GoldKey, 0);
    GameUiControl* hud = MakeHud();
    // Collects the groups drawn over the twelve resets. A single draw could not show that the
    // promotion moves from one group to another.
    std::set<std::string> promotedGroups;
    // Each reset draws the promotion again; the buttons follow every new draw.
    for (int reset = 0; reset < 12; ++reset) {
        hud->ResetUnlockModelBtns();
        ASSERT_FALSE(GameUiControl::m_UnlockModelBtn.empty());
        promotedGroups.insert(GameUiControl::m_UnlockModelBtn);
        for (const auto& btn : hud->AllModelBtns) {
            SCOPED_TRACE(btn->SelfGroup + " after reset " + std::to_string(reset));
            const bool promoted = btn->SelfGroup == GameUiControl::m_UnlockModelBtn;
            // No model is bought between resets, so each group still has a priced model and
            // CurModelGld is not null. With zero coins the unpromoted buttons keep their coin
            // offers, which leaves the promotion as the one source of a video.
            EXPECT_EQ(btn->CurModelGld->RvLock, promoted);
            EXPECT_EQ(btn->RvBtn->gameObject()->activeSelf(), promoted);
            // The text's parent is the Price object of the template, so the whole price block is
            // checked and not just its label.
            EXPECT_EQ(btn->PriceText->transform()->parent()->gameObject()->activeSelf(), !promoted);
        }
    }
    EXPECT_GT(promotedGroups.size(), 1u) << "the draws never changed the promoted group";
}

TEST_F(GameUnlockModelBtnTest, AreaTipsFollowWhatIsAffordable) {
    struct Case {
        const char* name;
        int gold;
        int level;
        bool tipSeen;
        bool affordable;
        bool buttonTip;
    };
    // 1000 coins cover any price in the table, the highest being 300, so even with one group
    // turned to video the others can be bought. 50 coins are below the cheapest model, PlantBig at
    // 100. The button tip needs money, level 4 and an unseen flag together; each of the other rows
    // takes one of these away.
    const Case cases[] = {
        {"affordable at level 4", 1000, 4, false, true, true},
        {"affordable at level 3", 1000, 3, false, true, false},
        {"affordable, tip seen", 1000, 4, true, true, false},
        {"nothing affordable", 50, 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NuvKeys::SetCurrency(NuvKeys::GoldKey, c.gold);
        GameData::Instance().SetGameCurLevel(c.level);
        // The seen flag is kept in the preferences, which outlive the HUD of one row, so each row
        // writes or deletes it explicitly.
        if (c.tipSeen) {
            oto::PlayerPrefs::SetInt("ShowUnlockModelBtnTip", 1);
        } else {
            oto::PlayerPrefs::DeleteKey("ShowUnlockModelBtnTip");
        }
        GameUiControl* hud = MakeHud();
        hud->ResetUnlockModelBtns();
        hud->UpdateUnlockUis();
        // The two area tips exclude each other: index 0 is for something affordable and index 1
        // for nothing affordable.
        EXPECT_EQ(hud->UnlockModelTips[0]->activeSelf(), c.affordable);
        EXPECT_EQ(hud->UnlockModelTips[1]->activeSelf(), !c.affordable);
        EXPECT_EQ(hud->UnlockModelBtnTip->activeSelf(), c.buttonTip);
        // The frame after Destroy() lets the old HUD go before the next row builds its own.
        oto::Destroy(hud->gameObject());
        Step();
    }
}

}  // namespace
