#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), as the common
// engine lays them out: sizes between each child's minimum and preferred size as the room
// allows, extra room shared by flexible size, and when children are not size-controlled they
// keep their size and are aligned in their slot.
#include "engine/ui/LayoutGroup.h"

namespace oto {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void Fields(FieldReader& r) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    void CalculateLayoutInput(int axis) override;
    void SetLayoutAlongAxis(int axis) override;

  private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    bool m_Vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace oto
