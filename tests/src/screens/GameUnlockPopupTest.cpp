// The tool cabinet: rows in unlock order, locked combinations, the skin strip, the skin used in
// play (and by the next level's tools), unlocking a skin by video, and the unlock animation of a
// queued cabinet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/screens/GameUnlockPopItem.h"
#include "src/screens/GameUnlockPopSkin.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/screens/GameUnlockPopupHorList.h"
#include "src/screens/GameUnlockToolPopup.h"
#include "tests/src/screens/RewardScreensFixture.h"

namespace {

// Exercises the tool cabinet in a launched game, opened either by the player's button or from a
// queued entry that names a combination and a skin. The helpers look up rows, combinations and
// skins in the cabinet's own lists, while the buttons are pressed by object names built from the
// same type and skin number. Skins exist only in the row that is open, so a combination has to be
// chosen before its skins can be looked up or pressed. Results are checked in the widgets, in
// GameData and in the analytics events.
class GameUnlockPopupTest : public RewardScreensFixture {
  protected:
    // Opens the cabinet with the interface's tools button.
    GameUnlockPopup* OpenByButton() {
        PressButton("UnlockToolBtn");
        Step(30);
        // Top gives null if something other than a cabinet is on top. EXPECT lets the helper still
        // return, so each caller asserts on the pointer before using it.
        auto* cabinet = Top<GameUnlockPopup>();
        EXPECT_NE(cabinet, nullptr);
        return cabinet;
    }
    // Turns the cabinet into plain type names, one inner list for each row, so that order and row
    // breaks are compared in one go.
    static std::vector<std::vector<std::string>> Rows(const GameUnlockPopup& pCabinet) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : pCabinet.AllHorItems) {
            rows.emplace_back();
            for (const auto& item : row->AllTools) rows.back().push_back(item->SelfType);
        }
        return rows;
    }
    static GameUnlockPopItem* Item(const GameUnlockPopup& pCabinet, const std::string& pComb) {
        for (const auto& row : pCabinet.AllHorItems) {
            // A row without the combination gives null and the search moves on; null at the end
            // means that no row holds it.
            if (GameUnlockPopItem* item = row->FindTool(pComb)) return item;
        }
        return nullptr;
    }
    static GameUnlockPopSkin* Skin(const GameUnlockPopup& pCabinet, const std::string& pComb, int pIndex) {
        // CurHorList is empty until a combination is chosen, so this gives null for a closed strip
        // as well as for an unknown skin.
        return pCabinet.CurHorList ? pCabinet.CurHorList->FindSkin(pComb, pIndex) : nullptr;
    }
};

TEST_F(GameUnlockPopupTest, CombinationsStandInRowsByUnlockLevelAndLockedOnesOnlyShowTheirDay) {
    LaunchAt(3);
    GameUnlockPopup* cabinet = OpenByButton();
    ASSERT_NE(cabinet, nullptr);
    // Seven combinations at three to a row make 3 + 3 + 1.
    EXPECT_EQ(Rows(*cabinet),
              (std::vector<std::vector<std::string>>{
                  {"Spoon_c", "Scis_c", "Swab_c"}, {"Spray_c", "Laser_c", "Clip_c"}, {"Needle_c"}}));
    EXPECT_EQ(Events("Tools_popup_show"), (std::vector<Params>{{{"From", "UserClick"}}}));
    EXPECT_EQ(NuvAnalysis::NuvAnalysisManager::Instance()->CurPagePlace, "Level3_In_Tools");

    GameUnlockPopItem* laser = Item(*cabinet, "Laser_c");
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->m_IsLocked) << "level 4 unlocks it";
    EXPECT_FALSE(Item(*cabinet, "Spray_c")->m_IsLocked) << "level 2 is done";
    // The item can still be pressed while locked: it shows its day and, as the events below
    // confirm, reports the selection.
    PressButton("ToolItem_Laser_c");
    EXPECT_FALSE(cabinet->CurHorList) << "a locked combination opens no skins";
    EXPECT_EQ(laser->LockDaycanvas->alpha, 1.0f);
    EXPECT_EQ(laser->LockDayText->text(), "Unlocks on day 1");
    // The 80 steps must outlast the time that the day text stays visible.
    Step(80);
    EXPECT_EQ(laser->LockDaycanvas->alpha, 0.0f) << "the unlock day shows for about 1.2 s";

    PressButton("ToolItem_Swab_c");
    ASSERT_TRUE(cabinet->CurHorList);
    // CurHorList is the very row that holds the chosen item. Swab_c stands third in the first row,
    // so it is row 0.
    EXPECT_EQ(cabinet->CurHorList.get(), cabinet->AllHorItems[0].get());
    EXPECT_EQ(cabinet->CurHorList->AllSkins.size(), 3u);
    EXPECT_TRUE(Item(*cabinet, "Swab_c")->IsSelect);
    EXPECT_EQ(cabinet->m_SkinRectTrans->transform()->GetSiblingIndex(),
              cabinet->AllHorItems[0]->transform()->GetSiblingIndex() + 1)
        << "the skin panel makes room right under the chosen row";
    // Both presses are reported in order, the refused one on Laser_c included.
    EXPECT_EQ(Events("Tools_popup_select_tool"),
              (std::vector<Params>{{{"Tool_name", "Laser_c"}}, {{"Tool_name", "Swab_c"}}}));

    PressButton("ToolsCloseBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    EXPECT_EQ(Events("Tools_popup_close").size(), 1u);
}

