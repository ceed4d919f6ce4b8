// The two level-end screens' templates.
//
// "GameFinshedPopup" covers the screen: its background shows the 3D stage's picture
// (Body/StageImage), and over it, top to bottom, the coin count (which rises above the title
// once counted), the title, the progress bar and the buttons: the rewarded video for triple
// coins or the plain continue button, and under them the delayed "No, thanks".
//
// "GameEndPopup" is a white panel over the dimmed scene: the title, the before and after
// pictures side by side, the likes and the coins, the progress bar and the buttons.
//
// Buttons that close report to the screen's ClickChildBtn: "CompleteBtn" (and "ContinueBtn",
// "CompleteBtn2", which the screens take as continue buttons too); the video button is a
// NuvAdsBtnRv whose outcome the screen hears.
#include <string>

#include "FinishedScreen.h"
#include "HudWidgets.h"

namespace content::finished {

namespace {

using namespace hud;

constexpr const char* kBlueText = "#2F4A86";
constexpr const char* kCoinText = "#7A4E0C";

Json Ref(const std::string& path) {
    return {{"ref", path}};
}

// The common button also calls the screen's ClickChildBtn, with `argument` in place of its name
// when given.
void ReportToScreen(Node& n, const std::string& argument = "") {
    for (Json& c : n.components) {
        if (c.value("type", "") != "NuvCommButtonView" && c.value("type", "") != "NuvAdsBtnRv") continue;
        Json action = {{"target", Ref(".")}, {"method", "ClickChildBtn"}};
        if (!argument.empty()) action["argument"] = argument;
        c["handleEvent"] = true;
        c["targetEvent"] = Json::array({action});
    }
}

// Moves a wide button's caption right to make room for an icon on its left.
void CaptionAfterIcon(Node& n, float left) {
    for (Json& child : n.children) {
        if (child.value("name", "") != "Text") continue;
        for (Json& c : child["components"]) {
            if (c.value("type", "") == "RectTransform") c = RectJson(Stretch(left, 18, 24, 8));
        }
    }
}

void AddPopupCanvas(Node& root) {
    root.Add({{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", 90}});
    root.Add({{"type", "CanvasScaler"},
              {"uiScaleMode", "ScaleWithScreenSize"},
              {"referenceResolution", Json::array({768, 1366})},
              {"matchWidthOrHeight", 0}});
    root.Add({{"type", "GraphicRaycaster"}});
}

Node TripleButton(const Rect& r, const std::string& path) {
    Node rv = RvWideButton("RvBtn", r, "UI/btn_green", "txt_get_x3", 46,
                           {"LevelFinishedTriple", "LevelEnd", "Reward", path});
    rv.Child(Picture("VideoIcon", At({0, 0.5f}, {74, 6}, {76, 52}), kIconVideo));
    CaptionAfterIcon(rv, 110);
    return rv;
}

Node ContinueButton(const std::string& name, const Rect& r) {
    Node n = WideButton(name, r, "UI/btn_blue", "txt_continue", 42, name);
    ReportToScreen(n);
    return n;
}

// The delayed decline element: hidden and untouchable until the screen fades it in.
Node DeclineElement(const Rect& r, const std::string& textColor, const std::string& back) {
    Node group = Ui("ContinueCanvas", r);
    group.Add({{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}});
    Node button = Ui("ContinueBtn", Stretch());
    button.Add(ImageJson("UI/tip_bg", back, true, true));
    button.Add(ButtonJson("ContinueBtn"));
    ReportToScreen(button, "CompleteBtn");
    button.Child(Label("Text", Stretch(16, 6, 16, 6), "txt_no_thanks", 34, textColor));
    group.Child(button);
    return group;
}

// The bar towards the next tool or skin: what it works towards above it, the icon in its ring on
// the left, the fill and its percentage.
Node ProgressBar(const std::string& textColor) {
    Node bar = Ui("ProgressBar", Stretch());
    bar.Child(Label("BarTitle", At({0.5f, 0.5f}, {60, 38}, {460, 54}), "txt_next_tool", 40, textColor));
    Node unlock =
        Label("UnlockToolText", At({0.5f, 0.5f}, {60, 40}, {460, 50}), "txt_new_tool", 34, textColor);
    unlock.active = false;
    bar.Child(unlock);
    bar.Child(Picture("BarBack", At({0.5f, 0.5f}, {60, -22}, {480, 62}), kBarBack, kWhite, true));
    Node fill = Ui("ProgressImage", At({0.5f, 0.5f}, {60, -22}, {464, 46}));
    fill.Add({{"type", "Image"},
              {"sprite", kBarFill},
              {"color", kWhite},
              {"imageType", "Filled"},
              {"fillMethod", "Horizontal"},
              {"fillOrigin", 0},
              {"fillAmount", 0},
              {"raycastTarget", false}});
    bar.Child(fill);
    Node percent = Ui("ProgressText", At({0.5f, 0.5f}, {60, -20}, {440, 50}));
    percent.Add(TextJson("0%", 32, kWhite));
    bar.Child(percent);
    Node ring = Picture("IconRing", At({0.5f, 0.5f}, {-240, -4}, {140, 140}), kIconRing);
    ring.Child(Picture("ToolIconImage", At({0.5f, 0.5f}, {0, 0}, {96, 96}), kIconTool));
    bar.Child(ring);
    return bar;
}

void BuildFinishedPopup(ContentOut& out) {
    Node root = Ui("GameFinshedPopup", Stretch());
    AddPopupCanvas(root);
    root.Add({{"type", "GameFinshedPopup"},
              {"popupKey", "GameFinshedPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"useScale", false},
              {"StageImage", Ref("Body/StageImage")},
              {"gameTitle", Ref("Body/Title")},
              {"GoldText", Ref("Body/GoldText")},
              {"GoldIconTrans", Ref("Body/GoldText/Coin")},
              {"ImageBar", Ref("Body/ImageBar")},
              {"BarTitle", Ref("Body/ImageBar/ProgressBar/BarTitle")},
              {"UnlockToolText", Ref("Body/ImageBar/ProgressBar/UnlockToolText")},
              {"ProgressImage", Ref("Body/ImageBar/ProgressBar/ProgressImage")},
              {"ProgressText", Ref("Body/ImageBar/ProgressBar/ProgressText")},
              {"ToolIconImage", Ref("Body/ImageBar/ProgressBar/IconRing/ToolIconImage")},
              {"CompleteParentBtn", Ref("Body/CompleteParentBtn")},
              {"CompleteBtn", Ref("Body/CompleteParentBtn/CompleteBtn")},
              {"RvBtn", Ref("Body/CompleteParentBtn/RvBtn")},
              {"ContinueCanvas", Ref("Body/ContinueCanvas")}});

    // Keeps touches off the scene below while the screen comes in.
    Node bg = Ui("Bg", Stretch());
    bg.Add(ImageJson("", "#1B214040", false, true));
    bg.Add({{"type", "CanvasGroup"}});
    root.Child(bg);

    // The body fades in and out whole, the stage's picture with it.
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node stage = Ui("StageImage", Stretch());
    stage.Add({{"type", "RawImage"}, {"color", "#4D94EB"}, {"raycastTarget", true}});
    body.Child(stage);
    Node gold = Ui("GoldText", At({0.5f, 0.5f}, {46, 312}, {300, 120}));
    gold.Add(TextJson("", 92, kCoinText, "MiddleLeft"));
    gold.Child(Picture("Coin", At({0, 0.5f}, {-62, 2}, {104, 104}), "UI/coin"));
    body.Child(gold);
    Node title = Picture("Title", At({0.5f, 0.5f}, {0, 392}, {600, 118}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(34, 14, 34, 10), "txt_level_complete", 50, kWhite));
    body.Child(title);

    Node imageBar = Ui("ImageBar", At({0.5f, 0.5f}, {0, -268}, {640, 150}));
    imageBar.Add({{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}});
    imageBar.Child(ProgressBar(kWhite));
    body.Child(imageBar);

    Node buttons = Ui("CompleteParentBtn", At({0.5f, 0}, {0, 262}, {460, 130}));
    buttons.Scale({0, 0, 1});
    buttons.Child(TripleButton(At({0.5f, 0.5f}, {0, 0}, {460, 128}), "Body/CompleteParentBtn/RvBtn"));
    buttons.Child(ContinueButton("CompleteBtn", At({0.5f, 0.5f}, {0, 0}, {400, 116})));
    body.Child(buttons);
    body.Child(DeclineElement(At({0.5f, 0}, {0, 140}, {300, 72}), kWhite, "#1B214070"));
    root.Child(body);
    out.WriteJson("GameFinshedPopup.prefab.json", root.ToJson());
}

Node PictureFrame(const std::string& name, float x, const std::string& key) {
    Node frame =
        Picture(name + "Frame", At({0.5f, 0.5f}, {x, 0}, {292, 336}), "UI/panel_inner", kWhite, true);
    Node image = Ui(name + "Image", At({0.5f, 1}, {0, -142}, {262, 262}));
    image.Add({{"type", "RawImage"}, {"color", kWhite}, {"raycastTarget", false}});
    frame.Child(image);
    frame.Child(Label("Caption", At({0.5f, 0}, {0, 32}, {262, 46}), key, 34, kBlueText));
    return frame;
}

Node Counter(const std::string& name, float x, const std::string& icon, const oto::Vector2& iconSize,
             const std::string& color, const std::string& caption) {
    Node group = Ui(name + "Group", At({0.5f, 0.5f}, {x, 0}, {290, 110}));
    group.Child(Picture(name == "Gold" ? "Coin" : "Icon", At({0, 0.5f}, {52, -6}, iconSize), icon));
    Node value = Ui(name + "Text", Stretch(104, 0, 8, 36));
    value.Add(TextJson("0", 50, color, "MiddleLeft"));
    group.Child(value);
    if (!caption.empty())
        group.Child(Label("Caption", At({0.5f, 1}, {40, -16}, {200, 34}), caption, 26, "#8A93A6"));
    return group;
}

void BuildEndPopup(ContentOut& out) {
    Node root = Ui("GameEndPopup", Stretch());
    AddPopupCanvas(root);
    root.Add({{"type", "GameEndPopup"},
              {"popupKey", "GameEndPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"BeforeImage", Ref("Body/Pictures/BeforeFrame/BeforeImage")},
              {"AfterImage", Ref("Body/Pictures/AfterFrame/AfterImage")},
              {"LikeText", Ref("Body/Stats/LikeGroup/LikeText")},
              {"GoldText", Ref("Body/Stats/GoldGroup/GoldText")},
              {"GoldIconTrans", Ref("Body/Stats/GoldGroup/Coin")},
              {"BarTitle", Ref("Body/Bar/ProgressBar/BarTitle")},
              {"UnlockToolText", Ref("Body/Bar/ProgressBar/UnlockToolText")},
              {"ProgressImage", Ref("Body/Bar/ProgressBar/ProgressImage")},
              {"ProgressText", Ref("Body/Bar/ProgressBar/ProgressText")},
              {"ToolIconImage", Ref("Body/Bar/ProgressBar/IconRing/ToolIconImage")},
              {"RvBtn", Ref("Body/RvBtn")},
              {"CompleteBtn", Ref("Body/CompleteBtn")},
              {"CompleteBtn2", Ref("Body/CompleteBtn2")},
              {"ContinueCanvas", Ref("Body/ContinueCanvas")}});
    Node bg = Ui("Bg", Stretch());
    bg.Add(ImageJson("", "#1B2140C8", false, true));
    bg.Add({{"type", "CanvasGroup"}});
    root.Child(bg);

    Node body = Ui("Body", At({0.5f, 0.5f}, {0, 10}, {680, 1120}));
    body.Add({{"type", "CanvasGroup"}});
    body.Child(Picture("Panel", Stretch(), "UI/panel_white", kWhite, true));
    Node title = Picture("Title", At({0.5f, 1}, {0, -6}, {540, 112}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(30, 12, 30, 10), "txt_level_complete", 46, kWhite));
    body.Child(title);

    Node pictures = Ui("Pictures", At({0.5f, 1}, {0, -330}, {620, 340}));
    pictures.Child(PictureFrame("Before", -155, "txt_before"));
    pictures.Child(PictureFrame("After", 155, "txt_after"));
    body.Child(pictures);

    Node stats = Ui("Stats", At({0.5f, 1}, {0, -572}, {620, 110}));
    stats.Child(Counter("Like", -155, kIconHeart, {72, 66}, "#F0365C", "txt_likes"));
    stats.Child(Counter("Gold", 155, "UI/coin", {80, 80}, "#E08A00", ""));
    body.Child(stats);

    Node bar = Ui("Bar", At({0.5f, 1}, {0, -722}, {640, 150}));
    bar.Child(ProgressBar(kBlueText));
    body.Child(bar);

    body.Child(TripleButton(At({0.5f, 0}, {0, 232}, {460, 128}), "Body/RvBtn"));
    Node complete = ContinueButton("CompleteBtn", At({0.5f, 0}, {0, 96}, {380, 110}));
    complete.Scale({0, 0, 1});
    body.Child(complete);
    Node complete2 = ContinueButton("CompleteBtn2", At({0.5f, 0}, {0, 96}, {380, 110}));
    complete2.Scale({0, 0, 1});
    body.Child(complete2);
    body.Child(DeclineElement(At({0.5f, 0}, {0, -56}, {300, 72}), kWhite, "#1B214070"));
    root.Child(body);
    out.WriteJson("GameEndPopup.prefab.json", root.ToJson());
}

}  // namespace

void BuildPopups(ContentOut& out) {
    BuildFinishedPopup(out);
    BuildEndPopup(out);
}

}  // namespace content::finished
