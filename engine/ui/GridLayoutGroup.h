#pragma once
// Children in a grid of equal cells, filled from a start corner along a start axis, with a
// flexible, fixed-column or fixed-row count, as the common engine lays them out.
#include <optional>
#include <string_view>

#include "engine/ui/LayoutGroup.h"

namespace oto {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Fields(FieldReader& r) override;

  protected:
    void CalculateLayoutInput(int axis) override;
    void SetLayoutAlongAxis(int axis) override;

  private:
    void SetCells();
};

template <>
struct EnumNames<GridLayoutGroup::Corner> {
    static std::optional<GridLayoutGroup::Corner> FromName(std::string_view name);
};
template <>
struct EnumNames<GridLayoutGroup::Axis> {
    static std::optional<GridLayoutGroup::Axis> FromName(std::string_view name);
};
template <>
struct EnumNames<GridLayoutGroup::Constraint> {
    static std::optional<GridLayoutGroup::Constraint> FromName(std::string_view name);
};

}  // namespace oto
