#include "src/gameplay/GameCameraPoses.h"

#include <gtest/gtest.h>

namespace {

TEST(GameCameraPosesTest, FieldsOfViewWidenOnlyOnScreensTallerThanTheDesign) {
    struct Case {
        int width, height;
        float factor;
    };
    const Case cases[] = {
        {768, 1366, 1.0f},                    // the designed screen
        {1080, 1920, 1.0f},                   // 16:9 is a hair wider than the design
        {1536, 2048, 1.0f},                   // a tablet keeps the designed values
        {1080, 2340, 2340.0f / 1080.0f * 768.0f / 1366.0f},  // 9:19.5 grows by about 1.22
        {0, 1280, 1.0f},                      // no screen yet
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameCameraPoses::ScreenFactor(c.width, c.height), c.factor, 1e-5f) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(GameCameraPoses::ScreenFactor(1080, 2340), 1.218f, 1e-3f);
}

TEST(GameCameraPosesTest, PosesCarryTheirViewsAndUnchangedOnesKeepTheViewTheyCameFrom) {
    const auto inCanal = GameCameraPoses::Find("in-canal");
    ASSERT_TRUE(inCanal);
    EXPECT_FLOAT_EQ(GameCameraPoses::FieldOfView(*inCanal, 1080, 1920), 60.0f);
    EXPECT_EQ(inCanal->rigPosition, oto::Vector3(3.28f, 65.26f, -66.24f));
    // The approach tweens with the start view; the move into the ear keeps the canal's.
    EXPECT_FLOAT_EQ(GameCameraPoses::FieldOfView(*GameCameraPoses::Find("approach"), 1080, 1920), 35.0f);
    EXPECT_FLOAT_EQ(GameCameraPoses::FieldOfView(*GameCameraPoses::Find("move-in"), 1080, 1920), 60.0f);
    EXPECT_NEAR(GameCameraPoses::FieldOfView(*GameCameraPoses::Find("decoration"), 1080, 2340), 45.0f * 2340.0f / 1080.0f * 768.0f / 1366.0f, 1e-3f);
    EXPECT_FALSE(GameCameraPoses::Find("Outer-Ear"));
    EXPECT_FALSE(GameCameraPoses::Find(""));
}

}  // namespace
