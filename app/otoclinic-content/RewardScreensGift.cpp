// The gift popup ("GameRvGiftPopup") and the tool-unlock popup ("GameUnlockToolPopup"): a white
// panel over the dimmed scene with its title ribbon, a show area (a turning glow of rays behind
// the gift box, or behind the combination in 3D or by its icon), a line of text, the button and,
// under the panel, the delayed "No, thanks".
//
// Gift buttons: "GiftRvBtn" (video, key "GiftBox"), "GiftCloseBtn" (delayed close),
// "GiftContinueBtn" (after the box opened). Tool-unlock buttons: "UnlockToolContinueBtn" (take),
// "UnlockToolRvBtn" (video, key "UnlockTool"), "UnlockToolCloseBtn" (delayed decline).
#include <string>

#include "RewardScreens.h"

namespace content::rewards {

namespace {

using namespace hud;

// Over the tool cabinet, which opens it from its skin strip.
constexpr int kUnlockSorting = 92;
// Two below kUnlockSorting, so the tool-unlock popup draws over the gift popup if both are open.
constexpr int kGiftSorting = 90;

// The panel is 660 by 900 and its centre sits 30 above the screen's, so it covers y -420 to 480.
// The centred positions of its children count from the panel's own centre, where the bottom edge
// is -450.
Node Panel() {
    Node panel = Picture("Panel", At({0.5f, 0.5f}, {0, 30}, {660, 900}), "UI/panel_white", kWhite, true);
    return panel;
}

// Hangs on the panel's top edge. The names "Title" and "Text" are part of a path: the tool-unlock
// popup reaches the label through "Title/Text".
Node TitleRibbon(const std::string& key) {
    Node title = Picture("Title", At({0.5f, 1}, {0, 36}, {580, 124}), "UI/title_band", kWhite, true);
    title.Child(Label("Text", Stretch(40, 16, 40, 12), key, 50, kWhite));
    return title;
}

// The surface for the 3D view. It starts inactive and without a texture, so nothing shows here
// until the popup turns it on through its ModelImage reference.
Node ModelView() {
    Node model = Ui("ModelImage", At({0.5f, 0.5f}, {0, 0}, {520, 520}));
    model.Add({{"type", "RawImage"}, {"color", kWhite}, {"raycastTarget", false}});
    model.active = false;
    return model;
}

// A button inside a group that the screen scales in (opaque, untouchable until it is in).
Node ScaledButton(const std::string& group, const std::string& name, const Rect& r, const std::string& key,
                  const std::string& argument) {
    Node g = Ui(group, r);
    g.Add({{"type", "CanvasGroup"}, {"alpha", 1}, {"interactable", false}, {"blocksRaycasts", false}});
    // Only x and y are zero. The group stays opaque, so it is this scale that hides the button,
    // and the group flags that keep it from catching taps meant for whatever lies in the same
    // place.
    g.Scale({0, 0, 1});
    Node button = WideButton(name, Stretch(), "UI/btn_green", key, 46);
    ReportToScreen(button, argument);
    g.Child(button);
    return g;
}

// The delayed decline element under the panel.
Node Decline(const std::string& name, const std::string& argument) {
    // Both popups refer to this group as "Body/ContinueUi", so its name is fixed here and only the
    // button inside is named by the caller.
    Node later = Ui("ContinueUi", At({0.5f, 0.5f}, {0, -500}, {320, 76}));
    AddHiddenGroup(later);
    Node button = Ui(name, Stretch());
    button.Add(ImageJson("UI/tip_bg", "#141A3690", true, true));
    button.Add(ButtonJson(name));
    ReportToScreen(button, argument);
    button.Child(Label("Text", Stretch(16, 6, 16, 6), "txt_no_thanks", 34, kWhite));
    later.Child(button);
    return later;
}

// Writes the gift template. The box and the opened reward share the same places, so each pair of
// overlapping nodes needs one side hidden at the start.
void BuildGift(ContentOut& out) {
    const std::string p = "Body/Panel/";
    Node root = PopupRoot("GameRvGiftPopup", kGiftSorting);
    // Each Ref is a path from the popup's root, spelled out before the nodes exist. Renaming or
    // moving a node below means changing its path here too.
    root.Add({{"type", "GameRvGiftPopup"},
              {"popupKey", "GameRvGiftPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"RvBtn", Ref(p + "GiftRvBtn")},
              {"ContinueUi", Ref("Body/ContinueUi")},
              {"ContinueUi2", Ref(p + "ContinueUi2")},
              {"IconImage", Ref(p + "Show/IconImage")},
              {"ImageLight", Ref(p + "Show/ImageLight")},
              {"ModelImage", Ref(p + "Show/ModelImage")},
              {"RewardNameText", Ref(p + "RewardName")},
              {"OfferUi", Ref(p + "Offer")},
              {"ModelGlow", Ref(p + "Show/ModelGlow")},
              {"ModelEulr", Json::array({-75, 0, 0})}});
    root.Child(DimBackground());

    // Body holds the panel and the decline element, but not the dimmed background. The popup can
    // therefore scale its content through scaleParent while the dimming keeps its size.
    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Panel();
    panel.Child(TitleRibbon("txt_gift_title"));
    Node show = Ui("Show", At({0.5f, 0.5f}, {0, 90}, {560, 560}));
    // Negative insets let the rays reach 30 units past the show area on each side: 560 + 60 = 620,
    // still inside the 660 wide panel. Being the first child, they are drawn behind the box.
    show.Child(Rays("ImageLight", Stretch(-30, -30, -30, -30), 24, "#FFD86B"));
    show.Child(Picture("IconImage", At({0.5f, 0.5f}, {0, 0}, {320, 320}), kGiftBox));
    // A second set of rays in the same place as ImageLight, with its own reference, so the model's
    // look can be switched apart from the box's.
    Node glow = Rays("ModelGlow", Stretch(-30, -30, -30, -30), 24, "#FFD86B");
    glow.active = false;
    show.Child(glow);
    show.Child(ModelView());
    show.Child(Picture("Sparkle1", At({0.5f, 0.5f}, {170, 150}, {64, 64}), kSparkle));
    show.Child(Picture("Sparkle2", At({0.5f, 0.5f}, {-185, -120}, {48, 48}), kSparkle));
    panel.Child(show);
    panel.Child(Label("Offer", At({0.5f, 0.5f}, {0, -226}, {560, 90}), "txt_gift_desc", 30, kBlueInk));
    // Overlaps the offer text: this label covers y -278 to -198 and the offer -271 to -181. It
    // therefore starts inactive, and the two should not be shown together.
    Node name = Label("RewardName", At({0.5f, 0.5f}, {0, -238}, {580, 80}), "", 46, kBlueInk);
    name.active = false;
    panel.Child(name);
    // Has the same centre as ContinueUi2, added next. That group is drawn later but starts at zero
    // scale and lets taps through, so this button can be pressed first.
    Node rv = VideoButton("GiftRvBtn", At({0.5f, 0.5f}, {0, -344}, {440, 130}), "txt_open",
                          {"GiftBox", "Gift", "Reward", p + "GiftRvBtn"});
    ReportToScreen(rv, "RvBtn");
    panel.Child(rv);
    panel.Child(ScaledButton("ContinueUi2", "GiftContinueBtn", At({0.5f, 0.5f}, {0, -344}, {400, 126}),
                             "txt_continue", "ContinueBtn"));
    body.Child(panel);
    // Added to Body, not to the panel, which is what makes the path "Body/ContinueUi" right.
    body.Child(Decline("GiftCloseBtn", "CloseBtn"));
    root.Child(body);
    out.WriteJson("GameRvGiftPopup.prefab.json", root.ToJson());
}

// Writes the tool-unlock template from the same parts. Here the title and the tool's name are
// referenced as well, so the popup can change both texts.
void BuildUnlockTool(ContentOut& out) {
    const std::string p = "Body/Panel/";
    Node root = PopupRoot("GameUnlockToolPopup", kUnlockSorting);
    root.Add({{"type", "GameUnlockToolPopup"},
              {"popupKey", "GameUnlockToolPopup"},
              {"bgCanvas", Ref("Bg")},
              {"scaleParent", Ref("Body")},
              {"IconImage", Ref(p + "Show/IconRoot/IconImage")},
              {"ModelImage", Ref(p + "Show/IconRoot/ModelImage")},
              {"ContinueUi", Ref("Body/ContinueUi")},
              {"ContinueUi2", Ref(p + "ContinueUi2")},
              {"UnlockToolText", Ref(p + "ToolName")},
              {"TitleText", Ref(p + "Title/Text")},
              {"RvBtn", Ref(p + "UnlockToolRvBtn")},
              {"Use3DTexture", true},
              {"SkinIndex", 0},
              {"ModelEulr", Json::array({-75, 0, 0})}});
    root.Child(DimBackground());

    Node body = Ui("Body", Stretch());
    body.Add({{"type", "CanvasGroup"}});
    Node panel = Panel();
    panel.Child(TitleRibbon("txt_new_tool"));
    Node show = Ui("Show", At({0.5f, 0.5f}, {0, 90}, {560, 560}));
    show.Child(Rays("Glow", Stretch(-30, -30, -30, -30), 20, "#FFD86B"));
    // Keeps the flat icon and the 3D view under one node. Their references run through
    // "Show/IconRoot", while the rays and sparkles stay outside it.
    Node icon = Ui("IconRoot", Stretch());
    Node big = Picture("IconImage", At({0.5f, 0.5f}, {0, 0}, {192, 192}), kNoIcon);
    big.Scale({1.9f, 1.9f, 1});
    icon.Child(big);
    icon.Child(ModelView());
    show.Child(icon);
    show.Child(Picture("Sparkle1", At({0.5f, 0.5f}, {175, 160}, {64, 64}), kSparkle));
    show.Child(Picture("Sparkle2", At({0.5f, 0.5f}, {-190, -110}, {48, 48}), kSparkle));
    panel.Child(show);
    panel.Child(Label("ToolName", At({0.5f, 0.5f}, {0, -238}, {580, 80}), "", 50, kBlueInk));
    Node rv = VideoButton("UnlockToolRvBtn", At({0.5f, 0.5f}, {0, -344}, {460, 130}), "txt_watch_video",
                          {"UnlockTool", "UnlockTool", "Reward", p + "UnlockToolRvBtn"});
    // Shares its centre with the take button below, so it starts inactive. In the gift popup the
    // video button is the one visible from the start.
    rv.active = false;
    panel.Child(rv);
    panel.Child(ScaledButton("ContinueUi2", "UnlockToolContinueBtn", At({0.5f, 0.5f}, {0, -344}, {400, 126}),
                             "txt_take_it", "ContinueBtn"));
    body.Child(panel);
    body.Child(Decline("UnlockToolCloseBtn", "CloseBtn"));
    root.Child(body);
    out.WriteJson("GameUnlockToolPopup.prefab.json", root.ToJson());
}

}  // namespace

void BuildGiftAndUnlock(ContentOut& out) {
    BuildGift(out);
    BuildUnlockTool(out);
}

}  // namespace content::rewards
