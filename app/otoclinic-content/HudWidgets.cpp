/*
 * Builds the Json descriptions of UI parts that the HUD's scene and templates are put together
 * from. At and Stretch compute a Rect, and Ui turns it into a named node to which the other
 * helpers add images, texts and buttons. Larger widgets are made from smaller ones: a video button
 * is a wide button with its button component rewritten. Nodes are returned by value and nothing is
 * shared between calls. Callers rely on component order: the RectTransform is at index 0, and the
 * Image of a Picture at index 1.
 */
#include "HudWidgets.h"

namespace content::hud {

namespace {

Json V2(Vector2 v) {
    return Json::array({Num(v.x), Num(v.y)});
}

}  // namespace

// Both anchors are one point, so size is the real size and position runs from that point to the
// pivot.
Rect At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

// Turns edge insets into a centre offset and a size delta. Stretch(14, 12, 14, 4) gives position
// (0, 4) and size (-28, -16): the size is relative to the parent, hence negative.
Rect Stretch(float left, float bottom, float right, float top) {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) / 2, (bottom - top) / 2},
            {-(left + right), -(bottom + top)}};
}

Json RectJson(const Rect& r) {
    return {{"type", "RectTransform"}, {"anchorMin", V2(r.anchorMin)},       {"anchorMax", V2(r.anchorMax)},
            {"pivot", V2(r.pivot)},    {"anchoredPosition", V2(r.position)}, {"sizeDelta", V2(r.size)}};
}

Node Ui(const std::string& name, const Rect& r) {
    Node n;
    n.name = name;
    n.layer = kUiLayer;
    n.Add(RectJson(r));
    return n;
}

Json ImageJson(const std::string& sprite, const std::string& color, bool sliced, bool raycast) {
    Json j = {{"type", "Image"}};
    // An empty name leaves the key out altogether, which gives an image of plain colour.
    if (!sprite.empty()) j["sprite"] = sprite;
    j["color"] = color;
    if (sliced) j["imageType"] = "Sliced";
    j["raycastTarget"] = raycast;
    return j;
}

Json TextJson(const std::string& text, int size, const std::string& color, const std::string& alignment,
              bool bold) {
    // Best fit may shrink a long translation to half the size but no further; the half is rounded
    // down, so 27 gives 13.
    Json j = {{"type", "Text"},
              {"text", text},
              {"fontSize", size},
              {"color", color},
              {"alignment", alignment},
              {"raycastTarget", false},
              {"resizeTextForBestFit", true},
              {"resizeTextMinSize", size / 2},
              {"resizeTextMaxSize", size}};
    if (bold) j["fontStyle"] = "Bold";
    return j;
}

Json LocalizeJson(const std::string& key) {
    return {{"type", "GameUILocalizeView"}, {"key", key}};
}

Json ButtonJson(const std::string& name) {
    return {{"type", "NuvCommButtonView"}, {"buttonName", name}};
}

void AddNamedGroup(Node& n, const std::string& name, float alpha, bool touchable) {
    n.Add({{"type", "CanvasGroup"},
           {"alpha", Num(alpha)},
           {"interactable", touchable},
           {"blocksRaycasts", touchable}});
    n.Add({{"type", "NuvCanvasGroup"}, {"SelfName", name}});
}

Node Picture(const std::string& name, const Rect& r, const std::string& sprite, const std::string& color,
             bool sliced) {
    Node n = Ui(name, r);
    n.Add(ImageJson(sprite, color, sliced));
    return n;
}

Node Label(const std::string& name, const Rect& r, const std::string& key, int size, const std::string& color,
           const std::string& alignment) {
    Node n = Ui(name, r);
    n.Add(TextJson(key, size, color, alignment));
    // A key doubles as the first text shown. An empty one adds no localisation, for labels filled
    // in by the game.
    if (!key.empty()) n.Add(LocalizeJson(key));
    return n;
}

Node PlainLabel(const std::string& name, const Rect& r, const std::string& text, int size,
                const std::string& color) {
    Node n = Ui(name, r);
    n.Add(TextJson(text, size, color));
    return n;
}

Node RoundButton(const std::string& name, const Rect& r, const std::string& face, const std::string& icon,
                 float iconSize, const std::string& key) {
    Node n = Ui(name, r);
    n.Add(ImageJson(face, kWhite, false, true));
    n.Add(ButtonJson(name));
    n.Child(Picture("Icon", At({0.5f, 0.5f}, {0, 3}, {iconSize, iconSize}), icon));
    if (!key.empty()) {
        // Needs a Rect from At: 124 wide gives a caption of 184, but a stretched Rect has a zero
        // or negative width here unless its insets are negative.
        const float w = r.size.x + 60;
        Node caption = Picture("Caption", At({0.5f, 0}, {0, 2}, {w, 40}), "UI/tip_bg", "#3A3F5CD0", true);
        caption.Child(Label("Text", Stretch(8, 2, 8, 2), key, 24, kWhite));
        n.Child(caption);
    }
    return n;
}

Node WideButton(const std::string& name, const Rect& r, const std::string& face, const std::string& key,
                int textSize, const std::string& buttonName) {
    Node n = Ui(name, r);
    n.Add(ImageJson(face, kWhite, true, true));
    // The node's name serves as the button name unless another is given.
    n.Add(ButtonJson(buttonName.empty() ? name : buttonName));
    // The caption sits on the face, above the button's lip.
    n.Child(Label("Text", Stretch(24, 18, 24, 8), key, textSize, kWhite));
    return n;
}

Node RvWideButton(const std::string& name, const Rect& r, const std::string& face, const std::string& key,
                  int textSize, const RvPlacement& rv) {
    Node n = WideButton(name, r, face, key, textSize);
    // Rewrites the button component in place, so buttonName survives. The path must be the
    // button's final place in the scene, since the two references below are built from it and this
    // function can't know its parent.
    for (Json& c : n.components) {
        if (c.value("type", "") != "NuvCommButtonView") continue;
        c["type"] = "NuvAdsBtnRv";
        c["RvKey"] = rv.rvKey;
        c["AnalysisKey"] = rv.rvKey;
        c["RvPlace"] = rv.rvPlace;
        c["RvType"] = rv.rvType;
        c["EnableUi"] = {{"ref", rv.path + "/RvReady"}};
        c["DisableUi"] = {{"ref", rv.path + "/RvNotReady"}};
    }
    Node veil = Ui("RvNotReady", Stretch());
    veil.Add(ImageJson(face, "#8A90A0B0", true));
    veil.active = false;
    n.Child(veil);
    Node dot = Picture("RvReady", At({1, 1}, {-10, -10}, {30, 30}), "UI/Hud/red_dot");
    dot.active = false;
    n.Child(dot);
    return n;
}

}  // namespace content::hud
