// The canvas scaler's factor and the rect transforms' layout: anchors, pivots, offsets, nesting,
// and how the layout follows its parents and the Transform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

namespace oto::test {
namespace {

testing::AssertionResult Near2(const Vector2& a, const Vector2& b, float tol = 0.01f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}

// The screen rectangle of a rect transform, from its world corners.
void WorldMinMax(const RectTransform* rt, Vector2& mn, Vector2& mx) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    mn = {c[0].x, c[0].y};
    mx = {c[2].x, c[2].y};
}

class UiCanvasLayoutTest : public UiFixture {};

TEST_F(UiCanvasLayoutTest, ScalerFactorFollowsTheScreenAsTheCommonEngineComputesIt) {
    using M = CanvasScaler::ScreenMatchMode;
    struct Case {
        int w, h;
        M mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {768, 1366, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {1080, 1920, M::MatchWidthOrHeight, 0.0f, 1080.0f / 768.0f},
        {1080, 1920, M::MatchWidthOrHeight, 1.0f, 1920.0f / 1366.0f},
        {720, 1280, M::MatchWidthOrHeight, 0.0f, 0.9375f},
        // Halfway is the geometric mean of the two ratios, not their average.
        {1080, 2340, M::MatchWidthOrHeight, 0.5f, std::sqrt((1080.0f / 768.0f) * (2340.0f / 1366.0f))},
        {1536, 1366, M::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {1080, 2340, M::MatchWidthOrHeight, 0.25f,
         std::exp2(0.75f * std::log2(1080.0f / 768.0f) + 0.25f * std::log2(2340.0f / 1366.0f))},
        {1080, 2340, M::Expand, 0.0f, 1080.0f / 768.0f},
        {1080, 2340, M::Shrink, 0.0f, 2340.0f / 1366.0f},
    };
    Canvas* canvas = AddCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* full = AddRect(canvas->transform(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Screen::SetSize(c.w, c.h);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // The canvas is the screen in its own units, and its stretched child covers the pixels.
        const Rect r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width * c.expected, static_cast<float>(c.w), 0.05f);
        EXPECT_NEAR(r.height * c.expected, static_cast<float>(c.h), 0.05f);
        Vector2 mn, mx;
        WorldMinMax(full, mn, mx);
        EXPECT_TRUE(Near2(mn, {0, 0}, 0.05f));
        EXPECT_TRUE(Near2(mx, {static_cast<float>(c.w), static_cast<float>(c.h)}, 0.05f));
    }
}

TEST_F(UiCanvasLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    Canvas* canvas = AddCanvas("Canvas");
    // A 400 x 300 panel centred on the screen: x 184..584, y 533..833.
    RectTransform* panel = AddBox(canvas->transform(), "Panel", {384, 683}, {400, 300});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {184, 533}, {584, 833}},
        {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, 10}, {-40, -60}, {194, 573}, {554, 813}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 40}, {529, 788}, {579, 828}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {100, 80}, {354, 613}, {454, 693}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 15}, {-20, 50}, {194, 548}, {574, 598}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {60, -100}, {192, 583}, {252, 783}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt =
            AddRect(panel->transform(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        Vector2 mn, mx;
        WorldMinMax(rt, mn, mx);
        EXPECT_TRUE(Near2(mn, c.min));
        EXPECT_TRUE(Near2(mx, c.max));
        EXPECT_TRUE(Near2(rt->anchoredPosition(), c.position));
        // The offsets are the corners relative to the anchors.
        const Vector2 parentMin{184, 533}, parentSize{400, 300};
        EXPECT_TRUE(Near2(rt->offsetMin(), c.min - (parentMin + parentSize * c.anchorMin)));
        EXPECT_TRUE(Near2(rt->offsetMax(), c.max - (parentMin + parentSize * c.anchorMax)));
    }
    // Nested: a 30 x 30 box on the bottom middle of the inset child, 5 up.
    RectTransform* inset =
        panel->transform()->Find("stretch inset")->gameObject()->GetComponent<RectTransform>();
    RectTransform* nested =
        AddRect(inset->transform(), "nested", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 5}, {30, 30});
    Vector2 mn, mx;
    WorldMinMax(nested, mn, mx);
    EXPECT_TRUE(Near2(mn, {359, 578}));
    EXPECT_TRUE(Near2(mx, {389, 608}));
}

