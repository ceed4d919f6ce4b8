// Layout groups place their children; content-size fitters size their object to them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace oto::test {
namespace {

struct Box {
    float left, top;  // from the group's left and top edges
    float width, height;
};

class UiLayoutGroupTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = AddCanvas("Canvas");
        // 400 x 300 with its top-left corner at (100, 900).
        group = AddRect(canvas->transform(), "Group", {0, 0}, {0, 0}, {0, 1}, {100, 900}, {400, 300});
    }
    std::vector<RectTransform*> AddChildren(int n, Vector2 size = {10, 10}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) out.push_back(AddBox(group, "Item" + std::to_string(i), {0, 0}, size));
        return out;
    }
    Box BoxOf(const RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {c[1].x - 100, 900 - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
    void ExpectBox(const RectTransform* rt, Box want) {
        const Box b = BoxOf(rt);
        EXPECT_NEAR(b.left, want.left, 0.01f) << rt->name();
        EXPECT_NEAR(b.top, want.top, 0.01f) << rt->name();
        EXPECT_NEAR(b.width, want.width, 0.01f) << rt->name();
        EXPECT_NEAR(b.height, want.height, 0.01f) << rt->name();
    }
    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
};

TEST_F(UiLayoutGroupTest, GridPlacesCellsFromItsStartCornerAlongItsStartAxis) {
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 5;
    grid->padding.top = 7;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    const auto items = AddChildren(7);
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 7; ++i) {
        ExpectBox(items[static_cast<std::size_t>(i)],
                  {5.0f + 110.0f * (i % 3), 7.0f + 55.0f * (i / 3), 100, 50});
    }

    // Centred columns: the 320 wide block sits in the middle of the 395 left after the padding.
    grid->childAlignment = TextAnchor::UpperCenter;
    Canvas::ForceUpdateCanvases();
    ExpectBox(items[0], {5.0f + 37.5f, 7, 100, 50});
    grid->childAlignment = TextAnchor::UpperLeft;

    // From the upper right: the first cell is the rightmost of the top row.
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    Canvas::ForceUpdateCanvases();
    ExpectBox(items[0], {5 + 220, 7, 100, 50});
    ExpectBox(items[3], {5 + 220, 7 + 55, 100, 50});

    // Down the columns first, two rows.
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = GridLayoutGroup::Axis::Vertical;
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    Canvas::ForceUpdateCanvases();
    ExpectBox(items[1], {5, 7 + 55, 100, 50});
    ExpectBox(items[2], {5 + 110, 7, 100, 50});

    // Flexible: as many columns as fit (3 in 400), inactive children take no cell.
    grid->startAxis = GridLayoutGroup::Axis::Horizontal;
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    items[1]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    ExpectBox(items[2], {5 + 110, 7, 100, 50});
    ExpectBox(items[4], {5, 7 + 55, 100, 50});
    ExpectBox(items[5], {5 + 110, 7 + 55, 100, 50});
}

TEST_F(UiLayoutGroupTest, AFitterSizesAScrollListToItsGrid) {
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.top = 7;
    grid->padding.bottom = 3;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    AddChildren(7);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(group->rect().height, 7 + 3 + 3 * 55 - 5, 0.01f);
    AddChildren(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_NEAR(group->rect().height, 7 + 3 + 4 * 55 - 5, 0.01f);
    EXPECT_NEAR(group->rect().width, 400, 0.01f);  // the other axis is left alone
}

TEST_F(UiLayoutGroupTest, AVerticalGroupStacksItsChildrenAndSharesTheRoom) {
    auto* column = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 5;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    auto items = AddChildren(3);
    items[0]->SetSizeDelta({10, 50});
    items[1]->SetSizeDelta({10, 80});
    items[2]->SetSizeDelta({10, 30});
    Canvas::ForceUpdateCanvases();
    // Widths are controlled and expanded to the inner width; heights are the children's own.
    ExpectBox(items[0], {10, 10, 380, 50});
    ExpectBox(items[1], {10, 65, 380, 80});
    ExpectBox(items[2], {10, 150, 380, 30});

    // Controlled heights: preferred sizes from layout elements, the surplus shared by flexibility.
    column->childControlHeight = true;
    for (RectTransform* rt : items) {
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->preferredHeight = 40;
    }
    items[2]->gameObject()->GetComponent<LayoutElement>()->flexibleHeight = 1;
    Canvas::ForceUpdateCanvases();
    // 300 - 20 padding - 10 spacing - 120 preferred = 150 extra, all for the flexible one.
    ExpectBox(items[0], {10, 10, 380, 40});
    ExpectBox(items[1], {10, 55, 380, 40});
    ExpectBox(items[2], {10, 100, 380, 190});

    // A horizontal group lays its children left to right.
    column->SetEnabled(false);
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    for (RectTransform* rt : items) rt->gameObject()->GetComponent<LayoutElement>()->preferredWidth = 60;
    Canvas::ForceUpdateCanvases();
    ExpectBox(items[0], {0, 0, 60, 40});
    ExpectBox(items[1], {70, 0, 60, 40});
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(group), 60 * 3 + 20, 0.01f);
}

}  // namespace
}  // namespace oto::test
