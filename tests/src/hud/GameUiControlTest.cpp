// The HUD: the day bar, the certificates, the banner shield and the decoration promotion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/NuvKeys.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameMainLevelItem.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "tests/src/hud/HudFixture.h"

namespace {

// The HUD is built anew by each test, and by each case where what it reads at its start differs.
// The tests then call its methods or raise the events it listens to and read back sprites, texts
// and active flags.
class GameUiControlTest : public HudFixture {};

TEST_F(GameUiControlTest, DayBarShowsTheLevelsOfTheCurrentDay) {
    struct Case {
        const char* name;
        int tableLevels;  // 0: the small table
        int curLevel;
        // Per bar item: the marker's sprite, or "" when the item is hidden.
        std::vector<std::string> sprites;
        // Counts from 1 within the day, unlike the positions in the sprite list: level 6 opens day
        // two and gives 1.
        int activeIndex;
        const char* dayText;
    };
    // Levels before the current one show as done, and the current one still as to do. Past the
    // table the days go on with five levels each: level 108 is the third after 105, so the third
    // item is marked and the two before it are done.
    const Case cases[] = {
        {"five-level day, six items",
         0,
         3,
         {"T/done", "T/gift_done", "T/todo", "T/gift_todo", "T/todo", ""},
         3,
         "Day 1"},
        {"first level of day two", 0, 6, {"T/todo", "T/todo", "T/todo", "T/todo", "T/todo", ""}, 1, "Day 2"},
        // Level 100 ends day 20; level 108 is in made-up day 22, whose levels are 106 to 110.
        {"past the table", 100, 108, {"T/done", "T/done", "T/todo", "T/todo", "T/todo", ""}, 3, "Day 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the reset drops the old data along with the level of the previous
        // case, the tables are loaded into the new instance, and only then is the level set.
        GameData::ResetInstance();
        LoadTables(c.tableLevels > 0 ? LevelTableOf(c.tableLevels) : kLevelTable);
        GameData::Instance().SetGameCurLevel(c.curLevel);
        GameUiControl* hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        hud->UpdateMainLeveItems();
        hud->UpdateMainLeveItems();  // a second refresh reuses the items
        ASSERT_EQ(hud->AllLevelItem.size(), 6u);
        // Both refreshes together must leave six children; items created anew the second time
        // would make twelve.
        EXPECT_EQ(hud->LevelItemParent->transform()->childCount(), 6);
        for (std::size_t a = 0; a < hud->AllLevelItem.size(); ++a) {
            GameMainLevelItem* item = hud->AllLevelItem[a].get();
            SCOPED_TRACE("item " + std::to_string(a));
            EXPECT_EQ(item->gameObject()->activeSelf(), !c.sprites[a].empty());
            // A hidden item keeps whatever sprite and marker it had, so neither is checked.
            if (c.sprites[a].empty()) continue;
            EXPECT_EQ(SpritePath(item->gameObject()), c.sprites[a]);
            EXPECT_EQ(item->CurTagUi->activeSelf(), static_cast<int>(a) + 1 == c.activeIndex);
        }
        EXPECT_EQ(hud->CurActiveIndex, c.activeIndex);
        EXPECT_EQ(hud->DayText->text(), c.dayText);
        // The old HUD goes before the next case builds its own, and the step gives the destruction
        // a frame to complete.
        oto::Destroy(hud->gameObject());
        Step();
    }
}

TEST_F(GameUiControlTest, GiftMarkerShowsTheCombinationIconOrItsNameInDebug) {
    LoadTables();
    GameData::Instance().SetGameCurLevel(1);
    GameUiControl* hud = MakeHud();
    hud->UpdateMainLeveItems();
    // Level 4 unlocks B, whose icon exists; level 2 unlocks C, whose icon is missing.
    GameMainLevelItem* withIcon = hud->AllLevelItem[3].get();
    GameMainLevelItem* withoutIcon = hud->AllLevelItem[1].get();
    GameMainLevelItem* plain = hud->AllLevelItem[0].get();
    // The parent of the gift image carries the whole marker and is what gets switched on or off.
    // Level 1 unlocks nothing, so its marker stays off.
    EXPECT_TRUE(withIcon->GiftImage->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(SpritePath(withIcon->GiftImage->gameObject()), "ico_s_icoB_001");
    EXPECT_FALSE(withIcon->UnlockToolText->gameObject()->activeSelf());
    EXPECT_FALSE(plain->GiftImage->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(withoutIcon->UnlockToolText->gameObject()->activeSelf())
        << "the name shows only in debug mode";
    // Only the image component is disabled here.
    EXPECT_FALSE(withoutIcon->GiftImage->enabled()) << "no blank square in place of the missing icon";

    NuvFramework::GlobalSettingData::Instance().isDebugMode = true;
    // The debug flag is read during a refresh, so changing it has no effect on the bar until this
    // call. The name stands in for a missing icon only, which is why level 4 still shows none.
    hud->UpdateMainLeveItems();
    EXPECT_TRUE(withoutIcon->UnlockToolText->gameObject()->activeSelf());
    EXPECT_EQ(withoutIcon->UnlockToolText->text(), "C");
    EXPECT_FALSE(withIcon->UnlockToolText->gameObject()->activeSelf());
}

TEST_F(GameUiControlTest, StartCreatesTheTenCertificatesShowingTheEarnedOnes) {
    LoadTables();
    // The level and the gold list have to be stored before the HUD is made, because its start
    // reads both to build the certificates.
    GameData::Instance().SetCurDoctorLevel(4);
    oto::PlayerPrefs::SetString("GameGoldCertKey", "_2_");
    GameUiControl* hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(log().Contains("XXX 当前医师等级 4"));
    ASSERT_EQ(hud->AllCertItems.size(), 10u);
    for (int lv = 1; lv <= 10; ++lv) {
        SCOPED_TRACE(lv);
        GameCertificationUiItem* item = hud->GetCertificationItem(lv);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->transform()->GetSiblingIndex(), lv - 1);
        // An unearned certificate exists but is shrunk to nothing, so that earning it later only
        // has to scale it up.
        EXPECT_EQ(item->BgImage->transform()->localScale().x, lv <= 4 ? 1.0f : 0.0f);
        const std::string colour = lv < 7 ? "355272" : "5d3200";
        // rfind with start 0 can match only at the beginning, so a result of 0 means that the text
        // starts with this colour tag.
        EXPECT_EQ(item->NameText->text().rfind("<color=#" + colour + ">", 0), 0u) << item->NameText->text();
    }
    // Certificates count from 1; a number outside 1 to 10 gives null.
    EXPECT_EQ(hud->GetCertificationItem(0), nullptr);
    EXPECT_EQ(hud->GetCertificationItem(11), nullptr);
    // Both are earned, but only 2 is in the gold list, so the pair shows each look once.
    for (int lv : {2, 3}) {
        SCOPED_TRACE(lv);
        const GameCertificationUiItem* item = hud->GetCertificationItem(lv);
        const std::string kind = lv == 2 ? "gold" : "normal";
        EXPECT_EQ(SpritePath(item->BgImage->gameObject()), "bg_" + kind + "_cert");
        EXPECT_EQ(SpritePath(item->FrameImage->gameObject()), "bg_" + kind + "_cert_border");
    }
    EXPECT_EQ(hud->GetCertificationItem(1)->NameText->text(), "<color=#355272>Trainee Doctor</color>");

    // Earning certificate 5, gold at once, pops it in.
    GameData::Instance().SetCurDoctorLevel(5);
    // Stored before ProcessUnlock runs, since that call picks the gold or normal sprite. The list
    // now holds 2 and 5.
    oto::PlayerPrefs::SetString("GameGoldCertKey", "_2_5_");
    GameCertificationUiItem* fifth = hud->GetCertificationItem(5);
    fifth->ProcessUnlock();
    EXPECT_EQ(SpritePath(fifth->BgImage->gameObject()), "bg_gold_cert");
    // The pop starts from 0 in the same call and reaches full size within the half second of the
    // next step.
    EXPECT_EQ(fifth->BgImage->transform()->localScale().x, 0.0f);
    Step(30);
    EXPECT_FLOAT_EQ(fifth->BgImage->transform()->localScale().x, 1.0f);
}

// The shield needs an iPhone whose height is more than 35/18, about 1.944, of its width: 2436/1125
// is 2.165 and passes, 1334/750 is 1.779 and does not. Exactly 35:18 is still too short.
TEST_F(GameUiControlTest, BannerShieldOnlyOnTallIphones) {
    struct Case {
        const char* name;
        oto::RuntimePlatform platform;
        int width, height;
        bool shown;
    };
    const Case cases[] = {
        {"iPhone 8, 16:9", oto::RuntimePlatform::IPhonePlayer, 750, 1334, false},
        {"iPhone X, 19.5:9", oto::RuntimePlatform::IPhonePlayer, 1125, 2436, true},
        {"just at 35:18", oto::RuntimePlatform::IPhonePlayer, 1800, 3500, false},
        {"tall Android", oto::RuntimePlatform::Android, 1080, 2340, false},
    };
    LoadTables();
    GameUiControl* hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->BannerShieldUi->activeSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Platform and size are set after the HUD exists, so the decision has to be taken when the
        // banner shows and not when the HUD starts.
        oto::Application::SetPlatform(c.platform);
        oto::Screen::SetSize(c.width, c.height);
        NuvEvents::BannerShowEvent.Invoke();
        EXPECT_EQ(hud->BannerShieldUi->activeSelf(), c.shown);
        NuvEvents::BannerClosedEvent.Invoke();
        EXPECT_FALSE(hud->BannerShieldUi->activeSelf());
    }
}

// In these rows the price of the pick decides. Below the coins, the first button that costs too
// much is promoted and gets RvLock: with 250 coins that is group "1" at 300. Above the coins, the
// pick itself is promoted without RvLock. At exactly the coins nothing is promoted, even though
// group "1" is out of reach.
TEST_F(GameUiControlTest, PromotionGoesToTheFirstUnaffordableButtonUnlessThePickIsReachedFirst) {
    struct Case {
        const char* name;
        int gold;
        std::size_t pick;
        const char* promoted;  // "" when none
        std::vector<bool> rvLock;
    };
    // Offers: group "1" costs 300, "2" 200, "3" 100.
    const Case cases[] = {
        {"affordable pick, first unaffordable", 250, 2, "1", {true, false, false}},
        {"affordable pick first, all others affordable", 500, 0, "", {false, false, false}},
        {"unaffordable pick reached first", 150, 1, "2", {false, false, false}},
        {"a pick that costs all the coins is not below them", 200, 1, "", {false, false, false}},
    };
    LoadTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The coins are set before the HUD is made, so the buttons never see the amount of the
        // previous case.
        NuvKeys::SetCurrency(NuvKeys::GoldKey, c.gold);
        GameUiControl* hud = MakeHud();
        ASSERT_EQ(hud->AllModelBtns.size(), 3u);
        // The offers as they stand with no group promoted yet.
        GameUiControl::m_UnlockModelBtn.clear();
        // The promoted group is static and outlives each HUD, hence the clearing above. The
        // buttons then have to be refreshed, so that no lock from an earlier promotion is left
        // when the new one is chosen.
        for (const auto& btn : hud->AllModelBtns) btn->UpdateUis();
        hud->PromoteUnlockModelBtn(c.pick);
        EXPECT_EQ(GameUiControl::m_UnlockModelBtn, c.promoted);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(hud->AllModelBtns[i]->CurModelGld->RvLock, c.rvLock[i]) << i;
        oto::Destroy(hud->gameObject());
        Step();
    }
}

}  // namespace
