// The erasable layer: brush placement and border cut-off, the dirty line at alpha 120, the clean
// rule, the painted flag, and the dirty count that strokes keep without recounting.
#include "src/obstacles/PaintMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::Color32;
using oto::Texture2D;

// Builds a layer with one alpha throughout. An alpha above 120 makes every pixel start dirty, and
// 120 or less makes none dirty.
std::shared_ptr<Texture2D> Layer(int w, int h, std::uint8_t alpha) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill({90, 60, 30, alpha});
    return t;
}

// Only the alpha of a brush pixel takes part in erasing; it is the amount subtracted from the
// layer's alpha. At 255 one stroke empties any pixel it covers.
std::shared_ptr<Texture2D> Brush(int w, int h, std::uint8_t alpha) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->Fill({255, 255, 255, alpha});
    return t;
}

// The texture coordinate that centres a 1 x 1 brush on pixel (x, y).
oto::Vector2 PixelCentre(const Texture2D& layer, int x, int y) {
    // The half pixel moves the point from the pixel's corner to its middle. On a 10-wide layer,
    // pixel 0 gives 0.05 and pixel 9 gives 0.95, so a 1 x 1 brush covers exactly the pixel meant
    // and not its neighbour.
    return {(x + 0.5f) / static_cast<float>(layer.width()), (y + 0.5f) / static_cast<float>(layer.height())};
}

// Builds the object tree that the handler expects: the handler sits on the obstacle and the
// renderer on a child model. Each call to Stain makes a new obstacle, so the cases within one test
// do not share a layer.
class PaintMaskTest : public GameTestFixture {
  protected:
    // A stain obstacle whose model renderer shows `layer` as material `index` (the others plain).
    GameObstacleHandler* Stain(const std::shared_ptr<Texture2D>& layer,
                               const std::shared_ptr<Texture2D>& brush, int index = 0, bool fade = false) {
        oto::GameObject* go = world().CreateGameObject("Obstacle_EraseDirty_001");
        oto::GameObject* model = world().CreateGameObject("Stain");
        model->transform()->SetParent(go->transform());
        renderer = model->AddComponent<oto::MeshRenderer>();
        std::vector<std::shared_ptr<oto::Material>> mats;
        // Makes index + 1 materials, with the layer on the last. Index 1 gives a plain Stain_0
        // followed by Stain_1 with the layer, which shows that the handler picks by index and does
        // not just take the first.
        for (int i = 0; i <= index; ++i) {
            auto m = std::make_shared<oto::Material>();
            m->name = "Stain_" + std::to_string(i);
            if (i == index) m->mainTexture = layer;
            mats.push_back(m);
        }
        original = mats.back();
        renderer->SetSharedMaterials(mats);
        auto* h = go->AddComponent<GameObstacleHandler>();
        // The brush and the fade switch must be set before InitPaintTexture, which turns the brush
        // into the bytes that strokes subtract. Changing BrushTex afterwards needs another
        // preparation, as the fading test shows.
        h->BrushTex = brush;
        h->IsFadeAlpha = fade;
        h->InitPaintTexture(index);
        return h;
    }

    // Points at the model renderer of the latest Stain call; each further call replaces it.
    oto::MeshRenderer* renderer = nullptr;
    std::shared_ptr<oto::Material> original;
};

