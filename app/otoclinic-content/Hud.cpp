// The game scene's HUD: one screen-space canvas, "Canvas", with the start panel, the coin bar,
// the day bar, the top tool bar, the hand hint, the VIP offer, the decoration and tool shop
// buttons and the decoration panel; and its item templates.
//
// Objects the game manager's fields reference ({"ref": "Path"} in the scene):
//   UiControl            Canvas                                  (GameUiControl)
//   StartPanel           Canvas/StartPanel
//   ToolUiParentCanvas   Canvas/ToolUiParentCanvas               (tool icons are created here)
//   UiHandTipAnim        Canvas/HandTip/Hand                     (Animator, state "press")
//   TipImages            [Canvas/HandTip/TipImage]
//   VipStartRvBtn        Canvas/StartPanel/VipPanel/Panel/VipStartBtn   (NuvAdsBtnRv "VipStart")
//   SkipRvImage          Canvas/SkipRvImage
//   SkipRvBtn            Canvas/SkipRvImage/SkipRvBtn                   (NuvAdsBtnRv "SkipLevel")
//   DebugSelectBtn       Canvas/DebugSelectBtn
// The hand's parent object, shown and hidden with the hint, is Canvas/HandTip.
// Named canvases: "StartPanel", "SettingPanel", "SceneUnlockPanel", "SceneShopCanvas",
// "ToolShopCanvas", "Gold", "DayCanvas", "JumptoGameCenter", "ToolUiParentCanvas".
#include <fstream>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "HudItems.h"
#include "HudWidgets.h"