TEST_F(GameUnlockPopupTest, AChosenSkinIsStoredForTheCombinationAndItsToolsAndTheNextLevelUsesIt) {
    LaunchAt(4);
    GameData& data = GameData::Instance();
    // Only skin 3 is unlocked and skin 2 stays locked, so the same strip offers one skin that must
    // refuse the press and one that must accept it.
    data.UnlockSkin("Spoon_c", 3);
    GameUnlockPopup* cabinet = OpenByButton();
    ASSERT_NE(cabinet, nullptr);
    PressButton("ToolItem_Spoon_c");
    PressButton("ToolSkin_Spoon_c_2");
    EXPECT_EQ(data.GetCurSkinByType("Spoon_c"), 1) << "a locked skin cannot be chosen";
    PressButton("ToolSkin_Spoon_c_3");
    EXPECT_EQ(data.GetCurSkinByType("Spoon_c"), 3);
    // The choice is written for the tool as well as the combination; the level started below shows
    // Spoon in this skin.
    EXPECT_EQ(data.GetCurSkinByType("Spoon"), 3);
    EXPECT_TRUE(Skin(*cabinet, "Spoon_c", 3)->IsSelect);
    EXPECT_FALSE(Skin(*cabinet, "Spoon_c", 1)->IsSelect);
    PressButton("ToolsCloseBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));

    StartLevel();
    RecordingTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->PrefabRoot);
    // Exactly one child means that the chosen model stands alone, with no default model left
    // beside it.
    ASSERT_EQ(tool->PrefabRoot->transform()->childCount(), 1);
    EXPECT_EQ(tool->PrefabRoot->transform()->GetChild(0)->gameObject()->name(), "Spoon_003(Clone)");
}

TEST_F(GameUnlockPopupTest, ASkinVideoUnlocksOnlyWhenRewardedAndAnnouncesTheSkinOnTop) {
    LaunchAt(3);
    GameData& data = GameData::Instance();
    GameUnlockPopup* cabinet = OpenByButton();
    ASSERT_NE(cabinet, nullptr);
    PressButton("ToolItem_Spoon_c");
    ASSERT_NE(Skin(*cabinet, "Spoon_c", 2), nullptr);
    EXPECT_TRUE(Skin(*cabinet, "Spoon_c", 2)->IsLocked);

    // The failed video comes first: it must leave the skin locked and the button usable, because
    // the same button is pressed again below.
    OfferVideo(false);
    WatchVideo("SkinRvBtn_Spoon_c_2");
    EXPECT_FALSE(data.IsSkinUnlocked("Spoon_c", 2));
    EXPECT_EQ(Top<GameUnlockPopup>(), cabinet) << "nothing is announced";

    OfferVideo(true);
    WatchVideo("SkinRvBtn_Spoon_c_2");
    EXPECT_TRUE(data.IsSkinUnlocked("Spoon_c", 2));
    auto* announce = Top<GameUnlockToolPopup>();
    ASSERT_NE(announce, nullptr) << "the new skin is announced over the cabinet";
    EXPECT_TRUE(announce->ForceNoRv);
    EXPECT_TRUE(announce->offersTake());
    // The continue button is pressed only once handleBackEvent is on, which the popup does some
    // steps after it opens.
    ASSERT_TRUE(StepUntil([announce] { return announce->handleBackEvent; }, 120));
    PressButton("UnlockToolContinueBtn");
    // Comparing with the earlier pointer proves that the same cabinet came back to the top and
    // that no second one was opened.
    ASSERT_TRUE(StepUntil([cabinet] { return Top<GameUnlockPopup>() == cabinet; }, 60));
    // Gives the cabinet time to play its unlock before the strip is read.
    Step(150);

    GameUnlockPopSkin* skin = Skin(*cabinet, "Spoon_c", 2);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->IsLocked);
    EXPECT_TRUE(skin->IsSelect);
    EXPECT_FALSE(skin->LockedUi->activeSelf());
    EXPECT_EQ(data.GetCurSkinByType("Spoon"), 2);
    EXPECT_FALSE(data.CurUnlockSkin) << "the cabinet that would follow is already open";
    EXPECT_TRUE(cabinet->handleBackEvent);
    // The level reported is the finished one: launched at 3, it is 2.
    EXPECT_EQ(Events("Unlock_new_tool_Spoon_c_skin_2"),
              (std::vector<Params>{{{"Level", "2"}, {"Action", "FreeGet"}}}));
}