TEST(PaintMaskStroke, BrushAtTheBorderIsCutOffNotWrapped) {
    struct Case {
        float u, v;
        int c0, c1, r0, r1;  // the erased block; empty when c0 == c1
    };
    // The brush centre lies at u * 8, v * 8 and the 4 x 4 brush reaches two pixels each way. For u
    // = 1 that is columns 6 to 10, cut to 6 to 8; for u = 2 it is 14 to 18, which misses the
    // layer. A wrapped brush would erase at the opposite edge instead.
    const Case cases[] = {
        {0.0f, 0.0f, 0, 2, 0, 2},    // bottom-left corner: a quarter of the brush
        {1.0f, 1.0f, 6, 8, 6, 8},    // top-right corner
        {0.5f, 0.0f, 2, 6, 0, 2},    // bottom edge
        {0.0f, 0.5f, 0, 2, 2, 6},    // left edge
        {0.5f, 0.5f, 2, 6, 2, 6},    // inside
        {2.0f, 0.5f, 0, 0, 0, 0},    // wholly off the layer
        {-0.5f, -0.5f, 0, 0, 0, 0},  // wholly off the other way
    };
    const std::vector<std::uint8_t> brush(16, 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "uv " << c.u << ", " << c.v);
        std::vector<Color32> px(64, Color32{10, 20, 30, 255});
        const auto stroke = PaintMask::Erase(px, 8, 8, brush, 4, 4, c.u, c.v);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= c.c0 && x < c.c1 && y >= c.r0 && y < c.r1;
                const Color32 p = px[static_cast<size_t>(y * 8 + x)];
                // Pixels outside the block are checked too, so a stroke that spills over or wraps
                // fails here. The colour channels must survive, as erasing lowers alpha alone.
                EXPECT_EQ(p.a, inside ? 0 : 255) << "pixel " << x << ", " << y;
                EXPECT_EQ(p.r, 10);
                EXPECT_EQ(p.b, 30);
            }
        }
        // Every covered pixel falls from 255 to 0 and so crosses the dirty line once, which makes
        // the cleaned count equal to the area: 4 at a corner, 8 at an edge, 16 inside and 0 off
        // the layer.
        EXPECT_EQ(stroke.cleaned, (c.c1 - c.c0) * (c.r1 - c.r0));
        EXPECT_EQ(stroke.painted, c.c1 > c.c0);
        // The bounds are half-open, and they are compared only when something was hit. A stroke
        // that misses has to report empty() instead.
        if (c.c1 > c.c0) {
            EXPECT_EQ(stroke.colBegin, c.c0);
            EXPECT_EQ(stroke.colEnd, c.c1);
            EXPECT_EQ(stroke.rowBegin, c.r0);
            EXPECT_EQ(stroke.rowEnd, c.r1);
        } else {
            EXPECT_TRUE(stroke.empty());
        }
    }
}

TEST(PaintMaskStroke, AlphaFloorsAtZeroAndTheDirtyLineIsStrictlyAbove120) {
    struct Case {
        std::uint8_t before, brush, after;
        bool painted;
        int cleaned;
    };
    // "painted" looks at the alpha before the stroke, while "cleaned" counts pixels that pass from
    // above 120 to 120 or below. So 255 - 100 = 155 is painted but not cleaned, and a pixel at 120
    // still loses alpha though it counts for neither.
    const Case cases[] = {
        {121, 1, 120, true, 1},   // 120 is clean
        {121, 0, 121, true, 0},   // a zero brush byte still meets a dirty pixel
        {120, 120, 0, false, 0},  // already clean: nothing painted
        {200, 255, 0, true, 1},   // clamped to 0
        {255, 100, 155, true, 0},
    };
    for (const auto& c : cases) {
        std::vector<Color32> px{{1, 2, 3, c.before}};
        const std::vector<std::uint8_t> brush{c.brush};
        const auto s = PaintMask::Erase(px, 1, 1, brush, 1, 1, 0.5f, 0.5f);
        EXPECT_EQ(px[0].a, c.after) << int(c.before) << " - " << int(c.brush);
        EXPECT_EQ(s.painted, c.painted) << int(c.before);
        EXPECT_EQ(s.cleaned, c.cleaned) << int(c.before);
    }
}

TEST_F(PaintMaskTest, CleanOnceFewerThanTwoPercentOfTheDirtyPixelsRemain) {
    // 100 dirty pixels: the layer is clean below 2 of them.
    auto layer = Layer(10, 10, 200);
    auto* h = Stain(layer, Brush(1, 1, 255));
    // The limit is the dirty count divided by 50 in whole numbers: 100 / 50 = 2. The expectations
    // in the loop rest on it, so the test stops here if it differs.
    ASSERT_EQ(h->PixelCount, 2);
    int erased = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            bool painted = false;
            const bool clean = h->PaintColor(PixelCentre(*layer, x, y), painted);
            ++erased;
            EXPECT_TRUE(painted);
            // After 98 strokes two pixels remain, and 2 < 2 is false; the 99th leaves one and the
            // layer counts as clean. The last stroke still finds a dirty pixel, so painting goes
            // on working after the layer was reported clean.
            EXPECT_EQ(clean, 100 - erased < 2) << erased << " erased";
        }
    }
}

