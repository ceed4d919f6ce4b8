#pragma once
// The sizes a UI element asks of a layout: minimum, preferred and flexible, per axis (0 = width,
// 1 = height). Images ask for their sprite's size, texts for their text's, layout groups for
// their children's, and a LayoutElement overrides any of them.
namespace oto {

class RectTransform;

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    [[nodiscard]] virtual float minSize(int /*axis*/) { return 0; }
    [[nodiscard]] virtual float preferredSize(int /*axis*/) { return 0; }
    [[nodiscard]] virtual float flexibleSize(int /*axis*/) { return 0; }
};

namespace LayoutUtility {

[[nodiscard]] float GetMinSize(RectTransform* rt, int axis);
[[nodiscard]] float GetPreferredSize(RectTransform* rt, int axis);
[[nodiscard]] float GetFlexibleSize(RectTransform* rt, int axis);
[[nodiscard]] inline float GetPreferredWidth(RectTransform* rt) {
    return GetPreferredSize(rt, 0);
}
[[nodiscard]] inline float GetPreferredHeight(RectTransform* rt) {
    return GetPreferredSize(rt, 1);
}

}  // namespace LayoutUtility

// Lays out a subtree now instead of at the next UI pass (after adding children to a layout
// group, before reading their positions).
namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rt);
}  // namespace LayoutRebuilder

}  // namespace oto
