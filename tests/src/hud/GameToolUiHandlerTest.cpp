// The tool bar's icons: connectors between consecutive icons, and the waiting, selected and
// finished looks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/hud/GameToolUiHandler.h"
#include "tests/src/hud/HudFixture.h"

namespace {

class GameToolUiHandlerTest : public HudFixture {
  protected:
    // The base set-up comes first because it prepares the world in which the bar is created. The
    // tables are loaded before any test asks for an icon.
    void SetUp() override {
        HudFixture::SetUp();
        LoadTables();
        bar = world().CreateGameObject("Bar");
    }
    oto::GameObject* bar = nullptr;
};

// Whether an icon needs a connector depends on what follows it in the bar. At its creation each
// icon is the last one, so the answer is only right after all are in place.
TEST_F(GameToolUiHandlerTest, OnlyTheLastIconHasNoConnector) {
    std::vector<GameToolUiHandler*> icons;
    for (ToolType t : {ToolType::Spoon, ToolType::Swab, ToolType::Clip}) {
        icons.push_back(GameToolUiHandler::Create(t, bar->transform()));
        ASSERT_NE(icons.back(), nullptr);
    }
    // One frame lets the icons settle their connectors now that the bar is complete.
    Step();
    EXPECT_TRUE(icons[0]->LinkUi->activeSelf());
    EXPECT_TRUE(icons[1]->LinkUi->activeSelf());
    EXPECT_FALSE(icons[2]->LinkUi->activeSelf());

    // A bar of a single icon has no connector either.
    oto::GameObject* single = world().CreateGameObject("Single");
    GameToolUiHandler* only = GameToolUiHandler::Create(ToolType::Spoon, single->transform());
    Step();
    EXPECT_FALSE(only->LinkUi->activeSelf());
}

TEST_F(GameToolUiHandlerTest, WaitingSelectedFinished) {
    GameToolUiHandler* icon = GameToolUiHandler::Create(ToolType::Spoon, bar->transform());
    ASSERT_NE(icon, nullptr);
    oto::Transform* root = icon->ScaleRoot->transform();
    // Looks the sprite up anew at each call, because the same image changes its sprite several
    // times below.
    auto background = [&] { return SpritePath(icon->BgImage->gameObject()); };

    EXPECT_EQ(icon->SelfType, ToolType::Spoon);
    EXPECT_EQ(background(), "T/wait");
    EXPECT_EQ(SpritePath(icon->IconImage->gameObject()), "ico_s_spoon_001");
    EXPECT_EQ(icon->IconImage->rectTransform()->sizeDelta(), oto::Vector2(30, 20))
        << "icon at its native size";
    EXPECT_FALSE(icon->FinishedUi->activeSelf());
    EXPECT_FLOAT_EQ(root->localScale().x, 0.75f);

    icon->SetSelectStatus(true);
    EXPECT_EQ(background(), "T/selected");
    // The background changes at once, but the scale is animated: a quarter of a second takes it
    // from 0.75 to 1.
    Step(15);
    EXPECT_FLOAT_EQ(root->localScale().x, 1.0f);

    icon->SetSelectStatus(false);
    Step(15);
    EXPECT_FLOAT_EQ(root->localScale().x, 0.75f);
    EXPECT_EQ(background(), "T/selected") << "unselecting leaves the background";

    icon->ProcessFinished();
    EXPECT_EQ(background(), "T/finished");
    EXPECT_FALSE(icon->IconImage->gameObject()->activeSelf());
    EXPECT_TRUE(icon->FinishedUi->activeSelf());
    // The mark is switched on at scale 0 and grows from there, so being active does not yet mean
    // being visible.
    EXPECT_FLOAT_EQ(icon->FinishedUi->transform()->localScale().x, 0.0f);
    Step(15);
    EXPECT_FLOAT_EQ(icon->FinishedUi->transform()->localScale().x, 1.0f);

    // The next level's icon of the same object starts over.
    icon->Init(ToolType::Swab);
    // Init has to undo everything that finishing changed: the hidden icon, the visible mark and
    // the background.
    EXPECT_TRUE(icon->IconImage->gameObject()->activeSelf());
    EXPECT_FALSE(icon->FinishedUi->activeSelf());
    EXPECT_EQ(background(), "T/wait");
}

// The template is replaced by text that does not parse, so creation fails while loading. The
// caller gets null and has to check for it.
TEST_F(GameToolUiHandlerTest, MissingTemplateGivesNullAndALogLine) {
    WriteResource("ToolStepPrefab.prefab.json", "not json");
    EXPECT_EQ(GameToolUiHandler::Create(ToolType::Spoon, bar->transform()), nullptr);
    EXPECT_TRUE(log().Contains("ToolStepPrefab"));
}

}  // namespace
