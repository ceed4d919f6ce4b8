/*
 * Lays children out in one row or column. CalculateLayoutInput adds up their sizes along the main
 * axis and takes the largest across it; SetLayoutAlongAxis then shares out the real size using
 * those totals, so it must run after the calculation for the same axis. Both get child sizes from
 * GetChildSizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace oto {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it never shrinks.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion only raises the weight to 1; a child with a flexible size of 3 keeps 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group: width for a vertical group, height for a
    // horizontal one.
    const bool alongOtherAxis = m_Vertical ^ (axis == 1);
    for (RectTransform* child : m_Children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, the last one included. Three children of 50 with
    // spacing 10 and padding 20 come to 200, less 10 makes 190.
    if (!alongOtherAxis && !m_Children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // A child may prefer less than its minimum, and the sharing out of space expects preferred not
    // to be below minimum.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
    const float size = rectSize(axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = m_Vertical ^ (axis == 1);
    const int count = static_cast<int>(m_Children.size());
    auto childAt = [&](int i) {
        return m_Children[static_cast<std::size_t>(reverseArrangement ? count - 1 - i : i)];
    };

    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With an inner size of 180, a child of minimum 50 and preferred 100 gets 100, or 180
            // if it is flexible. An inner size of 30 still gives 50, so the child overflows. The
            // inner max keeps the upper bound from falling below min, as std::clamp needs.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, required);
            } else {
                // The child keeps its own size and is aligned in its slot: 100 in a slot of 180 at
                // alignment 0.5 moves by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        // With no flexible child the spare space stays outside, and the whole run is aligned as a
        // block. Otherwise it is split by weight: a surplus of 200 over weights 1 and 3 gives 50
        // and 150.
        if (totalFlexible(axis) == 0) {
            pos = GetStartOffset(
                axis, totalPreferred(axis) -
                          static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        } else {
            itemFlexibleMultiplier = surplus / totalFlexible(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Between them, all children grow by the same fraction:
    // size 250 with totals 200 and 300 gives 0.5, so a child of 40 to 80 gets 60. Below the
    // minimum total the fraction is 0 and the children run past the end.
    if (totalMin(axis) != totalPreferred(axis)) {
        minMaxLerp =
            std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.0f, 1.0f);
    }
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child in an
        // expanded slot leaves the rest of it empty.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldReader& r) {
    LayoutGroup::Fields(r);
    r("spacing", spacing)("childForceExpandWidth", childForceExpandWidth);
    r("childForceExpandHeight", childForceExpandHeight)("childControlWidth", childControlWidth);
    r("childControlHeight", childControlHeight)("reverseArrangement", reverseArrangement);
}

}  // namespace oto
