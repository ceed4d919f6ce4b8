// The triangles images hand to the renderer: filled (linear and radial), sliced, kept in
// proportion; and the native size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Sprite.h"

namespace oto::test {
namespace {

// Measures the triangles in the UI draw list and compares them with areas, extents and edge
// positions worked out by hand. The fixture places one image on a canvas; each test changes its
// sprite or settings, has UiSystem rebuild the list and reads the result. Measure folds the entire
// list into one Shape, so its numbers describe the image only while nothing else is drawn. The
// extents start inverted so that the first vertex sets both ends, and an empty list leaves them
// inverted with an area of zero.
struct Shape {
    float area = 0;
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    float maxUvError = 0;  // how far uvs stray from the image's linear mapping
    int vertices = 0;
};

// The image's triangles in the draw list, measured. `r` is the image's screen rectangle.
Shape Measure(const UiDrawList& list, const Rect& r) {
    Shape s;
    for (const UiDrawCommand& c : list.commands) {
        // Indices are read in threes, within the range that belongs to this command.
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const Vector2 a = list.vertices[list.indices[i]].position;
            const Vector2 b = list.vertices[list.indices[i + 1]].position;
            const Vector2 d = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges, made positive so that the winding does not
            // matter. Overlapping triangles count twice, so an area that matches also speaks
            // against overlap.
            s.area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        }
    }
    for (const UiVertex& v : list.vertices) {
        s.min = glm::min(s.min, v.position);
        s.max = glm::max(s.max, v.position);
        // Halfway across, x 300 in 200..400, u must be 0.5. This mapping holds only for a sprite
        // that fills its texture and an image that fills `r`.
        const Vector2 expectedUv{(v.position.x - r.x) / r.width, (v.position.y - r.y) / r.height};
        s.maxUvError = std::max(s.maxUvError, glm::length(v.uv - expectedUv));
        ++s.vertices;
    }
    return s;
}

class UiImageGeometryTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = AddCanvas("Canvas");
        // 200 x 100 centred at (300, 400): x 200..400, y 350..450.
        image = AddImage(canvas->transform(), "Image", {300, 400}, {200, 100});
        // The sprite is the whole 256 x 256 texture, so its uvs run from 0 to 1 over the image, as
        // the uv check in Measure expects.
        image->SetSprite(Sprite::Create("UI/white", {256, 256}, {0, 0, 256, 256}));
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
    // The image's rectangle from SetUp, written out by hand: change both together.
    const Rect screenRect{200, 350, 200, 100};
};

TEST_F(UiImageGeometryTest, FilledImagesCoverTheirShareOfTheRectangle) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 min, max;
    };
    // Origins count from 0: left then right for horizontal, bottom then top for vertical, and 0 is
    // the bottom and 2 the top for radial 360. Clockwise from the bottom runs to the left, so a
    // quarter is the lower left 100 x 50, an area of 5000. An eighth is half of such a quadrant,
    // 2500, yet has the same extents; only the area tells them apart.
    const Case cases[] = {
        {"horizontal half from the left", M::Horizontal, 0, true, 0.5f, 10000, {200, 350}, {300, 450}},
        {"horizontal half from the right", M::Horizontal, 1, true, 0.5f, 10000, {300, 350}, {400, 450}},
        {"vertical quarter from the top", M::Vertical, 1, true, 0.25f, 5000, {200, 425}, {400, 450}},
        {"radial 360 quarter from the bottom, clockwise",
         M::Radial360,
         0,
         true,
         0.25f,
         5000,
         {200, 350},
         {300, 400}},
        {"radial 360 quarter from the top, clockwise",
         M::Radial360,
         2,
         true,
         0.25f,
         5000,
         {300, 400},
         {400, 450}},
        {"radial 360 quarter from the bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.25f,
         5000,
         {300, 350},
         {400, 400}},
        // An eighth reaches the corner whatever the rectangle's shape.
        {"radial 360 eighth from the top", M::Radial360, 2, true, 0.125f, 2500, {300, 400}, {400, 450}},
        {"radial 360 three quarters", M::Radial360, 0, true, 0.75f, 15000, {200, 350}, {400, 450}},
        {"radial 180 half from the bottom", M::Radial180, 0, true, 0.5f, 10000, {200, 350}, {300, 450}},
        {"radial 90 half from the bottom-left", M::Radial90, 0, true, 0.5f, 10000, {200, 350}, {400, 450}},
        {"radial full", M::Radial360, 0, true, 1.0f, 20000, {200, 350}, {400, 450}},
    };
    // One image serves all cases, so each case sets every fill property and inherits nothing from
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const Shape s = Measure(UiSystem::Instance().BuildDrawList(), screenRect);
        EXPECT_NEAR(s.area, c.area, 0.5f);
        EXPECT_NEAR(s.min.x, c.min.x, 0.01f);
        EXPECT_NEAR(s.min.y, c.min.y, 0.01f);
        EXPECT_NEAR(s.max.x, c.max.x, 0.01f);
        EXPECT_NEAR(s.max.y, c.max.y, 0.01f);
        // A partial fill crops the sprite and does not squeeze it: the cut edge of a horizontal
        // half has u 0.5, not 1.
        EXPECT_LT(s.maxUvError, 1e-4f);
    }
    // The radial 90 half lies above the diagonal from the bottom-left corner (clockwise from up).
    image->SetFillMethod(M::Radial90);
    // The direction is not set here: it is still clockwise from the last case in the table.
    image->SetFillOrigin(0);
    image->SetFillAmount(0.5f);
    const UiDrawList& list = UiSystem::Instance().BuildDrawList();
    for (const UiVertex& v : list.vertices) {
        // Scaled to 0..1 on both axes, the rectangle's diagonal becomes y = x. The top-left corner
        // (0, 1) passes and the bottom-right (1, 0) would fail; the tolerance is for vertices on
        // the line itself.
        const Vector2 n{(v.position.x - 200) / 200, (v.position.y - 350) / 100};
        EXPECT_GE(n.y + 1e-4f, n.x);
    }
    // Nothing to draw at zero.
    image->SetFillAmount(0);
    EXPECT_TRUE(UiSystem::Instance().BuildDrawList().commands.empty());
}

