// The gift popup: the gift progress spent on opening, the skin granted only by a watched video,
// the 3D view of the new skin, the cabinet handed over to follow, and no offer when no skin is
// left.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/data/GameData.h"
#include "src/screens/GameRvGiftPopup.h"
#include "src/screens/GameUnlockPopup.h"
#include "tests/src/screens/RewardScreensFixture.h"

namespace {

// Drives the gift popup inside a launched game: each test launches at level 3, opens the popup,
// and leaves it by its close button or goes through its video button. OfferVideo sets the outcome
// first, and WatchVideo then presses the button. What the popup did is read back from the progress
// and skins in GameData, the hand-over in CurUnlockSkin and the recorded analytics events.
class GameRvGiftPopupTest : public RewardScreensFixture {
  protected:
    GameRvGiftPopup* OpenGift() { return Open<GameRvGiftPopup>("GameRvGiftPopup"); }
};

TEST_F(GameRvGiftPopupTest, OpeningSpendsTheGiftAndADeclinedSkinIsOfferedAgain) {
    LaunchAt(3);
    GameData& data = GameData::Instance();
    // Any value but zero will do: it makes the zero read after opening the popup's own doing.
    data.SetRvGiftProgress(12);
    GameRvGiftPopup* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(data.RvGiftProgress(), 0) << "spent as it opens, watched or not";
    ASSERT_TRUE(gift->hasGift());
    EXPECT_EQ(gift->PopQue->Info, "Spoon_c") << "the earliest combination's second skin comes first";
    EXPECT_EQ(gift->PopQue->Index, 2);
    // The Gift value joins combination and skin number: Spoon_c and 2 give Spoon_c_2. Comparing
    // the whole list also proves that opening reports once.
    EXPECT_EQ(Events("Gift_popup_show"), (std::vector<Params>{{{"Position", "3"}, {"Gift", "Spoon_c_2"}}}));

    EXPECT_FALSE(gift->handleBackEvent) << "the close element comes in later";
    ASSERT_TRUE(StepUntil([gift] { return gift->handleBackEvent; }, 180));
    PressButton("GiftCloseBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    EXPECT_EQ(Events("Gift_popup_action"), (std::vector<Params>{{{"Action", "Close"}}}));
    EXPECT_FALSE(data.IsSkinUnlocked("Spoon_c", 2));
    EXPECT_FALSE(data.CurUnlockSkin);

    // Spoon_c skin 2 is still locked after the decline, so the second opening arrives at the same
    // choice.
    GameRvGiftPopup* again = OpenGift();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->PopQue->Info, "Spoon_c");
    EXPECT_EQ(again->PopQue->Index, 2);
}

TEST_F(GameRvGiftPopupTest, AWatchedVideoGrantsTheSkinShowsItIn3DAndHandsTheCabinetOver) {
    LaunchAt(3);
    GameData& data = GameData::Instance();
    GameRvGiftPopup* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    OfferVideo(true);
    WatchVideo("GiftRvBtn");
    ASSERT_TRUE(gift->opened());
    // A skin is stored under the combination and under its tool, and the grant has to reach both
    // entries.
    for (const char* type : {"Spoon_c", "Spoon"}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(data.IsSkinUnlocked(type, 2));
        EXPECT_EQ(data.GetCurSkinByType(type), 2) << "a gift is used at once";
    }
    ASSERT_TRUE(data.CurUnlockSkin);
    EXPECT_EQ(data.CurUnlockSkin->Prefab, "GameUnlockPopup");
    EXPECT_EQ(data.CurUnlockSkin->Order, -1);
    EXPECT_EQ(data.CurUnlockSkin->Info, "Spoon_c");
    EXPECT_EQ(data.CurUnlockSkin->Index, 2);
    // The place names the finished level, one below the current one: launched at 3, it reads Lv_2.
    EXPECT_EQ(GameUnlockPopup::FromPlace, "Lv_2_Get_Gift");
    EXPECT_EQ(Events("Gift_popup_action"), (std::vector<Params>{{{"Action", "Get_gift"}}}));

    oto::GameObject* model = gift->RenderCamera.model();
    ASSERT_NE(model, nullptr) << "the opened box shows the combination in its new skin";
    // The model's name is the type, the skin number padded to three digits and the suffix of an
    // instantiated copy: skin 2 gives Spoon_c_002(Clone).
    EXPECT_EQ(model->name(), "Spoon_c_002(Clone)");
    EXPECT_EQ(model->layer(), GameUnlockToolStage::kStageLayer) << "seen by the stage's camera only";
    EXPECT_FALSE(gift->RvBtn->gameObject()->activeSelf());

    // The continue button sits in a canvas group that comes in later, so the press has to wait
    // until the group takes raycasts.
    ASSERT_TRUE(StepUntil([gift] { return gift->ContinueUi2->blocksRaycasts; }, 60));
    PressButton("GiftContinueBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));
    EXPECT_EQ(oto::World::Current().Find("GameUnlockToolCamera(Clone)"), nullptr)
        << "the stage goes with the popup";
}

TEST_F(GameRvGiftPopupTest, AFailedVideoGrantsNothingAndWithNoSkinLeftNothingIsOffered) {
    LaunchAt(3);
    GameData& data = GameData::Instance();
    GameRvGiftPopup* gift = OpenGift();
    ASSERT_NE(gift, nullptr);
    OfferVideo(false);
    WatchVideo("GiftRvBtn");
    EXPECT_FALSE(gift->opened());
    EXPECT_FALSE(data.IsSkinUnlocked("Spoon_c", 2));
    EXPECT_FALSE(data.CurUnlockSkin);
    EXPECT_TRUE(gift->RvBtn->gameObject()->activeSelf()) << "the offer stays";
    ASSERT_TRUE(StepUntil([gift] { return gift->handleBackEvent; }, 180));
    PressButton("GiftCloseBtn");
    ASSERT_TRUE(StepUntil([] { return !AnyPopupOpen(); }, 60));

    for (const auto& [comb, tools] : data.AllCombDic) {
        // Counting starts at 2 because the popup offers second and later skins. With these
        // unlocked for each combination, nothing remains to choose.
        for (int skin = 2; skin <= GameData::MaxSkinCount; ++skin) data.UnlockSkin(comb, skin);
    }
    GameRvGiftPopup* empty = OpenGift();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasGift());
    EXPECT_FALSE(empty->RvBtn->gameObject()->activeSelf());
    // The one event is from the first opening in this test; a second would mean that the empty
    // popup had reported too.
    EXPECT_EQ(Events("Gift_popup_show").size(), 1u) << "no offer, no show event";
}

}  // namespace
