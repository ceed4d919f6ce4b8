/*
 * Gathers the children that take part in layout, has the subclass total their sizes for an axis,
 * and turns distances from the left or top into driven RectTransform values. SetLayout and the
 * size queries share m_Children and the totals, and refill both before use: collecting comes
 * first, then calculating, then placing. While enabled, the group is found through its
 * RectTransform's parts.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace oto {

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

void LayoutGroup::SetLayout() {
    CollectChildren();
    CalculateLayoutInput(0);
    SetLayoutAlongAxis(0);
    // The children already have their new widths here, so a height that depends on the width is
    // measured correctly; swapping the axes would break that.
    CalculateLayoutInput(1);
    SetLayoutAlongAxis(1);
}

float LayoutGroup::minSize(int axis) {
    CollectChildren();
    CalculateLayoutInput(axis);
    return m_TotalMin[axis];
}

float LayoutGroup::preferredSize(int axis) {
    CollectChildren();
    CalculateLayoutInput(axis);
    return m_TotalPreferred[axis];
}

float LayoutGroup::flexibleSize(int axis) {
    CollectChildren();
    CalculateLayoutInput(axis);
    return m_TotalFlexible[axis];
}

void LayoutGroup::CollectChildren() {
    m_Children.clear();
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        if (rt->parts.layoutElement != nullptr && rt->parts.layoutElement->ignoreLayout) continue;
        m_Children.push_back(rt);
    }
}

float LayoutGroup::rectSize(int axis) const {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) return 0;
    const Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // Content larger than the rectangle gives a negative surplus, which alignment 0 ignores and 1
    // pushes out before the start. For width 200, left padding 10 of 20 in total, content 100 and
    // alignment 0.5, the surplus is 80 and the start 10 + 40 = 50.
    const float surplus = rectSize(axis) - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (child == nullptr) return;
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    Vector2 ap{0, 0};
    // The anchored position locates the pivot and y grows upwards, hence the negative vertical
    // form: pos 10, size 40 and pivot 0.5 give -10 - 20 = -30. The mask leaves the other axis
    // alone.
    ap[axis] = axis == 0 ? pos + size * child->pivot()[axis] : -pos - size * (1.0f - child->pivot()[axis]);
    child->SetLayoutDriven({0, 1}, {0, 1}, sd, ap, 1 << axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child == nullptr) return;
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    m_TotalMin[axis] = min;
    m_TotalPreferred[axis] = preferred;
    m_TotalFlexible[axis] = flexible;
}

void LayoutGroup::Fields(FieldReader& r) {
    r("padding", padding)("childAlignment", childAlignment);
}

void LayoutGroup::Awake() {
    ui::RequireRectTransform(gameObject());
}

void LayoutGroup::OnEnable() {
    if (auto* rt = rectTransform()) rt->parts.layoutGroup = this;
}

void LayoutGroup::OnDisable() {
    // Another group may have taken the slot since, and its registration must survive.
    if (auto* rt = rectTransform(); rt != nullptr && rt->parts.layoutGroup == this)
        rt->parts.layoutGroup = nullptr;
}

}  // namespace oto
