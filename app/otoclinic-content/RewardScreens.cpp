// The reward screens' content, and what their templates share.
#include "RewardScreens.h"

#include "ContentParts.h"

namespace content {

namespace rewards {

using namespace hud;

Json Ref(const std::string& path) {
    return {{"ref", path}};
}

Node PopupRoot(const std::string& name, int sortingOrder) {
    Node root = Ui(name, Stretch());
    root.Add({{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", sortingOrder}});
    // A match of 0 scales by the width alone: the layout is 768 units wide on every screen, and
    // only its height in units varies.
    root.Add({{"type", "CanvasScaler"},
              {"uiScaleMode", "ScaleWithScreenSize"},
              {"referenceResolution", Json::array({768, 1366})},
              {"matchWidthOrHeight", 0}});
    root.Add({{"type", "GraphicRaycaster"}});
    return root;
}

Node DimBackground() {
    Node bg = Ui("Bg", Stretch());
    bg.Add(ImageJson("", "#141A36C8", false, true));
    bg.Add({{"type", "CanvasGroup"}});
    return bg;
}

// Works on the components already on the node, so call it after the button has been added; on a
// node without one it changes nothing. Children aren't searched, and an earlier targetEvent is
// replaced, not extended.
void ReportToScreen(Node& n, const std::string& argument) {
    for (Json& c : n.components) {
        const std::string type = c.value("type", "");
        if (type != "NuvCommButtonView" && type != "NuvAdsBtnRv") continue;
        Json action = {{"target", Ref(".")}, {"method", "ClickChildBtn"}};
        // Without an argument the field is left out altogether, not written as an empty string.
        if (!argument.empty()) action["argument"] = argument;
        c["handleEvent"] = true;
        c["targetEvent"] = Json::array({action});
    }
}

void AddHiddenGroup(Node& n) {
    n.Add({{"type", "CanvasGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksRaycasts", false}});
}

// Starts from the common video button and patches its caption, then adds the icon and, if
// valueName is given, the value line. Screens refer to that line by path, such as
// "DayRewardRvBtn/Value", so the name passed must match their Ref.
Node VideoButton(const std::string& name, const Rect& r, const std::string& key, const RvPlacement& rv,
                 const std::string& valueName) {
    Node n = RvWideButton(name, r, "UI/btn_green", key, 40, rv);
    const bool twoLines = !valueName.empty();
    // The caption moves right of the video mark (and up, over the value line).
    for (Json& child : n.children) {
        // Children are held as finished Json, so the caption is found by its name and edited in
        // place. Assigning RectJson replaces the whole rectangle component; the bottom margin of
        // 58 instead of 20 clears room for the value line.
        if (child.value("name", "") != "Text") continue;
        for (Json& c : child["components"]) {
            if (c.value("type", "") == "RectTransform")
                c = RectJson(Stretch(112, twoLines ? 58 : 20, 26, 10));
            if (c.value("type", "") == "Text") c["alignment"] = "MiddleCenter";
        }
    }
    n.Child(Picture("VideoIcon", At({0, 0.5f}, {66, 6}, {64, 44}), kVideo));
    if (twoLines) {
        // "+{coins}" and a coin, centred under the caption.
        Node value = Ui(valueName, At({0.5f, 0}, {23, 40}, {120, 44}));
        // "+0" is only the text the template starts with.
        value.Add(TextJson("+0", 34, "#FFF6C2", "MiddleRight"));
        value.Child(Picture("Coin", At({1, 0.5f}, {26, 0}, {40, 40}), "UI/coin"));
        n.Child(value);
    }
    return n;
}

Node Rays(const std::string& name, const Rect& r, float speed, const std::string& color) {
    Node n = Picture(name, r, kRays, color);
    // Turns about z, the axis facing the viewer, so the picture spins flat in the screen plane.
    n.Add({{"type", "NuvRotateByAxis"}, {"rotateAxis", Json::array({0, 0, 1})}, {"rotateSpeed", Num(speed)}});
    return n;
}

}  // namespace rewards

void BuildRewardScreens(ContentOut& out) {
    rewards::BuildSprites(out);
    rewards::BuildStage(out);
    rewards::BuildDayReward(out);
    rewards::BuildGiftAndUnlock(out);
    rewards::BuildCabinet(out);
}

}  // namespace content
