// The level list ("GameStartPopup", and the same template as "_Popup/GameStartPopup" for the
// debug button): a white panel with a scrolling grid of level tiles ("GameStartPopItem", made by
// the popup, one per level) and, under it, the testers' strip: unlock every skin, add coins, and
// the three test-vibration fields with their "Set" button.
//
// The first-run tutorial ("GameFtuePopup", a root of the game scene): no dimming and no touch
// targets, only the hint marker (a pulsing ring, a tapping hand and "Tap here!") that the
// tutorial moves between its three places.
#include <string>

#include "ContentParts.h"
#include "RewardScreens.h"
#include "SettingsScreens.h"

namespace content::menus {

namespace {

using namespace hud;
using rewards::Ref;

constexpr int kLevelListSorting = 84;
constexpr int kTutorialSorting = 40;
constexpr const char* kInk = "#2F4A86";

// The one name goes to both the node and its ButtonJson, so renaming a button here also changes
// the name its button component carries.
Node TestButton(const std::string& name, const Rect& r, const std::string& text) {
    Node n = Ui(name, r);
    n.Add(ImageJson("UI/btn_yellow", kWhite, true, true));
    n.Add(ButtonJson(name));
    rewards::ReportToScreen(n);
    n.Child(PlainLabel("Text", Stretch(10, 14, 10, 6), text, 26, kNavy));
    return n;
}

// `path` must be this node's full path from the prefab root, since the input finds its text by
// path: the intensity field refers to "Body/Panel/TestStrip/VibrationIntenText/Text". Its last
// part must therefore equal `name`.
Node Field(const std::string& name, float x, const std::string& caption, const std::string& path) {
    Node n = Ui(name, At({0.5f, 0.5f}, {x, -70}, {150, 64}));
    n.Add(ImageJson(kField, kWhite, true, true));
    n.Add({{"type", "InputField"},
           {"textComponent", Ref(path + "/Text")},
           {"contentType", 3},
           {"characterLimit", 8}});
    n.Child(PlainLabel("Text", Stretch(8, 4, 8, 4), "", 28, kNavy));
    Node label = PlainLabel("Caption", At({0.5f, 1}, {0, 20}, {170, 32}), caption, 22, "#7C86A2");
    n.Child(label);
    return n;
}

// `p` is the panel's path with its closing slash; the fields' references are built on it. The
// field centres lie 160 apart, which leaves 10 units between fields 150 wide.
Node TestStrip(const std::string& p) {
    Node strip = Picture("TestStrip", At({0.5f, 0}, {0, 166}, {580, 270}), "UI/panel_inner", "#F1F4FB", true);
    strip.Child(PlainLabel("Title", At({0.5f, 1}, {0, -24}, {560, 36}), "Test", 26, "#7C86A2"));
    strip.Child(TestButton("DebugUnlockAll", At({0.5f, 1}, {-140, -80}, {260, 72}), "Unlock all skins"));
    strip.Child(TestButton("AddCoinBtn", At({0.5f, 1}, {140, -80}, {260, 72}), "+100 coins"));
    const std::string s = p + "TestStrip/";
    strip.Child(Field("VibrationIntenText", -205, "Intensity", s + "VibrationIntenText"));
    strip.Child(Field("VibrationSharpText", -45, "Sharpness", s + "VibrationSharpText"));
    strip.Child(Field("VibrationDuratText", 115, "Duration", s + "VibrationDuratText"));
    strip.Child(TestButton("SetVibrationBtn", At({0.5f, 0.5f}, {232, -70}, {96, 64}), "Set"));
    return strip;
}

// The references are plain path strings that must match the node names built further down;
// renaming or moving a node means changing its path here as well.
Json LevelList() {
    const std::string p = "Body/Panel/";
    Node root = rewards::PopupRoot("GameStartPopup", kLevelListSorting);
    root.Add({{"type", "GameStartPopup"},
              {"popupKey", "GameStartPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"GridParent", Ref(p + "GridScroll/Viewport/Content")},
              {"GridScroll", Ref(p + "GridScroll")},
              {"VibrationIntenText", Ref(p + "TestStrip/VibrationIntenText")},
              {"VibrationSharpText", Ref(p + "TestStrip/VibrationSharpText")},
              {"VibrationDuratText", Ref(p + "TestStrip/VibrationDuratText")}});
    root.Child(rewards::DimBackground());
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Picture("Panel", At({0.5f, 0.5f}, {0, 0}, {660, 1080}), "UI/panel_white", kWhite, true);
    Node title = Picture("Title", At({0.5f, 1}, {0, 36}, {540, 124}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(40, 16, 40, 12), "txt_choose_level", 50, kWhite));
    panel.Child(title);
    Node close = Ui("CloseBtn", At({1, 1}, {-26, -26}, {92, 92}));
    close.Add(ImageJson("UI/btn_close", kWhite, false, true));
    close.Add(ButtonJson("BaseClosePop"));
    panel.Child(close);

    // The pivot is on the top edge, so the grid hangs from 92 down to 752 units below the panel's
    // top. The panel is 1080 tall and the test strip's top is 301 above its bottom, which leaves
    // 27 units between the two.
    Node scroll = Picture("GridScroll", At({0.5f, 1}, {0, -92}, {600, 660}, {0.5f, 1}), "UI/panel_inner",
                          "#EEF3FF", true);
    scroll.Add({{"type", "ScrollRect"},
                {"content", Ref(p + "GridScroll/Viewport/Content")},
                {"viewport", Ref(p + "GridScroll/Viewport")},
                {"horizontal", false},
                {"vertical", true},
                {"movementType", "Elastic"}});
    Node viewport = Ui("Viewport", Stretch(8, 8, 8, 8));
    // The image is fully transparent and draws nothing; the RectMask2D does the clipping of tiles
    // that scroll out.
    viewport.Add(ImageJson("", "#FFFFFF00", false, true));
    viewport.Add({{"type", "RectMask2D"}});
    // Anchored across the viewport's top edge with no height of its own. Four columns need 4 * 128
    // + 3 * 14 + 24 = 578 units of the viewport's 584, so a wider cell, gap or padding soon
    // overflows the sides.
    Node content = Ui("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    content.Add({{"type", "GridLayoutGroup"},
                 {"cellSize", Json::array({128, 80})},
                 {"spacing", Json::array({14, 14})},
                 {"padding", {{"left", 12}, {"right", 12}, {"top", 16}, {"bottom", 16}}},
                 {"childAlignment", "UpperCenter"},
                 {"constraint", "FixedColumnCount"},
                 {"constraintCount", 4}});
    // Gives the content the height of its rows, without which it would stay at zero and the
    // ScrollRect would have nothing to scroll. Six rows take 6 * 80 + 5 * 14 + 32 = 582 of the
    // viewport's 644 units; a seventh makes 676, so scrolling starts with the 25th level.
    content.Add({{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}});
    viewport.Child(content);
    scroll.Child(viewport);
    panel.Child(scroll);
    panel.Child(TestStrip(p));
    body.Child(panel);
    root.Child(body);
    return root.ToJson();
}

// The size repeats the grid's cellSize. The GridLayoutGroup imposes its own cell size on its
// children, so a new tile size has to be set in LevelList too.
Json LevelItem() {
    Node item = Ui("GameStartPopItem", At({0.5f, 0.5f}, {0, 0}, {128, 80}));
    item.Add(ImageJson(kLevelTile, kWhite, true, true));
    item.Add({{"type", "GameStartPopItem"}, {"buttonName", "GameStartPopItem"}});
    item.Child(PlainLabel("Text", Stretch(4, 12, 4, 4), "", 26, kWhite));
    return item.ToJson();
}

// One looping state: the scale dips from 1 to 0.86 at 0.3 s, is back at 0.5 s and rests until 1 s.
// The first and last keys are equal, so the loop has no jump, and the last key's time matches the
// clip length. The empty path means the node that carries the Animator.
Json HandController() {
    auto key = [](float t, float s) { return Json::array({t, s, s, 1}); };
    const Json tap = {{"path", ""},
                      {"property", "localScale"},
                      {"keys", Json::array({key(0, 1), key(0.3f, 0.86f), key(0.5f, 1), key(1.0f, 1)})}};
    return {
        {"layers",
         Json::array(
             {{{"name", "Base Layer"},
               {"defaultState", "tap"},
               {"states",
                Json::array(
                    {{{"name", "tap"},
                      {"clip", {{"length", 1.0}, {"loop", true}, {"curves", Json::array({tap})}}}}})}}})}};
}

Json Tutorial() {
    Node root = rewards::PopupRoot("GameFtuePopup", kTutorialSorting);
    // Touches pass through to the game: nothing here is a touch target.
    for (Json& c : root.components) {
        // Swaps the raycaster that PopupRoot supplies for a group that lets touches through. The
        // entry is replaced in place, so the component list keeps its length and order during the
        // loop.
        if (c.value("type", "") == "GraphicRaycaster")
            c = {{"type", "CanvasGroup"}, {"blocksRaycasts", false}};
    }
    // This root lives in a scene and not in a prefab, so its paths begin with the root's own name.
    // That also lets it refer to the operation control under another root.
    root.Add({{"type", "GameFtuePopup"},
              {"popupKey", "GameFtuePopup"},
              {"scaleParent", Ref("GameFtuePopup/Body")},
              {"useScale", false},
              {"OpeCtrl", Ref("GameTouchCanvas/OperationControl")},
              {"TipBtnTrans", Ref("GameFtuePopup/Body/Tip")}});
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}, {"blocksRaycasts", false}});
    // An inactive parent for the ring, hand and bubble: the marker starts hidden, and moving or
    // activating this one node affects all three.
    Node tip = Ui("Tip", At({0.5f, 0.5f}, {-170, -110}, {10, 10}));
    tip.active = false;
    tip.Child(Picture("Ring", At({0.5f, 0.5f}, {0, 0}, {150, 150}), "UI/Hud/tip_ring"));
    // The pivot near the image's top is the point that stays still while the tap animation scales
    // the hand.
    Node hand = Picture("Hand", At({0.5f, 0.5f}, {26, -20}, {110, 140}, {0.3f, 0.95f}), "UI/Hud/hand");
    hand.Add({{"type", "Animator"}, {"controller", "UI/Settings/FtueHand"}});
    tip.Child(hand);
    Node bubble = Picture("Bubble", At({0.5f, 0.5f}, {0, 132}, {230, 70}), "UI/tip_bg", "#3A3F5CF2", true);
    bubble.Child(Label("Text", Stretch(10, 6, 10, 6), "txt_ftue_tap", 32, kWhite));
    tip.Child(bubble);
    body.Child(tip);
    root.Child(body);
    return root.ToJson();
}

}  // namespace

void BuildLevelList(ContentOut& out) {
    const Json list = LevelList();
    out.WriteJson("GameStartPopup.prefab.json", list);
    out.WriteJson("_Popup/GameStartPopup.prefab.json", list);
    out.WriteJson("GameStartPopItem.prefab.json", LevelItem());
}

// The controller's file name without ".controller.json" must stay equal to the path the hand's
// Animator names in Tutorial.
void BuildTutorial(ContentOut& out) {
    out.WriteJson("UI/Settings/FtueHand.controller.json", HandController());
    std::vector<Json> roots;
    roots.push_back(Tutorial());
    out.PutSceneRoots(kGameScene, "GameScene", std::move(roots), false);
}

}  // namespace content::menus