namespace content {

namespace {

using namespace hud;

// The HUD root must keep this name: the rewarded-video buttons spell out their paths from
// "Canvas/", and the scene's own root of that name is the one replaced.
constexpr const char* kRoot = "Canvas";

// Makes a reference to a node by its slash-joined names. It is only a string at this point, so a
// renamed or re-parented node leaves it pointing at nothing without any error here.
Json Ref(const std::string& path) {
    return {{"ref", path}};
}

// The argument becomes rateOverTime, so it counts particles per second, not one burst. At 40 a
// second and lives of up to 1.4 seconds, about 56 are alive at once, just under the cap of 60; a
// rate above 42 would run into the cap. The fixed seed makes each run look the same, and
// playOnAwake is off, so the effect has to be started by the game.
Json CoinParticles(int burst) {
    return {{"type", "ParticleSystem"},
            {"main",
             {{"duration", 2.0},
              {"loop", true},
              {"playOnAwake", false},
              {"startLifetime", Json::array({0.8, 1.4})},
              {"startSpeed", Json::array({2, 4})},
              {"startSize", Json::array({0.2, 0.35})},
              {"startColor", Json::array({Col({1.0f, 0.86f, 0.3f, 1}), Col({1.0f, 0.7f, 0.15f, 1})})},
              {"gravityModifier", 0.4},
              {"maxParticles", 60}}},
            {"emission", {{"enabled", true}, {"rateOverTime", burst}}},
            {"shape", {{"enabled", true}, {"shapeType", "Cone"}, {"angle", 30}, {"radius", 0.3}}},
            {"useAutoRandomSeed", false},
            {"randomSeed", 11}};
}

// Builds the shared coin effect and then overwrites its loop flag. A looping node keeps emitting
// until stopped; one that doesn't loop emits for the two-second duration, so a rate of 40 gives
// about 80 particles in total.
Node ParticleNode(const std::string& name, const Rect& r, int rate, bool loop) {
    Node n = Ui(name, r);
    Json p = CoinParticles(rate);
    p["main"]["loop"] = loop;
    n.Add(p);
    n.Add({{"type", "ParticleSystemRenderer"}, {"material", "Materials/Particles/Sparkle"}});
    return n;
}

// Keeps a full-screen panel clear of a notch and the home bar.
void FitSafeArea(Node& n) {
    n.Add({{"type", "NuvIphoneXAdaptor"}, {"fitMode", 12}});
}

// The bar is visible from the start but its group takes no touches, so a press on it falls through
// to whatever lies below.
Node DayBar() {
    Node day = Ui("DayCanvas", At({0.5f, 1}, {0, -196}, {560, 96}));
    AddNamedGroup(day, "DayCanvas", 1, false);
    day.Child(Picture("Back", Stretch(), "UI/Hud/day_bar_bg", kWhite, true));
    // The inset of 24 on each side leaves 512 of the bar's 560 units. Markers are 64 wide with
    // gaps of 22, so six need 6 * 64 + 5 * 22 = 494 and fit, while seven need 580 and would spill
    // over the ends.
    Node items = Ui("LevelItemParent", Stretch(24, 4, 24, 4));
    items.Add({{"type", "HorizontalLayoutGroup"},
               {"spacing", 22},
               {"childAlignment", "MiddleCenter"},
               {"childControlWidth", false},
               {"childControlHeight", false},
               {"childForceExpandWidth", false},
               {"childForceExpandHeight", false}});
    // The title is added after the markers, so it is drawn over them where the two meet at the
    // bar's top edge.
    day.Child(items);
    Node title = Picture("DayTitle", At({0.5f, 1}, {0, 12}, {190, 50}), "UI/title_band", kWhite, true);
    Node text = Ui("DayText", Stretch(10, 4, 10, 4));
    text.Add(TextJson("", 28, kWhite));
    title.Child(text);
    day.Child(title);
    return day;
}

// Builds the empty row that tool step icons are created in; the layout group places them, so their
// own positions don't matter. Child size control is off, which keeps each icon at its template's
// 96 by 116.
Node ToolBar() {
    // The icons line up under the day bar, which stays up during play.
    Node bar = Ui("ToolUiParentCanvas", Stretch());
    // Alpha 0 keeps the icons unseen until the group is shown. Since blocksRaycasts is off as
    // well, this full-screen node doesn't swallow touches meant for the game.
    AddNamedGroup(bar, "ToolUiParentCanvas", 0, false);
    FitSafeArea(bar);
    // With a centred pivot the day bar ends 196 + 48 = 244 units below the top, so the padding of
    // 256 leaves 12 between them. Move the day bar and this padding has to follow. The spacing of
    // 18 is also what the link in the tool step template is sized for.
    bar.Add({{"type", "HorizontalLayoutGroup"},
             {"padding", {{"left", 14}, {"right", 14}, {"top", 256}, {"bottom", 0}}},
             {"spacing", 18},
             {"childAlignment", "UpperCenter"},
             {"childControlWidth", false},
             {"childControlHeight", false},
             {"childForceExpandWidth", false},
             {"childForceExpandHeight", false}});
    return bar;
}

// Builds the offer around an Animator on the outer node. The controller's curves name "Panel" and
// "Panel/Crown" relative to that node, so renaming either child stops its animation. The particle
// nodes are siblings of Panel, so the scaling of the panel leaves them alone.
Node VipPanel() {
    Node vip = Ui("VipPanel", At({0.5f, 0}, {0, 330}, {600, 380}));
    vip.Add({{"type", "Animator"}, {"controller", "UI/Hud/VipPanel"}});
    vip.Add({{"type", "GameAnimatorEvents"}});
    vip.Child(ParticleNode("VipMoneyParticleL", At({0, 1}, {40, 0}, {10, 10}), 12, true));
    vip.Child(ParticleNode("VipMoneyParticleR", At({1, 1}, {-40, 0}, {10, 10}), 12, true));
    Node panel = Picture("Panel", Stretch(), "UI/Hud/vip_panel", kWhite, true);
    // Starts at zero size, the same as the controller's "hidden" clip, so the offer doesn't flash
    // up before the Animator first runs.
    panel.Scale({0, 0, 1});
    panel.Child(Picture("Crown", At({0.5f, 1}, {0, 6}, {120, 120}), "UI/Hud/icon_crown"));
    panel.Child(Label("Title", At({0.5f, 1}, {0, -78}, {500, 52}), "txt_vip_title", 40, "#C77A00"));
    panel.Child(Label("Desc", At({0.5f, 1}, {0, -138}, {520, 68}), "txt_vip_desc", 26, kNavy));
    Node reward = Ui("Reward", At({0.5f, 0.5f}, {0, -18}, {320, 64}));
    reward.Child(Picture("Coin", At({0, 0.5f}, {34, 0}, {60, 60}), "UI/coin"));
    // The amount is plain text with no localisation key; GameUiControl holds a reference to this
    // node under VipRewardText.
    Node value = Ui("VipRewardText", Stretch(70, 0, 0, 0));
    value.Add(TextJson("+1000", 46, "#E08A00"));
    reward.Child(value);
    panel.Child(reward);
    // The last value must be the full path of the button as it ends up in the scene, since the
    // ready and not-ready references are built from it. Moving VipPanel or renaming Panel means
    // changing it too.
    panel.Child(
        RvWideButton("VipStartBtn", At({0.5f, 0}, {0, 72}, {340, 112}), "UI/btn_green", "txt_vip_accept", 40,
                     {"VipStart", "VipStart", "Level", "Canvas/StartPanel/VipPanel/Panel/VipStartBtn"}));
    // A text-only button: the image has no sprite and is fully transparent, but it is a raycast
    // target, and without such a graphic the button would have no area of its own to press.
    Node abandon = Ui("VipAbandonBtn", At({0.5f, 0}, {0, -34}, {260, 52}));
    abandon.Add(ImageJson("", "#FFFFFF00", false, true));
    abandon.Add(ButtonJson("VipAbandonBtn"));
    abandon.Child(Label("Text", Stretch(), "txt_no_thanks", 28, "#8A93A6"));
    panel.Child(abandon);
    vip.Child(panel);
    return vip;
}

// The bubble is both inactive and scaled to zero, so it must be activated and scaled up before it
// can be seen. It is a sibling of VipPanel, outside the reach of that panel's Animator.
Node VipAbandonUi() {
    Node bubble =
        Picture("VipAbandonUi", At({0.5f, 0}, {0, 420}, {420, 180}), "UI/panel_white", kWhite, true);
    bubble.active = false;
    bubble.Scale({0, 0, 1});
    bubble.Child(Picture("Crown", At({0.5f, 1}, {0, -10}, {96, 96}), "UI/Hud/icon_crown", "#B8BFCC"));
    bubble.Child(Label("Text", At({0.5f, 0}, {0, 44}, {380, 50}), "txt_no_thanks", 30, kNavy));
    return bubble;
}

Node Certificates() {
    // The doctor's certificates hang on the wall at the left, two to a row.
    Node certs = Ui("CertUiParent", At({0, 1}, {92, -560}, {150, 290}, {0.5f, 1}));
    // Two cells of 66 and a gap of 10 make 142, inside the 150 width. Five rows take 5 * 48 + 4 *
    // 10 = 280 of the 290 height, so ten certificates fit. The cell size equals the root size of
    // the certificate template; change them together.
    certs.Add({{"type", "GridLayoutGroup"},
               {"cellSize", Json::array({66, 48})},
               {"spacing", Json::array({10, 10})},
               {"childAlignment", "UpperCenter"},
               {"constraint", "FixedColumnCount"},
               {"constraintCount", 2}});
    return certs;
}

// Gathers what the player sees before a level. StartUi wraps only the start button, so that button
// can be hidden apart from the rest of the panel through GameUiControl's StartUi reference.
Node StartPanel() {
    Node panel = Ui("StartPanel", Stretch());
    AddNamedGroup(panel, "StartPanel", 1, true);
    FitSafeArea(panel);
    Node startUi = Ui("StartUi", Stretch());
    startUi.Child(
        WideButton("StartBtn", At({0.5f, 0}, {0, 250}, {460, 150}), "UI/btn_green", "txt_tap_to_start", 52));
    panel.Child(startUi);
    panel.Child(RoundButton("SelectLevelBtn", At({0, 1}, {72, -320}, {96, 96}), "UI/Hud/btn_round_blue",
                            "UI/Hud/icon_levels", 52, ""));
    panel.Child(RoundButton("ResetBtn", At({0, 1}, {72, -436}, {96, 96}), "UI/Hud/btn_round_blue",
                            "UI/Hud/icon_reset", 52, ""));
    // The board is added before the certificates so that it lies behind them. Both hang from their
    // top edge at x 92: the board spans 545 to 867 below the top and the grid 560 to 850, which
    // leaves a border of 15 above, 17 below and 9 at each side.
    panel.Child(Picture("CertBoard", At({0, 1}, {92, -545}, {168, 322}, {0.5f, 1}), "UI/panel_inner",
                        "#FFFFFF99", true));
    panel.Child(Certificates());
    panel.Child(VipPanel());
    panel.Child(VipAbandonUi());
    return panel;
}

// The group sits on a wrapper of 100 by 100 and the button is inset by 2, which gives the same 96
// by 96 face as the other blue buttons on the left.
Node SettingPanel() {
    Node panel = Ui("SettingPanel", At({0, 1}, {72, -78}, {100, 100}));
    AddNamedGroup(panel, "SettingPanel", 1, true);
    panel.Child(RoundButton("SettingBtn", Stretch(2, 2, 2, 2), "UI/Hud/btn_round_blue",
                            "UI/Hud/icon_settings", 54, ""));
    return panel;
}

// This column on the right is placed by hand: the tool shop at 430 below the top, the decoration
// shop at 610 and the game centre at 770. Resizing one means checking its neighbours.
Node ToolShop() {
    Node shop = Ui("ToolShopCanvas", At({1, 1}, {-84, -430}, {128, 150}));
    AddNamedGroup(shop, "ToolShopCanvas", 1, true);
    shop.Child(RoundButton("UnlockToolBtn", At({0.5f, 1}, {0, -64}, {124, 124}), "UI/Hud/btn_round_pink",
                           "UI/Hud/icon_tools", 74, "txt_tools"));
    return shop;
}

// Splits the shop into a named group and an inner UnlockModelRoot, so the whole content can be
// switched through GameUiControl while the group keeps its own alpha. Tips and hint come after the
// button to be drawn over it.
Node SceneShop() {
    Node shop = Ui("SceneShopCanvas", At({1, 1}, {-84, -610}, {128, 150}));
    AddNamedGroup(shop, "SceneShopCanvas", 1, true);
    Node area = Ui("UnlockModelRoot", Stretch());
    area.Child(RoundButton("UnlockSceneBtn", At({0.5f, 1}, {0, -64}, {124, 124}), "UI/Hud/btn_round_yellow",
                           "UI/Hud/icon_decorate", 76, "txt_decorate"));
    Node tips = Ui("UnlockModelTips", Stretch());
    // [0] a badge while something is affordable; [1] nothing to say otherwise.
    Node badge = Picture("Affordable", At({1, 1}, {-14, -12}, {36, 36}), "UI/Hud/red_dot");
    badge.active = false;
    tips.Child(badge);
    // An empty node: it gives the tips list its second entry, and showing it draws nothing.
    Node none = Ui("NothingAffordable", At({1, 1}, {-14, -12}, {36, 36}));
    tips.Child(none);
    area.Child(tips);
    // A hand at the button's left, pointing at it.
    Node hint = Picture("UnlockModelBtnTip", At({0.5f, 1}, {-104, -70}, {96, 122}), "UI/Hud/hand");
    // A negative turn about z is clockwise, so the upright hand tips over to point right, toward
    // the button.
    hint.Turn({0, 0, -72}).Scale({0.62f, 0.62f, 1});
    hint.active = false;
    area.Child(hint);
    shop.Child(area);
    return shop;
}

Node GameCenter() {
    // The store's game centre, shown on its own channel only.
    Node n = RoundButton("JumptoGameCenter", At({1, 1}, {-84, -770}, {112, 112}), "UI/Hud/btn_round_blue",
                         "UI/Hud/icon_levels", 56, "");
    // The group goes on the button node itself. At alpha 0 with touches off, the button can
    // neither be seen nor pressed until the group is shown.
    AddNamedGroup(n, "JumptoGameCenter", 0, false);
    return n;
}

// Starts hidden through its group rather than inactive. LeaveSceneBtn has the same place and size
// as the settings button, and SafeArea is drawn above this panel, so the settings group must not
// take touches while the back button is needed.
Node DecorationPanel() {
    Node panel = Ui("SceneUnlockPanel", Stretch());
    AddNamedGroup(panel, "SceneUnlockPanel", 0, false);
    FitSafeArea(panel);
    panel.Child(RoundButton("LeaveSceneBtn", At({0, 1}, {72, -78}, {96, 96}), "UI/Hud/btn_round_blue",
                            "UI/Hud/icon_back", 54, ""));
    // The buttons stand clear of the banner strip at the bottom of the screen.
    Node title = Picture("Title", At({0.5f, 0}, {0, 572}, {460, 64}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(14, 6, 14, 6), "txt_decoration_title", 30, kWhite));
    panel.Child(title);
    // Pivot and anchor are at the bottom, so the grid grows up from 94. Three columns take 3 * 224
    // + 2 * 10 = 692 of 700, and two rows take 2 * 214 + 12 = 440, the full height; a third row
    // would run up over the title.
    Node grid = Ui("UnlockModelBtnParent", At({0.5f, 0}, {0, 94}, {700, 440}, {0.5f, 0}));
    grid.Add({{"type", "GridLayoutGroup"},
              {"cellSize", Json::array({224, 214})},
              {"spacing", Json::array({10, 12})},
              {"childAlignment", "LowerCenter"},
              {"constraint", "FixedColumnCount"},
              {"constraintCount", 3}});
    panel.Child(grid);
    return panel;
}

// The outer node is what gets shown and hidden; it carries no image of its own. The button fills
// it, and its path below must keep matching both names.
Node SkipLevel() {
    Node image = Ui("SkipRvImage", At({1, 0}, {-118, 170}, {200, 84}));
    image.active = false;
    image.Child(RvWideButton("SkipRvBtn", Stretch(), "UI/btn_yellow", "txt_skip_level", 28,
                             {"SkipLevel", "SkipLevel", "Level", "Canvas/SkipRvImage/SkipRvBtn"}));
    return image;
}

// The ring and the hand share one centre point. To aim the hint, move HandTip and not Hand: the
// press clip writes the hand's local position on every loop and would undo the move.
Node HandHint() {
    Node tip = Ui("HandTip", At({0.5f, 0.5f}, {0, -60}, {10, 10}));
    tip.active = false;
    tip.Child(Picture("TipImage", At({0.5f, 0.5f}, {0, 0}, {120, 120}), "UI/Hud/tip_ring"));
    // The pivot near the top of the picture puts the fingertip on the target and makes the press
    // scaling shrink the hand toward it.
    Node hand = Picture("Hand", At({0.5f, 0.5f}, {0, 0}, {96, 122}, {0.5f, 0.95f}), "UI/Hud/hand");
    hand.Add({{"type", "Animator"}, {"controller", "UI/Hud/HandTip"}});
    tip.Child(hand);
    return tip;
}

// Returns plain Json naming a prefab, not a Node, so its place and size come from that prefab and
// HudRoot has to add it with ChildJson.
Json CoinBar() {
    Json bar;
    bar["prefab"] = "UI/NuvCurrencyBar";
    bar["name"] = "Gold";
    return bar;
}

Node DebugButton() {
    // A developer's way to the level list (debug builds only).
    Node n = Ui("DebugSelectBtn", At({0.5f, 1}, {0, -78}, {170, 70}));
    n.Add(ImageJson("UI/btn_grey", kWhite, true, true));
    n.Add({{"type", "NuvDebugBtn"}, {"buttonName", "NuvDebugBtn"}});
    // PlainLabel adds no localisation component, so this word stays the same in every language.
    n.Child(PlainLabel("Text", Stretch(12, 14, 12, 6), "Levels", 26, kNavy));
    n.active = false;
    return n;
}

Node BannerShield() {
    Node n = Picture("BannerShieldUi", At({0.5f, 0}, {0, 0}, {768, 170}, {0.5f, 0}), "", "#F6F7FB");
    // Index 0 is the RectTransform, because Ui adds it first. The anchors are stretched across the
    // bottom edge, and a width delta of 0 then means the parent's full width; the 768 given above
    // no longer counts.
    n.components[0]["anchorMin"] = Json::array({0, 0});
    n.components[0]["anchorMax"] = Json::array({1, 0});
    n.components[0]["sizeDelta"] = Json::array({0, 170});
    n.active = false;
    return n;
}

// Assembles the canvas and wires GameUiControl to it. The references are written before the
// children exist, so their paths must agree with the names and nesting built further down.
Json HudRoot() {
    Node root = Ui(kRoot, Stretch());
    root.Add({{"type", "Canvas"}, {"renderMode", "ScreenSpaceOverlay"}, {"sortingOrder", 0}});
    // Matching on width alone keeps the canvas 768 units wide on any screen. A screen of 1080 by
    // 2340 is scaled by 1080 / 768 = 1.406 and is about 1664 units high, so height is what varies,
    // and controls are anchored to the top or bottom edge for that reason.
    root.Add({{"type", "CanvasScaler"},
              {"uiScaleMode", "ScaleWithScreenSize"},
              {"referenceResolution", Json::array({768, 1366})},
              {"matchWidthOrHeight", 0}});
    root.Add({{"type", "GraphicRaycaster"}});
    // Paths leave out the "Canvas/" prefix, unlike those of the video buttons. The tips array
    // depends on its order, the affordable badge first. ModelRoot names no node of this canvas and
    // relies on another root of the scene.
    root.Add(
        {{"type", "GameUiControl"},
         {"LevelItemParent", Ref("SafeArea/DayCanvas/LevelItemParent")},
         {"DayText", Ref("SafeArea/DayCanvas/DayTitle/DayText")},
         {"CertUiParent", Ref("StartPanel/CertUiParent")},
         {"UnlockModelBtnParent", Ref("SceneUnlockPanel/UnlockModelBtnParent")},
         {"UnlockModelRoot", Ref("SafeArea/SceneShopCanvas/UnlockModelRoot")},
         {"UnlockModelTips",
          Json::array({Ref("SafeArea/SceneShopCanvas/UnlockModelRoot/UnlockModelTips/Affordable"),
                       Ref("SafeArea/SceneShopCanvas/UnlockModelRoot/UnlockModelTips/NothingAffordable")})},
         {"UnlockModelBtnTip", Ref("SafeArea/SceneShopCanvas/UnlockModelRoot/UnlockModelBtnTip")},
         {"InEarFinishedParticle", Ref("InEarFinishedParticle")},
         {"OutEarFinishedParticle", Ref("OutEarFinishedParticle")},
         {"StartUi", Ref("StartPanel/StartUi")},
         {"VipPanelAnim", Ref("StartPanel/VipPanel")},
         {"VipMoneyParticles", Json::array({Ref("StartPanel/VipPanel/VipMoneyParticleL"),
                                            Ref("StartPanel/VipPanel/VipMoneyParticleR")})},
         {"VipAbandonUi", Ref("StartPanel/VipAbandonUi")},
         {"VipRewardText", Ref("StartPanel/VipPanel/Panel/Reward/VipRewardText")},
         {"BannerShieldUi", Ref("BannerShieldUi")},
         {"ModelRoot", Ref("Office/DecorationSlots")}});
    // Drawn in this order, the last on top. The game's touch surface lies on a canvas below this
    // one (the game manager's part), so touches that reach no control go to the game.
    root.Child(ParticleNode("InEarFinishedParticle", At({0.5f, 0.5f}, {0, 0}, {10, 10}), 40, false));
    root.Child(ParticleNode("OutEarFinishedParticle", At({0.5f, 0.5f}, {0, 0}, {10, 10}), 40, false));
    root.Child(ToolBar());
    root.Child(StartPanel());
    root.Child(DecorationPanel());
    // The controls at the top and the sides, inside the safe area.
    Node safe = Ui("SafeArea", Stretch());
    FitSafeArea(safe);
    safe.Child(DayBar());
    safe.Child(SettingPanel());
    safe.Child(ToolShop());
    safe.Child(SceneShop());
    safe.Child(GameCenter());
    safe.ChildJson(CoinBar());
    root.Child(safe);
    // This node and the ones after it sit directly on the root, so they get no safe-area fitting
    // and are drawn over all the panels. The banner shield goes last to cover whatever is at the
    // bottom.
    root.Child(SkipLevel());
    root.Child(HandHint());
    root.Child(DebugButton());
    root.Child(BannerShield());
    return root.ToJson();
}

// Takes the root by value and moves it on, so the large tree isn't copied again on its way into
// the scene.
void AddToGameScene(ContentOut& out, Json hudRoot) {
    // The HUD's root takes the place of the scene's own "Canvas"; every other root stays where it is.
    std::vector<Json> roots;
    roots.push_back(std::move(hudRoot));
    out.PutSceneRoots(kGameScene, "GameScene", std::move(roots), true);
}

}  // namespace

// The entry point for the HUD: the templates and controllers are written as files of their own,
// and the canvas goes into the game scene. The canvas refers to the controllers by path, such as
// "UI/Hud/VipPanel", which must match the file names written by WriteHudItems.
void BuildHud(ContentOut& out) {
    hud::WriteHudItems(out);
    AddToGameScene(out, HudRoot());
}

}  // namespace content
