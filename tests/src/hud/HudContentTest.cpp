// The shipped HUD: its item templates and the game scene's interface root build cleanly, every
// reference finds its object, and the named buttons and canvases the game acts on are there.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/data/GameData.h"
#include "src/hud/ComFlyIconTool.h"
#include "src/hud/GameCertificationUiItem.h"
#include "src/hud/GameMainLevelItem.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/hud/GameUnlockModelBtn.h"
#include "src/ui/NuvCanvasGroup.h"
#include "src/ui/NuvCommButtonView.h"
#include "tests/support/GameTestFixture.h"

namespace {

// Works on the resources the game ships, whereas HudFixture writes small templates of its own. A
// template can build and still have a field left empty, so the tests check both the log and the
// component fields.
class HudContentTest : public GameTestFixture {
  protected:
    // Lines that say a template did not build as written.
    [[nodiscard]] std::vector<std::string> BuildProblems() const {
        // Wiring mistakes do not stop a template from building; they are reported in the log, so
        // the log is searched for the phrases such reports use. The full lines are returned, which
        // makes a failed comparison with an empty list print what went wrong.
        std::vector<std::string> found;
        for (const std::string& line : m_Log.Lines()) {
            for (const char* bad :
                 {"refers to", "has no field", "unknown component type", "no template", " should be "}) {
                if (line.find(bad) != std::string::npos) found.push_back(line);
            }
        }
        return found;
    }
    // As a member it is constructed before the test body runs, so the lines logged while templates
    // are instantiated are captured.
    oto::LogCapture m_Log;
};

// True when each entry converts to true and there is at least one. An empty list counts as not
// set, because a list field that was never filled would otherwise pass. It does not check the
// length, so callers that need a fixed number compare size() as well.
template <class T>
bool AllSet(const std::vector<T>& pList) {
    for (const auto& v : pList) {
        if (!v) return false;
    }
    return !pList.empty();
}

TEST_F(HudContentTest, ItemTemplatesAreWired) {
    // Each template carries a different component type, so the check is a function per row. It
    // receives the instantiated root and returns false when the component itself is absent, before
    // touching its fields.
    struct Case {
        const char* path;
        std::function<bool(oto::GameObject*)> wired;
    };
    const Case cases[] = {
        {"ToolStepPrefab",
         [](oto::GameObject* go) {
             auto* c = go->GetComponent<GameToolUiHandler>();
             // Both list checks matter: the size catches a missing or extra sprite, and AllSet
             // catches an entry whose sprite was not found.
             return c && c->ScaleRoot && c->BgImage && c->IconImage && c->FinishedUi && c->LinkUi &&
                    c->ChangePrites.size() == 3 && AllSet(c->ChangePrites);
         }},
        {"MainLevelItem",
         [](oto::GameObject* go) {
             auto* c = go->GetComponent<GameMainLevelItem>();
             return c && c->NormalImage && c->GiftImage && c->CurTagUi && c->UnlockToolText &&
                    c->StatusSprites.size() == 4 && AllSet(c->StatusSprites);
         }},
        {"CertificationUiPrefab",
         [](oto::GameObject* go) {
             auto* c = go->GetComponent<GameCertificationUiItem>();
             return c && c->BgImage && c->NameText && c->FrameImage;
         }},
        {"GameUnlockModelBtn",
         [](oto::GameObject* go) {
             auto* c = go->GetComponent<GameUnlockModelBtn>();
             // UiRoots needs exactly two entries, since the button switches between index 0 for
             // the offer and index 1 for the finished state.
             return c && c->RvBtn && c->BgImage && c->IconImage && c->PriceText && c->InfoText &&
                    c->CompleteUi && c->UiRoots.size() == 2 && AllSet(c->UiRoots) && c->LevelBgImage &&
                    c->LevelText && c->HandTip;
         }},
        {"ComFlyIconTool", [](oto::GameObject* go) { return go->GetComponent<ComFlyIconTool>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        oto::GameObject* go = oto::Instantiate(oto::Prefab::Load(c.path));
        // Stops here on a null object, because the row's function calls GetComponent on it
        // straight away.
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(c.wired(go));
    }
    // Checked once after the loop, so the result covers the log lines of all the templates
    // together.
    EXPECT_EQ(BuildProblems(), std::vector<std::string>{});
}

TEST_F(HudContentTest, GameSceneInterfaceHasWhatTheGameActsOn) {
    std::ifstream in(ShippedResources() / "Scenes/GameScene.scene.json");
    // With exceptions switched off, a missing or malformed file gives a discarded value, which is
    // not an object, so the assertion below reports it.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    // Stays null unless an object named Canvas is found, which the assertion after the loop turns
    // into a readable failure.
    nlohmann::json canvas;
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") == "Canvas") canvas = o;
    }
    ASSERT_TRUE(canvas.is_object()) << "the scene has no HUD root";
    // Built alone, the HUD cannot reach the room's decoration slots; the whole scene's tests do.
    for (auto& c : canvas["components"]) {
        if (c.value("type", "") == "GameUiControl") {
            // The reference is compared with its expected value before it is dropped. Erasing it
            // alone would let a wrong path in the scene go unnoticed here.
            EXPECT_EQ(c["ModelRoot"], nlohmann::json({{"ref", "Office/DecorationSlots"}}));
            c.erase("ModelRoot");
        }
    }
    // The tables have to be loaded before the canvas is built, since the HUD makes its decoration
    // buttons from the model groups and AllModelBtns is expected to be filled below.
    GameData::Instance().InitGLD();
    // Builds a prefab from the edited JSON in memory, so the HUD comes from the scene's own data
    // without the rest of the scene.
    oto::GameObject* root = oto::Instantiate(oto::Prefab("Scenes/GameScene/Canvas", canvas));
    ASSERT_NE(root, nullptr);
    // One frame lets the components start, so that problems logged during start-up are included in
    // the check that follows.
    Step();
    EXPECT_EQ(BuildProblems(), std::vector<std::string>{});

    auto* hud = root->GetComponent<GameUiControl>();
    ASSERT_NE(hud, nullptr);
    // One expression covers the single references, so a failure here means that at least one of
    // them is empty without saying which.
    EXPECT_TRUE(hud->LevelItemParent && hud->DayText && hud->UnlockModelBtnParent && hud->UnlockModelRoot &&
                hud->UnlockModelBtnTip && hud->InEarFinishedParticle && hud->OutEarFinishedParticle &&
                hud->StartUi && hud->VipPanelAnim && hud->VipAbandonUi && hud->VipRewardText &&
                hud->BannerShieldUi && hud->CertUiParent);
    // The size is compared separately because AllSet accepts any non-empty list, while the HUD
    // uses index 0 and index 1.
    EXPECT_EQ(hud->UnlockModelTips.size(), 2u);
    EXPECT_TRUE(AllSet(hud->UnlockModelTips));
    EXPECT_TRUE(AllSet(hud->VipMoneyParticles));
    EXPECT_EQ(hud->AllCertItems.size(), 10u);
    EXPECT_FALSE(hud->AllModelBtns.empty()) << "one decoration button per model group";

    // The objects the game manager's fields name.
    for (const char* path : {"StartPanel", "ToolUiParentCanvas", "HandTip/Hand", "HandTip/TipImage",
                             "StartPanel/VipPanel/Panel/VipStartBtn", "SkipRvImage", "SkipRvImage/SkipRvBtn",
                             "DebugSelectBtn"}) {
        // Paths are looked up from the canvas root, so renaming or moving one of these objects in
        // the scene makes its lookup return null.
        EXPECT_NE(root->transform()->Find(path), nullptr) << path;
    }
    std::set<std::string> buttons;
    // Names go into a set, so this proves that each expected name is present. A button used twice
    // or an additional button does not fail the test.
    for (auto* b : root->GetComponentsInChildren<NuvFramework::NuvCommButtonView>(true))
        buttons.insert(b->buttonName);
    for (const char* name :
         {"StartBtn", "SelectLevelBtn", "SettingBtn", "ResetBtn", "UnlockToolBtn", "UnlockSceneBtn",
          "LeaveSceneBtn", "VipStartBtn", "VipAbandonBtn", "JumptoGameCenter"}) {
        EXPECT_TRUE(buttons.contains(name)) << name;
    }
    std::set<std::string> canvases;
    // The canvas groups are matched by their SelfName field and not by the name of their object,
    // so the two may differ in the scene.
    for (auto* g : root->GetComponentsInChildren<NuvCanvasGroup>(true)) canvases.insert(g->SelfName);
    for (const char* name : {"StartPanel", "SceneUnlockPanel", "SettingPanel", "SceneShopCanvas",
                             "ToolShopCanvas", "Gold", "DayCanvas", "JumptoGameCenter"}) {
        EXPECT_TRUE(canvases.contains(name)) << name;
    }
}

}  // namespace
