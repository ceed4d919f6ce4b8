// The camera's blur transition runs its blur from none to full and back over the given time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/CameraBlur.h"
#include "src/gameplay/GameCameraTransitionTool.h"
#include "tests/support/GameTestFixture.h"

namespace {

class GameCameraTransitionToolTest : public GameTestFixture {};

TEST_F(GameCameraTransitionToolTest, TheBlurRunsInAndOutOverTheGivenTime) {
    oto::GameObject* cam = oto::GameObject::Create("Main Camera");
    auto* blur = cam->AddComponent<oto::CameraBlur>();
    auto* tool = cam->AddComponent<GameCameraTransitionTool>();
    ASSERT_EQ(tool->BlurEffect.get(), blur) << "the blur on the same object is found";

    tool->TransitionIn(0.5f);
    Step(15);
    EXPECT_GT(blur->interpolation, 0.2f);
    EXPECT_LT(blur->interpolation, 0.8f);
    Step(16);
    EXPECT_FLOAT_EQ(blur->interpolation, 1.0f);

    tool->TransitionOut(0.5f);
    Step(5);
    tool->TransitionIn(0.25f);  // a new transition replaces the running one
    Step(16);
    EXPECT_FLOAT_EQ(blur->interpolation, 1.0f);
    tool->TransitionOut(0.25f);
    Step(16);
    EXPECT_FLOAT_EQ(blur->interpolation, 0.0f);
}

}  // namespace
