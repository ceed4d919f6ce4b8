// The tool-unlock popup: the take button on the first level, the video or the decline later, and
// what each choice leaves for the tool cabinet and reports.
#include <gtest/gtest.h>

#include <string>

#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/GameData.h"
#include "src/screens/GameUnlockPopup.h"
#include "src/screens/GameUnlockToolPopup.h"
#include "tests/src/screens/RewardScreensFixture.h"

namespace {

// Opens the unlock popup in a launched game and follows each way out of it. The popup puts a
// cabinet entry into CurUnlockSkin while it is open, and the button pressed decides whether that
// entry survives the closing and which place it reports. An entry without a combination announces
// what the last finished level unlocked; one with Info and Index announces that skin.
class GameUnlockToolPopupTest : public RewardScreensFixture {};

TEST_F(GameUnlockToolPopupTest, TheChoiceDecidesWhetherTheCabinetFollows) {
    struct Case {
        const char* what;
        int level;  // the current level; the popup announces the one before's combination
        const char* press;
        bool video;
        const char* comb;
        const char* action;
        const char* from;  // empty: no cabinet follows
    };
    // The combination follows from the level before the current one: at level 2 it is Swab_c from
    // level 1, at level 3 it is Spray_c from level 2.
    const Case cases[] = {
        {"first level: the take button", 2, "UnlockToolContinueBtn", false, "Swab_c", "FreeGet",
         "UnlockFirstTool"},
        {"later: declined", 3, "UnlockToolCloseBtn", false, "Spray_c", "Refuse", ""},
        {"later: the video watched", 3, "UnlockToolRvBtn", true, "Spray_c", "Rv", "UnlockToolRv"},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) Relaunch();
        first = false;
        LaunchAt(c.level);
        GameData& data = GameData::Instance();
        auto* popup = Open<GameUnlockToolPopup>("GameUnlockToolPopup",
                                                NuvFramework::NuvPopQue("GameUnlockToolPopup", 1));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CurComb, c.comb);
        EXPECT_EQ(popup->skin(), 1);
        // Only level 2 offers the take button; at the other levels the video button stands in its
        // place, as checked below.
        EXPECT_EQ(popup->offersTake(), c.level == 2);
        ASSERT_TRUE(data.CurUnlockSkin) << "the cabinet is handed over while the popup is open";
        EXPECT_EQ(data.CurUnlockSkin->Info, c.comb);
        EXPECT_EQ(popup->RvBtn->gameObject()->activeSelf(), c.level != 2);
        ASSERT_TRUE(StepUntil([popup] { return popup->handleBackEvent; }, 180));
        if (c.video) {
            // The outcome must be set before the press, because WatchVideo runs the video at once
            // with what is on offer.
            OfferVideo(true);
            WatchVideo(c.press);
        } else {
            PressButton(c.press);
        }
        ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
        // The text is wrapped in a string because comparing two char pointers would compare
        // addresses, not contents.
        EXPECT_EQ(data.CurUnlockSkin.has_value(), std::string(c.from) != "");
        // FromPlace is static and may still hold an earlier case's value, so it says something
        // only when a cabinet follows.
        if (data.CurUnlockSkin) {
            EXPECT_EQ(GameUnlockPopup::FromPlace, c.from);
        }
        // The analytics record outlives a relaunch: the newest event is this popup's.
        const std::vector<Params> sent = Events(std::string("Unlock_new_tool_") + c.comb + "_skin_1");
        // Must stop the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), (Params{{"Level", std::to_string(c.level - 1)}, {"Action", c.action}}));
    }
}

TEST_F(GameUnlockToolPopupTest, AnEarnedSkinIsAnnouncedByItsOwnNameAndView) {
    LaunchAt(4);
    NuvFramework::NuvPopQue que("GameUnlockToolPopup", 1);
    // Info and Index override the choice by level: without them this launch would announce a
    // combination in skin 1, as in the test above.
    que.Info = "Spoon_c";
    que.Index = 3;
    auto* popup = Open<GameUnlockToolPopup>("GameUnlockToolPopup", que);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->skin(), 3);
    EXPECT_EQ(popup->TitleText->text(), "New skin!");
    ASSERT_NE(popup->RenderCamera.model(), nullptr);
    EXPECT_EQ(popup->RenderCamera.model()->name(), "Spoon_c_003(Clone)");
    EXPECT_FALSE(popup->IconImage->gameObject()->activeSelf()) << "the 3D view stands in for the icon";
}

}  // namespace
