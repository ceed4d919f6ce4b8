/*
 * Answers what size an element wants by combining the parts registered on its RectTransform. The
 * public getters pass a Kind to Get, which asks each part through Value; for a layout group that
 * query collects and measures its children again, so the cost grows with nesting.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace oto {
namespace {

enum class Kind { Min, Preferred, Flexible };

float Value(ILayoutElement* e, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min:
            return e->minSize(axis);
        case Kind::Preferred:
            return e->preferredSize(axis);
        case Kind::Flexible:
            return e->flexibleSize(axis);
    }
    return 0;
}

// The content's value (the largest of the graphic's and the group's), unless a layout element
// sets one.
float Get(RectTransform* rt, Kind kind, int axis) {
    if (rt == nullptr) return 0;
    // Starting from zero keeps negative answers of the graphic and the group out of the result.
    float v = 0;
    if (rt->parts.graphic != nullptr) v = std::max(v, Value(rt->parts.graphic, kind, axis));
    if (rt->parts.layoutGroup != nullptr) v = std::max(v, Value(rt->parts.layoutGroup, kind, axis));
    if (rt->parts.layoutElement != nullptr) {
        const float own = Value(rt->parts.layoutElement, kind, axis);
        // A negative value means the element leaves this size alone, while zero does override:
        // with content at 120, -1 yields 120 and 0 yields 0.
        if (own >= 0) v = own;
    }
    return v;
}

}  // namespace

namespace LayoutUtility {

float GetMinSize(RectTransform* rt, int axis) {
    return Get(rt, Kind::Min, axis);
}

float GetPreferredSize(RectTransform* rt, int axis) {
    // Preferred never falls below minimum: 50 and 30 give 50.
    return std::max(Get(rt, Kind::Min, axis), Get(rt, Kind::Preferred, axis));
}

float GetFlexibleSize(RectTransform* rt, int axis) {
    return std::max(0.0f, Get(rt, Kind::Flexible, axis));
}

}  // namespace LayoutUtility

namespace LayoutRebuilder {

void ForceRebuildLayoutImmediate(RectTransform* rt) {
    UiSystem::Instance().RebuildLayout(rt);
}

}  // namespace LayoutRebuilder
}  // namespace oto
