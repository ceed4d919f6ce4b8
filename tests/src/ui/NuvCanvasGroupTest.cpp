// Named canvas groups shown, hidden and slid by the hub's commands, "AllCanvas" included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvCanvasGroup.h"
#include "tests/src/ui/UiFrameworkFixture.h"

namespace {

// Sends show, hide and slide commands through the NuvEvents hub and checks the alpha, position and
// touch state that the addressed groups end up with. AddGroup puts a named object under uiRoot, a
// test fires a command at one name, a list of names or "AllCanvas", and Of gives the
// oto::CanvasGroup to read the result from. Commands with a duration of zero act within the call,
// so their checks follow without a Step; the others need frames to run first.
class NuvCanvasGroupTest : public UiFrameworkFixture {
  protected:
    // SelfName is set only after AddComponent, and a test may fire a command before any frame has
    // run, so the name has to be matched when the command arrives.
    NuvCanvasGroup* AddGroup(const std::string& name) {
        oto::GameObject* go = world().CreateGameObject(name);
        go->transform()->SetParent(uiRoot->transform(), false);
        go->AddComponent<oto::RectTransform>();
        auto* g = go->AddComponent<NuvCanvasGroup>();
        g->SelfName = name;
        return g;
    }
    static oto::CanvasGroup* Of(NuvCanvasGroup* g) { return g->SelfCanvas.get(); }
};

TEST_F(NuvCanvasGroupTest, AlphaCommandsGoByNameAndAllCanvasReachesEveryGroup) {
    NuvCanvasGroup* start = AddGroup("StartPanel");
    NuvCanvasGroup* gold = AddGroup("Gold");
    NuvCanvasGroup* day = AddGroup("DayCanvas");
    ASSERT_NE(Of(start), nullptr) << "a group without a canvas group gets one";

    NuvEvents::SetCanvasAlpha("AllCanvas", false, 0.0f, 0.0f);
    for (NuvCanvasGroup* g : {start, gold, day}) {
        EXPECT_FLOAT_EQ(Of(g)->alpha, 0.0f) << g->SelfName;
        EXPECT_FALSE(Of(g)->blocksRaycasts) << g->SelfName;
    }

    // One by name, and a list; the others stay as they are.
    NuvEvents::SetCanvasAlpha("Gold", true, 1.0f, 0.0f);
    // No group is called "NoSuchCanvas", and that entry must not keep "DayCanvas" from being
    // served. At alpha 0.5 the group still takes touches.
    NuvEvents::SetListCanvasAlphaAc(std::vector<std::string>{"DayCanvas", "NoSuchCanvas"}, true, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(Of(start)->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Of(gold)->alpha, 1.0f);
    EXPECT_TRUE(Of(gold)->blocksRaycasts);
    EXPECT_FLOAT_EQ(Of(day)->alpha, 0.5f);
    EXPECT_TRUE(Of(day)->blocksRaycasts);
    EXPECT_FALSE(Of(start)->blocksRaycasts);

    // A destroyed group listens no more.
    oto::Destroy(day->gameObject());
    // The object goes during this step and its handler with it: three groups less one leaves 2.
    Step();
    EXPECT_EQ(NuvEvents::SetCanvasAlphaAc.Count(), 2);
}

TEST_F(NuvCanvasGroupTest, AFadeInTakesTouchesWhenItEndsAFadeOutStopsAtOnce) {
    NuvCanvasGroup* panel = AddGroup("SettingPanel");
    oto::CanvasGroup* group = Of(panel);
    group->SetAlpha(0);
    group->blocksRaycasts = false;

    NuvEvents::SetCanvasAlpha("SettingPanel", true, 1.0f, 0.5f);
    // Halfway through the 0.5 s fade; the loose bounds leave the shape of the curve open.
    StepSeconds(0.25f);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(group->blocksRaycasts) << "touchable only once the fade is over";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);

    // A new command cancels the fade in progress: the fade-in's end never makes it touchable.
    NuvEvents::SetCanvasAlpha("SettingPanel", true, 0.0f, 1.0f);
    StepSeconds(0.2f);
    NuvEvents::SetCanvasAlpha("SettingPanel", false, 0.0f, 0.2f);
    EXPECT_FALSE(group->blocksRaycasts) << "a fade out stops touches at once";
    // The replaced fade had 0.8 s left, so 1.2 s also covers the moment when its end would have
    // switched touches on.
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(NuvCanvasGroupTest, MoveCommandsSlideTheRootWithTheirEases) {
    NuvCanvasGroup* shop = AddGroup("ToolShopCanvas");
    shop->ShowPos = {0, 0, 0};
    shop->HidePos = {0, -900, 0};
    shop->ShowEase = oto::Ease::OutBack;
    shop->transform()->SetLocalPosition(shop->HidePos);
    oto::CanvasGroup* group = Of(shop);
    group->blocksRaycasts = false;

    NuvEvents::MoveCanvasAc("ToolShopCanvas", true, 0.4f);
    float highest = -1000;
    // At 60 frames a second, 24 frames are the 0.4 s of the slide. Touches are checked for the
    // first 20 only, which keeps the check clear of the final frames.
    for (int i = 0; i < 24; ++i) {
        Step();
        highest = std::max(highest, shop->transform()->localPosition().y);
        if (i < 20) {
            EXPECT_FALSE(group->blocksRaycasts);
        }
    }
    EXPECT_GT(highest, 1.0f) << "out-back overshoots the shown place";
    EXPECT_FLOAT_EQ(shop->transform()->localPosition().y, 0.0f);
    EXPECT_TRUE(group->blocksRaycasts);

    NuvEvents::MoveListCanvasAc(std::vector<std::string>{"Other", "ToolShopCanvas"}, false, 0.4f);
    EXPECT_FALSE(group->blocksRaycasts);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(shop->transform()->localPosition().y, -900.0f);

    // "AllCanvas" slides every group.
    NuvEvents::MoveCanvasAc("AllCanvas", true, 0.0f);
    // With no duration the group is in place when the call returns, touches included.
    EXPECT_FLOAT_EQ(shop->transform()->localPosition().y, 0.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