TEST_F(UiImageGeometryTest, SlicedImagesKeepTheirBordersAndShrinkThemWhenTooSmall) {
    image->SetSprite(
        Sprite::Create("UI/frame", {100, 100}, {0, 0, 100, 100}, {0.5f, 0.5f}, 100, {20, 20, 20, 20}));
    image->SetType(Image::Type::Sliced);
    // Rebuilds the draw list and collects the distinct vertex coordinates. Rounding to hundredths
    // lets the sets be compared exactly despite float noise.
    auto columns = [&] {
        std::set<float> xs, ys;
        for (const UiVertex& v : UiSystem::Instance().BuildDrawList().vertices) {
            xs.insert(std::round(v.position.x * 100) / 100);
            ys.insert(std::round(v.position.y * 100) / 100);
        }
        return std::make_pair(xs, ys);
    };
    auto [xs, ys] = columns();
    EXPECT_EQ(xs, (std::set<float>{200, 220, 380, 400}));
    EXPECT_EQ(ys, (std::set<float>{350, 370, 430, 450}));
    // Nine slices of two triangles, six indices each. drawList() reads the list that columns() has
    // just built, so columns() must run first.
    EXPECT_EQ(UiSystem::Instance().drawList().indices.size(), 9u * 6u);
    // Without the centre there are eight slices.
    image->SetFillCenter(false);
    (void)columns();
    EXPECT_EQ(UiSystem::Instance().drawList().indices.size(), 8u * 6u);
    image->SetFillCenter(true);

    // 30 high: the 20 + 20 border shrinks to 15 + 15.
    image->rectTransform()->SetSizeDelta({200, 30});
    std::tie(xs, ys) = columns();
    // The borders want 40 but have 30, so each is scaled by 0.75. They meet at y 400, which leaves
    // three rows of vertices instead of four.
    EXPECT_EQ(ys, (std::set<float>{385, 400, 415}));

    // Sprites at 200 pixels per unit on a 100 reference canvas have half-size borders.
    image->rectTransform()->SetSizeDelta({200, 100});
    image->SetSprite(
        Sprite::Create("UI/frame", {100, 100}, {0, 0, 100, 100}, {0.5f, 0.5f}, 200, {20, 20, 20, 20}));
    std::tie(xs, ys) = columns();
    // 20 pixels * 100 / 200 = 10 units of border on each side.
    EXPECT_EQ(xs, (std::set<float>{200, 210, 390, 400}));
}

TEST_F(UiImageGeometryTest, PreserveAspectAndNativeSizeFollowTheSprite) {
    image->SetSprite(Sprite::Create("UI/wide", {128, 128}, {0, 0, 100, 50}));
    image->rectTransform()->SetSizeDelta({200, 200});
    image->SetPreserveAspect(true);
    // The box is now 200 x 200, so `screenRect` no longer matches it and the uv error means
    // nothing here; only the extents are used.
    const Shape s = Measure(UiSystem::Instance().BuildDrawList(), screenRect);
    EXPECT_NEAR(s.min.y, 350, 0.01f);  // 200 x 100 in the middle of the 200 x 200 box (y 300..500)
    EXPECT_NEAR(s.max.y, 450, 0.01f);
    EXPECT_NEAR(s.min.x, 200, 0.01f);

    image->SetNativeSize();
    EXPECT_NEAR(image->rectTransform()->rect().width, 100, 0.01f);
    EXPECT_NEAR(image->rectTransform()->rect().height, 50, 0.01f);
    // Twice the pixels per unit gives half the native size: 100 * 100 / 200 = 50.
    image->SetSprite(Sprite::Create("UI/wide", {128, 128}, {0, 0, 100, 50}, {0.5f, 0.5f}, 200));
    image->SetNativeSize();
    EXPECT_NEAR(image->rectTransform()->rect().width, 50, 0.01f);
    // The uvs of a sprite in an atlas are its part of the texture.
    const Vector4 uv = image->sprite()->outerUV();
    // z and w are the right and top edges of the sprite's part, which starts at the texture's
    // origin.
    EXPECT_NEAR(uv.z, 100.0f / 128.0f, 1e-6f);
    EXPECT_NEAR(uv.w, 50.0f / 128.0f, 1e-6f);
}

}  // namespace
}  // namespace oto::test
