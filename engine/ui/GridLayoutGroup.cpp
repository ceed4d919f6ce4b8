/*
 * Sizes and places children in equal cells. CalculateLayoutInput turns the child count and the
 * constraint into a width, then into a height, and SetCells later places the children on both axes
 * in one go. The height of a flexible grid depends on the columns that fit its current width, so
 * the width has to be settled before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace oto {

// A corner added to the enum needs its own row here to be found by name.
std::optional<GridLayoutGroup::Corner> EnumNames<GridLayoutGroup::Corner>::FromName(std::string_view name) {
    using C = GridLayoutGroup::Corner;
    static constexpr std::pair<std::string_view, C> kNames[] = {{"UpperLeft", C::UpperLeft},
                                                                {"UpperRight", C::UpperRight},
                                                                {"LowerLeft", C::LowerLeft},
                                                                {"LowerRight", C::LowerRight}};
    return EnumFromName(name, kNames);
}

std::optional<GridLayoutGroup::Axis> EnumNames<GridLayoutGroup::Axis>::FromName(std::string_view name) {
    using A = GridLayoutGroup::Axis;
    static constexpr std::pair<std::string_view, A> kNames[] = {{"Horizontal", A::Horizontal},
                                                                {"Vertical", A::Vertical}};
    return EnumFromName(name, kNames);
}

std::optional<GridLayoutGroup::Constraint> EnumNames<GridLayoutGroup::Constraint>::FromName(
    std::string_view name) {
    using C = GridLayoutGroup::Constraint;
    static constexpr std::pair<std::string_view, C> kNames[] = {{"Flexible", C::Flexible},
                                                                {"FixedColumnCount", C::FixedColumnCount},
                                                                {"FixedRowCount", C::FixedRowCount}};
    return EnumFromName(name, kNames);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int count = static_cast<int>(m_Children.size());
    // A count of zero or less is treated as 1, which also keeps the divisions by n valid.
    const int n = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = n;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
            // a division that lands just above a whole number from adding an empty column.
            minColumns = preferredColumns =
                static_cast<int>(std::ceil(static_cast<float>(count) / n - 0.001f));
        } else {
            // A flexible grid can shrink to one column but prefers a roughly square shape: 10
            // children give a root of about 3.16, so 4 columns.
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const auto total = [&](int columns) {
            // There is one gap less than there are columns, so one spacing is taken off: 4 columns
            // of 100 with spacing 10 and no padding make 110 * 4 - 10 = 430.
            return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * columns - spacing.x;
        };
        SetLayoutInputForAxis(total(minColumns), total(preferredColumns), -1, 0);
        return;
    }
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / n - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        const float width = rectSize(0);
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cellCountX));
    }
    const float minSpace =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
    // Both axes are placed together once the vertical input is known, as the cells need both.
    if (axis == 1) SetCells();
}

void GridLayoutGroup::SetCells() {
    const int count = static_cast<int>(m_Children.size());
    // Besides saving work, this keeps the upper bounds of the clamps below at 1 or more, as
    // std::clamp needs.
    if (count == 0) return;
    const float width = rectSize(0), height = rectSize(1);
    int cellCountX = 1, cellCountY = 1;
    const int n = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = n;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = n;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Spacing is added to the width because the last cell has no gap after it: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps such an exact
        // fit from being rounded down to 2. A step of zero or less cannot be divided by, so the
        // count is then unbounded and is cut to the child count further down.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
    // Relies on the numbering of Corner: the low bit means right and the high bit means lower, so
    // LowerRight, 3, gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The cells in use, not the cells that would fit, decide the size of the block to align: 2
        // children where 5 columns fit take up 2 columns.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1,
                             static_cast<int>(std::ceil(static_cast<float>(count) / cellsPerMainAxis)));
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px = 0, py = 0;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index within the columns in use, so with 3 columns the first child goes to
        // column 2 and the block itself stays where it was aligned.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = m_Children[static_cast<std::size_t>(i)];
        // With 3 columns filled horizontally from the upper left, child 4 gets column 1 and row 1;
        // cells of 100 with spacing 10 put it 110 from the start on both axes.
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

void GridLayoutGroup::Fields(FieldReader& r) {
    LayoutGroup::Fields(r);
    r("cellSize", cellSize)("spacing", spacing)("startCorner", startCorner)("startAxis", startAxis);
    r("constraint", constraint)("constraintCount", constraintCount);
}

}  // namespace oto
