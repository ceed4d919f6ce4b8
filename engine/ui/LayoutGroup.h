#pragma once
// The base of the layout groups: they place their active children (those not ignoring layout)
// inside their rectangle minus the padding, anchored to the top-left corner, and tell their own
// parent how much room they want. The UI pass runs every enabled group, parents first, before
// the children are laid out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiTypes.h"

namespace oto {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    void SetLayout();

    [[nodiscard]] float minSize(int axis) override;
    [[nodiscard]] float preferredSize(int axis) override;
    [[nodiscard]] float flexibleSize(int axis) override;

    [[nodiscard]] RectTransform* rectTransform() const;
    void Fields(FieldReader& r) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Fills the totals for one axis from the children (CollectChildren has run).
    virtual void CalculateLayoutInput(int axis) = 0;
    virtual void SetLayoutAlongAxis(int axis) = 0;

    void CollectChildren();
    // Where content of that size starts along the axis, from the padding and the alignment
    // (measured from the left, or from the top).
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Positions a child `pos` from the left (axis 0) or the top (axis 1), with the given size
    // or keeping its own.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    [[nodiscard]] float totalMin(int axis) const { return m_TotalMin[axis]; }
    [[nodiscard]] float totalPreferred(int axis) const { return m_TotalPreferred[axis]; }
    [[nodiscard]] float totalFlexible(int axis) const { return m_TotalFlexible[axis]; }
    [[nodiscard]] float rectSize(int axis) const;

    std::vector<RectTransform*> m_Children;

  private:
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

}  // namespace oto
