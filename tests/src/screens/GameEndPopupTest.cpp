// The level end screen from its development key: the before picture taken as play began and the
// after picture as it opens, the counts, the button for the channel and the day, the payment.
#include <gtest/gtest.h>

#include "src/screens/GameScreenShotTool.h"
#include "tests/src/screens/ScreensFixture.h"

namespace {

struct EndCase {
    MultiPlatformType channel;
    int level;
    int gold;
    // At a day end on iOS the second continue button stands in, with no decline element.
    bool secondButton;
};

class GameEndPopupTest : public ScreensFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(GameEndPopupTest, ItShowsBothPicturesCountsAndPaysWithTheButtonOfTheChannelAndDay) {
    const EndCase& c = GetParam();
    SelectChannel(c.channel);
    LaunchAt(c.level);
    EXPECT_FALSE(GameScreenShotTool::BeforeTexture);
    StartLevel();
    Step(2);
    ASSERT_TRUE(GameScreenShotTool::BeforeTexture) << "the before picture is taken as play begins";

    Gm()->ProcessDevelopmentKey('R');
    Step();
    auto* screen = dynamic_cast<GameEndPopup*>(NuvFramework::NuvDialogManager::Instance()->TopPopup());
    ASSERT_NE(screen, nullptr);
    const oto::Handle<GameEndPopup> life(screen);
    EXPECT_EQ(screen->Reward.CurLevel, c.level);
    ASSERT_TRUE(GameScreenShotTool::AfterTexture) << "the after picture is taken as the screen opens";
    EXPECT_EQ(screen->BeforeImage->texture(), GameScreenShotTool::BeforeTexture);
    EXPECT_EQ(screen->AfterImage->texture(), GameScreenShotTool::AfterTexture);
    const oto::Rect crop = screen->AfterImage->uvRect();
    EXPECT_FLOAT_EQ(crop.width, crop.height) << "a centred square";
    EXPECT_NEAR(crop.x, (1 - crop.width) / 2, 1e-5);
    EXPECT_LT(crop.width, 1.0f);

    WaitForButtons(screen);
    EXPECT_GE(screen->Likes, 100);
    EXPECT_LE(screen->Likes, 9999);
    EXPECT_EQ(screen->LikeText->text(), std::to_string(screen->Likes));
    StepSeconds(2.1f);
    oto::GameObject* shownButton = c.secondButton ? screen->CompleteBtn2.get() : screen->CompleteBtn.get();
    oto::GameObject* hiddenButton = c.secondButton ? screen->CompleteBtn.get() : screen->CompleteBtn2.get();
    EXPECT_FLOAT_EQ(shownButton->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(hiddenButton->transform()->localScale().x, 0.0f);
    EXPECT_EQ(screen->ContinueCanvas->interactable, !c.secondButton);

    PressButton(shownButton->name());
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_TRUE(StepUntil([life] { return !life; }, 40)) << "it closes at once after paying";
    EXPECT_EQ(Gold(), c.gold);
}

INSTANTIATE_TEST_SUITE_P(Channels, GameEndPopupTest,
                         testing::Values(EndCase{MultiPlatformType::Brisel, 2, 25, false},
                                         EndCase{MultiPlatformType::iOS, 3, 30, true}));

}  // namespace