TEST_F(PaintMaskTest, StrokeOverCleanPixelsLeavesThePaintedFlagAlone) {
    // Left half dirty, right half clean.
    auto layer = Layer(8, 8, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) layer->SetPixel32(x, y, {0, 0, 0, 255});
    }
    auto* h = Stain(layer, Brush(2, 2, 255));
    bool painted = false;
    // The 2 x 2 brush is centred on column 6, inside the clean half, so the 32 dirty pixels stay.
    // At u = 0.25 it covers columns 1 and 2 of two rows, which leaves 32 - 4 = 28.
    EXPECT_FALSE(h->PaintColor({0.75f, 0.5f}, painted));
    EXPECT_FALSE(painted);
    EXPECT_EQ(h->DirtyPixelCount(), 32);

    EXPECT_FALSE(h->PaintColor({0.25f, 0.5f}, painted));
    EXPECT_TRUE(painted);
    EXPECT_EQ(h->DirtyPixelCount(), 28);

    // Everything erased: a stroke over the clean layer reports clean and paints nothing.
    for (int y = 0; y < 8; y += 2) {
        // Steps of two pixels tile the dirty half with the 2 x 2 brush. The pixels erased earlier
        // are passed over again and must not be counted twice.
        for (int x = 0; x < 4; x += 2) {
            bool p = false;
            h->PaintColor({(x + 1) / 8.0f, (y + 1) / 8.0f}, p);
        }
    }
    // The flag still holds true from the earlier stroke, so it is lowered first; otherwise the
    // last check could not tell whether this stroke raised it.
    painted = false;
    EXPECT_TRUE(h->PaintColor({0.75f, 0.5f}, painted));
    EXPECT_FALSE(painted);
}

TEST_F(PaintMaskTest, KeptCountMatchesARecountAndOnlyTouchedRowsAreUploaded) {
    for (const bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fading brush" : "full brush");
        // Fixed seeds make the stroke sequence repeatable, so a reported stroke number can be
        // reached again.
        std::mt19937 rng(fade ? 7u : 3u);
        // Draws int and narrows afterwards, because the standard does not allow
        // uniform_int_distribution on char-sized types.
        std::uniform_int_distribution<int> byte(0, 255);
        auto layer = std::make_shared<Texture2D>(64, 48);
        for (auto& p : layer->pixels())
            p = {static_cast<std::uint8_t>(byte(rng)), 0, 0, static_cast<std::uint8_t>(byte(rng))};
        auto brush = std::make_shared<Texture2D>(7, 5);
        // Brush bytes stay at 85 or below, so a pixel at 255 needs at least two strokes to fall to
        // the dirty line. Many strokes therefore lower alpha without changing the count, the case
        // in which a kept count could drift.
        for (auto& p : brush->pixels()) p = {0, 0, 0, static_cast<std::uint8_t>(byte(rng) / 3)};

        auto* h = Stain(layer, brush, 1, fade);
        const int initial = PaintMask::CountDirty(h->ColorArray);
        ASSERT_EQ(h->PixelCount, initial / 50);
        ASSERT_EQ(h->DirtyPixelCount(), initial);
        // Taken after the preparation, so that uploads made while setting up are not charged to
        // the strokes.
        const auto start = h->PaintTexture->uploadStats();

        // The range runs past both borders, so some strokes are cut off and some miss the layer
        // entirely.
        std::uniform_real_distribution<float> uv(-0.1f, 1.1f);
        for (int i = 0; i < 400; ++i) {
            bool painted = false;
            const auto before = h->PaintTexture->uploadStats();
            const bool clean = h->PaintColor({uv(rng), uv(rng)}, painted);
            const int recount = PaintMask::CountDirty(h->ColorArray);
            // Recounting after every stroke names the first one where the kept count goes wrong,
            // not just that it ended wrong.
            ASSERT_EQ(h->DirtyPixelCount(), recount) << "stroke " << i;
            ASSERT_EQ(clean, recount < h->PixelCount) << "stroke " << i;
            // The brush is five rows high, so no stroke may upload more than five; fewer is right
            // at the border.
            ASSERT_LE(h->PaintTexture->uploadStats().rowsUploaded - before.rowsUploaded, 5);
        }
        EXPECT_EQ(h->PaintTexture->uploadStats().fullUploads, start.fullUploads);
        EXPECT_GT(h->PaintTexture->uploadStats().rowUploads, start.rowUploads);
        // Proves that the partial uploads missed no changed row: the texture must equal the
        // working array pixel for pixel.
        EXPECT_EQ(h->PaintTexture->GetPixels32(), h->ColorArray);
        EXPECT_LT(h->DirtyPixelCount(), initial);
    }
}