TEST_F(GameUnlockPopupTest, AQueuedCabinetAnimatesTheUnlockAndClearsTheHandOver) {
    struct Case {
        const char* what;
        const char* comb;
        int skin;
    };
    // Launched at level 3, Spray_c is already unlocked by finished level 2 and needs no
    // preparation. Swab_c has its first skin but not its second, which is why the second case
    // unlocks it below.
    const Case cases[] = {{"a new combination", "Spray_c", 1}, {"a new skin", "Swab_c", 2}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Relaunch();
        first = false;
        LaunchAt(3);
        GameData& data = GameData::Instance();
        // The queued entry only names what to animate; the skin itself has to be unlocked in the
        // data before the cabinet opens.
        if (c.skin > 1) data.UnlockCombSkin(c.comb, c.skin);
        // As the level end queues it: the hand-over is cleared once it is queued.
        NuvFramework::NuvPopQue que("GameUnlockPopup", -1);
        que.Info = c.comb;
        que.Index = c.skin;
        // FromPlace is static and is reported as From when the cabinet opens, so it has to be set
        // before the entry is queued.
        GameUnlockPopup::FromPlace = "UnlockFirstTool";
        Gm()->AddPop(que);
        ASSERT_TRUE(StepUntil([] { return Top<GameUnlockPopup>() != nullptr; }, 30));
        GameUnlockPopup* cabinet = Top<GameUnlockPopup>();
        Step(2);
        EXPECT_TRUE(cabinet->animating());
        EXPECT_FALSE(Gm()->m_EventSystem->enabled()) << "the animation is not to be interrupted";
        GameUnlockPopItem* item = Item(*cabinet, c.comb);
        ASSERT_NE(item, nullptr);
        // The lock badge is the parent object of the lock text, so its state is read there and not
        // from the text.
        oto::GameObject* badge = item->LockText->transform()->parent()->gameObject();
        EXPECT_EQ(badge->activeSelf(), c.skin == 1) << "a new combination shows its lock to open";

        // No button is pressed during the animation, since the event system is off; the test waits
        // for it to end, for at most 300 steps.
        ASSERT_TRUE(StepUntil([cabinet] { return !cabinet->animating(); }, 300));
        EXPECT_FALSE(badge->activeSelf());
        ASSERT_TRUE(cabinet->CurHorList);
        EXPECT_EQ(cabinet->CurHorList->SelfTool, c.comb);
        GameUnlockPopSkin* skin = Skin(*cabinet, c.comb, c.skin);
        ASSERT_NE(skin, nullptr);
        EXPECT_TRUE(skin->IsSelect);
        // Holds for both cases: a new combination ends with its skin 1 selected and open, a new
        // skin with skin 2.
        EXPECT_FALSE(skin->LockedUi->activeSelf());
        EXPECT_FALSE(data.CurUnlockSkin);
        EXPECT_TRUE(Gm()->m_EventSystem->enabled());
        // Input and the back key must both be given back after the animation, or the player could
        // not leave the cabinet.
        EXPECT_TRUE(cabinet->handleBackEvent);
        // The analytics record outlives a relaunch: the newest event is this cabinet's.
        EXPECT_EQ(Events("Tools_popup_show").back(), (Params{{"From", "UnlockFirstTool"}}));
    }
}

}  // namespace
