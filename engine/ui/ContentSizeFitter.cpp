/*
 * Resizes an object's rectangle to the minimum or preferred size that LayoutUtility reports,
 * separately for each axis. While enabled, the fitter is listed in its RectTransform's parts, and
 * SetLayout does the resizing when called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace oto {

std::optional<ContentSizeFitter::FitMode> EnumNames<ContentSizeFitter::FitMode>::FromName(
    std::string_view name) {
    using M = ContentSizeFitter::FitMode;
    static constexpr std::pair<std::string_view, M> kNames[] = {
        {"Unconstrained", M::Unconstrained}, {"MinSize", M::MinSize}, {"PreferredSize", M::PreferredSize}};
    return EnumFromName(name, kNames);
}

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return;
    // Indexed by axis: 0 is horizontal, 1 is vertical.
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        // An unconstrained axis keeps the size it already has.
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                           : LayoutUtility::GetPreferredSize(rt, axis);
        // The width is set before the height is asked for, so a height that depends on the width,
        // such as that of wrapped text, can use the new one.
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Fields(FieldReader& r) {
    r("horizontalFit", horizontalFit)("verticalFit", verticalFit);
}

void ContentSizeFitter::Awake() {
    ui::RequireRectTransform(gameObject());
}

void ContentSizeFitter::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->parts.fitter = this;
}

void ContentSizeFitter::OnDisable() {
    // A different fitter registered in the meantime keeps its place.
    if (auto* rt = GetComponent<RectTransform>(); rt != nullptr && rt->parts.fitter == this)
        rt->parts.fitter = nullptr;
}

}  // namespace oto