TEST_F(PaintMaskTest, FadingBrushIsAboutAnEighthAsStrong) {
    auto* h = Stain(Layer(4, 4, 255), Brush(2, 1, 255), 0, true);
    auto brush = std::make_shared<Texture2D>(3, 1);
    brush->SetPixel32(0, 0, {0, 0, 0, 255});
    brush->SetPixel32(1, 0, {0, 0, 0, 0});
    brush->SetPixel32(2, 0, {0, 0, 0, 100});
    h->BrushTex = brush;
    h->PaintTexture = nullptr;  // allow a second preparation with the new brush
    h->InitPaintTexture(0);
    // 255 / 8 = 31.875 becomes 32 and 100 / 8 = 12.5 becomes 13, while 0 stays 0. Three bytes also
    // show that the 3 x 1 brush replaced the first 2 x 1 one.
    EXPECT_EQ(h->BrushArray, (std::vector<std::uint8_t>{32, 0, 13}));
    EXPECT_TRUE(log().Contains("TTTTBA 3  1  3"));
}

TEST_F(PaintMaskTest, PaintingWorksOnCopiesThatASecondObstacleOnTheModelShares) {
    auto layer = Layer(8, 8, 255);
    auto* first = Stain(layer, Brush(8, 8, 255), 1);
    // Preparation replaces every material on the renderer with a copy, not only the painted one,
    // and the new name marks the model as already prepared.
    EXPECT_EQ(renderer->name(), "PaintModel_New");
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->name, "Temp_0");
    EXPECT_EQ(renderer->sharedMaterials()[1]->name, "Temp_1");
    EXPECT_EQ(first->ChangeToMat, renderer->sharedMaterials()[1]);
    EXPECT_NE(first->PaintTexture, layer);

    bool painted = false;
    EXPECT_TRUE(first->PaintColor({0.5f, 0.5f}, painted));
    // The shipped texture is untouched; the model shows the erased copy.
    EXPECT_EQ(layer->GetPixel32(3, 3).a, 255);
    EXPECT_EQ(first->PaintTexture->GetPixel32(3, 3).a, 0);

    // A second obstacle on the same model works on the same copies.
    auto* second =
        renderer->gameObject()->transform()->parent()->gameObject()->AddComponent<GameObstacleHandler>();
    // Had the second handler made its own copies, each would erase a texture that the other never
    // sees, and the model could show only one of them.
    second->BrushTex = Brush(1, 1, 255);
    second->InitPaintTexture(1);
    EXPECT_EQ(second->ChangeToMat, first->ChangeToMat);
    EXPECT_EQ(second->PaintTexture, first->PaintTexture);
}

TEST_F(PaintMaskTest, LayerWithTooFewDirtyPixelsFinishesWhenNoneIsLeft) {
    struct Case {
        int dirty;
    };
    // Below 50 dirty pixels the whole-number division gives a limit of 0, and no count is less
    // than 0. Such a layer could never finish under the usual rule, so it finishes when the count
    // reaches zero; 49 is the largest case.
    for (const Case c : {Case{0}, Case{10}, Case{49}}) {
        SCOPED_TRACE(testing::Message() << c.dirty << " dirty pixels");
        log().Clear();
        auto layer = Layer(10, 10, 0);
        for (int i = 0; i < c.dirty; ++i) layer->SetPixel32(i % 10, i / 10, {0, 0, 0, 255});
        auto* h = Stain(layer, Brush(1, 1, 255));
        EXPECT_EQ(h->PixelCount, 0);
        EXPECT_EQ(log().Count("it counts as clean when none is left"), 1);
        for (int i = 0; i < c.dirty; ++i) {
            bool painted = false;
            const bool clean = h->PaintColor(PixelCentre(*layer, i % 10, i / 10), painted);
            // Only the stroke that removes the last dirty pixel may report clean. With no dirty
            // pixels the loop does not run, and the stroke below must report clean at once.
            EXPECT_EQ(clean, i == c.dirty - 1) << "pixel " << i;
        }
        bool painted = false;
        EXPECT_TRUE(h->PaintColor({0.5f, 0.5f}, painted));
        // Still one line after all the strokes: the notice belongs to the preparation and is not
        // repeated while painting.
        EXPECT_EQ(log().Count("it counts as clean when none is left"), 1);
    }
}

}  // namespace