TEST_F(UiCanvasLayoutTest, OffsetsAndEdgeInsetsSetSizeAndPosition) {
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* panel = AddBox(canvas->transform(), "Panel", {384, 683}, {400, 300});
    RectTransform* rt = AddRect(panel->transform(), "Child", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Both offsets zero is the dialog manager's "stretched over the parent".
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    Vector2 mn, mx;
    WorldMinMax(rt, mn, mx);
    EXPECT_TRUE(Near2(mn, {194, 553}));
    EXPECT_TRUE(Near2(mx, {554, 793}));
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    WorldMinMax(rt, mn, mx);
    EXPECT_TRUE(Near2(mn, {184, 533}));
    EXPECT_TRUE(Near2(mx, {584, 833}));

    // 12 from the top edge, 50 high, whatever the anchors were.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 12, 50);
    WorldMinMax(rt, mn, mx);
    EXPECT_NEAR(mx.y, 833 - 12, 0.01f);
    EXPECT_NEAR(mn.y, 833 - 62, 0.01f);
    EXPECT_NEAR(mn.x, 184, 0.01f);  // the other axis is untouched
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 0.01f);
    EXPECT_NEAR(rt->sizeDelta().x, 100 - 400, 0.01f);
}

TEST_F(UiCanvasLayoutTest, AnchoredPositionStaysWhenTheParentChangesAndTheTransformFollows) {
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* panel = AddBox(canvas->transform(), "Panel", {384, 683}, {400, 300});
    RectTransform* badge =
        AddRect(panel->transform(), "Badge", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {40, 40});
    const Vector3 before = badge->transform()->localPosition();
    EXPECT_NEAR(before.x, 200 - 20, 0.01f);  // local: from the panel's pivot

    panel->SetSizeDelta({600, 300});
    EXPECT_TRUE(Near2(badge->anchoredPosition(), {-20, -20}));
    Vector2 mn, mx;
    WorldMinMax(badge, mn, mx);
    EXPECT_TRUE(Near2(mx, {684 - 20 + 20, 833 - 20 + 20}));  // the panel now ends at x 684

    // Moving the Transform (a tween does) moves the element, and reads back as anchored position.
    badge->transform()->SetLocalPosition(badge->transform()->localPosition() + Vector3{5, 0, 0});
    EXPECT_TRUE(Near2(badge->anchoredPosition(), {-15, -20}));

    // The Transform's scale and the canvas scale apply to the corners.
    panel->transform()->SetLocalScale({2, 2, 1});
    RectTransform* full = AddRect(panel->transform(), "Full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    WorldMinMax(full, mn, mx);
    EXPECT_TRUE(Near2(mn, {384 - 600, 683 - 300}));
    EXPECT_TRUE(Near2(mx, {384 + 600, 683 + 300}));
}

TEST_F(UiCanvasLayoutTest, AWorldPositionSetBeforeTheFirstLayoutIsKept) {
    // A coin created under a panel and put at a world position at once must stay there.
    Canvas* canvas = AddCanvas("Canvas");
    RectTransform* panel =
        AddRect(canvas->transform(), "Panel", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 200});
    GameObject* coin = world.CreateGameObject("Coin");
    coin->transform()->SetParent(panel->transform(), false);
    coin->transform()->SetPosition({100, 200, 0});
    auto* rt = coin->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    Canvas::ForceUpdateCanvases();
    const Vector3 p = coin->transform()->position();
    EXPECT_NEAR(p.x, 100, 0.01f);
    EXPECT_NEAR(p.y, 200, 0.01f);
}

TEST_F(UiCanvasLayoutTest, NestedCanvasesShareTheRootsSpace) {
    Screen::SetSize(1080, 1920);
    Canvas* root = AddCanvas("Root");
    root->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* holder =
        AddRect(root->transform(), "Holder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Canvas* nested = AddCanvas("Nested", 5, holder->transform());
    nested->overrideSorting = true;
    nested->rectTransform()->SetAnchorMin({0, 0});
    nested->rectTransform()->SetAnchorMax({1, 1});
    nested->rectTransform()->SetSizeDelta({0, 0});
    RectTransform* top = AddRect(nested->transform(), "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_EQ(nested->renderSortingOrder(), 5);
    Vector2 mn, mx;
    WorldMinMax(top, mn, mx);
    const float s = 1080.0f / 768.0f;
    EXPECT_TRUE(Near2(mx, {1080, 1920}, 0.05f));
    EXPECT_NEAR(mn.y, 1920 - 100 * s, 0.05f);
}

}  // namespace
}  // namespace oto::test
