// The UI drawn through a real GL context (SDL's offscreen driver): images, fills, masks, texts in
// Latin and Chinese, canvas-group alpha, camera canvases, batching, sprites by path, and pointer
// input from the window. Skipped when no offscreen context can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace oto {
namespace {

// The window, the screen size and the expected pixel positions all build on these two. Several
// tests also hold literal numbers derived from 360 x 640, so a new size means working those out
// again.
constexpr int kW = 360;
constexpr int kH = 640;
// These channels hit whole bytes (0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153), which lets
// tests compare with a tolerance of 0.
constexpr Color kPaint{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color32 kPaint32{51, 102, 153, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A copy of what was drawn, row by row from the bottom-left pixel, so y grows upwards as it does
// on the canvas. Only the combined index is checked by at(): a y past the top throws, but an x
// past the width reads from the next row, so callers keep x in range.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    [[nodiscard]] Color32 At(int x, int y) const { return pixels.at(static_cast<size_t>(y * width + x)); }
    // Ink is judged by the sum of the three colour channels, leaving alpha out because the black
    // background is opaque too. The sum is taken in int, so it can't wrap; a faint (32, 32, 32)
    // gives exactly 96 and is not lit.
    [[nodiscard]] bool Lit(int x, int y) const {
        const Color32 c = At(x, y);
        return c.r + c.g + c.b > 96;
    }
    // Counts over the half-open box cut to the picture, so callers may pass bounds beyond it, and
    // an empty picture gives 0.
    [[nodiscard]] int LitIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += Lit(x, y) ? 1 : 0;
        }
        return n;
    }
};

std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Compares channel by channel, alpha included; a difference equal to the tolerance still passes.
// Returning an AssertionResult lets a failing EXPECT_TRUE print both colours.
testing::AssertionResult Close(Color32 actual, Color32 expected, int tolerance = 1) {
    const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (!off(actual.r, expected.r) && !off(actual.g, expected.g) && !off(actual.b, expected.b) &&
        !off(actual.a, expected.a)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

// Every pixel of [x0, x1) x [y0, y1) is `expected`.
testing::AssertionResult Fills(const Picture& p, int x0, int y0, int x1, int y1, Color32 expected,
                               int tolerance = 1) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Stops at the first pixel that is off and puts its position before the message from
            // Close, so one wrong box gives one failure rather than hundreds.
            if (auto r = Close(p.At(x, y), expected, tolerance); !r) {
                return testing::AssertionFailure() << "at (" << x << ", " << y << "): " << r.message();
            }
        }
    }
    return testing::AssertionSuccess();
}

// Runs the UI tests in one offscreen window shared by the whole suite, while each test attaches
// its own world to the render system and gets a fresh canvas. Tests place boxes with Paint or
// Label, run a frame with Draw and then check the returned Picture.
class UiRenderTest : public test::UiFixture {
  protected:
    static void SetUpTestSuite() { s_Window = Window::OpenOffscreen(kW, kH); }
    static void TearDownTestSuite() {
        // The window goes first: which measurer SyncTextMeasurer picks depends on whether a GL
        // context is still open.
        s_Window.reset();
        UiRenderer::SyncTextMeasurer();  // the stand-in measurer again, for the suites after this one
    }

    void SetUp() override {
        UiFixture::SetUp();
        // The skip leaves SetUp at once, so canvas stays null and the test body does not run.
        // gtest still calls TearDown, so Detach is then reached for a world that was never
        // attached.
        if (!s_Window) GTEST_SKIP() << "no offscreen GL context on this machine";
        Screen::SetSize(kW, kH);
        RenderSystem::Attach(world);
        canvas = AddCanvas("Canvas");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the render system lets go of the world before the
        // base fixture takes its own state down.
        RenderSystem::Detach(world);
        UiFixture::TearDown();
    }

    // Reads back what is on the screen now, without running a frame. A failed capture gives an
    // empty picture of width 0, on which At throws.
    static Picture ScreenPicture() {
        auto shot = ScreenCapture::CaptureScreenshotAsTexture();
        if (!shot) return {};
        return {shot->width(), shot->height(), shot->GetPixels32()};
    }
    // Each call runs one full frame before reading, so a test that calls it twice also moves the
    // world on twice.
    Picture Draw() {
        Frame();
        return ScreenPicture();
    }
    // A box whose bottom-left corner is at (x, y), in pixels (the canvas has no scaler).
    Image* Paint(Transform* parent, const std::string& name, float x, float y, float w, float h,
                 const Color& color = kPaint) {
        // AddImage wants the centre, so half the size is added to the corner: a 40 x 20 box at
        // (80, 50) is centred on (100, 60).
        Image* image = AddImage(parent, name, {x + w / 2, y + h / 2}, {w, h});
        image->SetColor(color);
        return image;
    }
    // Takes the bottom-left corner as Paint does and turns it into a centre. The alignment is left
    // at its default, and the tests that use this look for ink starting from the left edge x.
    Text* Label(Transform* parent, const std::string& text, float x, float y, float w, float h, int size,
                const Color& color = Color::white) {
        RectTransform* rt = AddBox(parent, "Label", {x + w / 2, y + h / 2}, {w, h});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetColor(color);
        return t;
    }
    Camera* AddCamera(const Color& background, float depth) {
        GameObject* go = world.CreateGameObject("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        cam->depth = depth;
        return cam;
    }
    // Both the Latin font and the Chinese one must be there, since the text tests compare widths
    // and ink that only real fonts give.
    static bool FontsPresent() {
        return FontRasterizer::Instance().available() && !FontRasterizer::Instance().cjkFontPath().empty();
    }

    static inline std::unique_ptr<Window> s_Window;
    Canvas* canvas = nullptr;
};

TEST_F(UiRenderTest, AnImageCoversExactlyItsRectInItsColour) {
    Paint(canvas->transform(), "Box", 80, 50, 40, 20);
    const Picture p = Draw();
    // An ASSERT, so that a failed capture ends the test here instead of throwing from At below.
    ASSERT_EQ(p.width, kW);
    EXPECT_TRUE(Fills(p, 80, 50, 120, 70, kPaint32, 0));
    // The rows and columns just outside stay background.
    EXPECT_TRUE(Fills(p, 79, 50, 80, 70, kBlack, 0));
    EXPECT_TRUE(Fills(p, 120, 50, 121, 70, kBlack, 0));
    EXPECT_TRUE(Fills(p, 80, 49, 120, 50, kBlack, 0));
    EXPECT_TRUE(Fills(p, 80, 70, 120, 71, kBlack, 0));
}

TEST_F(UiRenderTest, AFilledImageAtHalfCoversHalfOfItsRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        int paintedX0, paintedY0, paintedX1, paintedY1;  // of the box [80, 120) x [50, 90)
    };
    // Rows count upwards, so filling from the top paints the upper half, y from 70 to 90, and
    // leaves 50 to 70 black.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 80, 50, 100, 90},  // from the left
        {Image::FillMethod::Vertical, 1, 80, 70, 120, 90},    // from the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        Image* image = Paint(canvas->transform(), "Fill", 80, 50, 40, 40);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(0.5f);
        const Picture p = Draw();
        int painted = 0;
        for (int y = 50; y < 90; ++y) {
            for (int x = 80; x < 120; ++x) {
                const bool inside =
                    x >= c.paintedX0 && x < c.paintedX1 && y >= c.paintedY0 && y < c.paintedY1;
                ASSERT_TRUE(Close(p.At(x, y), inside ? kPaint32 : kBlack, 0)) << "at " << x << ", " << y;
                painted += inside ? 1 : 0;
            }
        }
        // This counts the pixels the table expects, not those drawn. Together with the ASSERT
        // above it shows that the table itself describes half of the box, 800 of 1600 pixels.
        EXPECT_EQ(painted, 40 * 40 / 2);
        // Both cases use the same place on the canvas, so the first box has to be gone before the
        // second is drawn.
        world.DestroyImmediate(image->gameObject());
    }
}

TEST_F(UiRenderTest, AChildUnderARectMaskIsCutAtTheMask) {
    RectTransform* mask =
        AddBox(canvas->transform(), "Mask", {100, 260}, {40, 40});  // [80, 120) x [240, 280)
    mask->gameObject()->AddComponent<RectMask2D>();
    // The corner is relative to the mask's own bottom-left corner: 80 - 20 = 60 and 240 + 10 =
    // 250.
    Paint(mask->transform(), "Wide", -20, 10, 80, 20);  // [60, 140) x [250, 270) before the cut
    Paint(canvas->transform(), "Outside", 140, 250, 20, 20, Color::green);  // not under the mask
    const Picture p = Draw();
    EXPECT_TRUE(Fills(p, 80, 250, 120, 270, kPaint32, 0));
    EXPECT_TRUE(Fills(p, 60, 250, 80, 270, kBlack, 0));
    EXPECT_TRUE(Fills(p, 120, 250, 140, 270, kBlack, 0));
    // This box starts exactly where the uncut one would have ended, and it is drawn after it. It
    // would vanish if the mask's clip stayed on for what follows.
    EXPECT_TRUE(Fills(p, 140, 250, 160, 270, Color32{0, 255, 0, 255}, 0));
}

TEST_F(UiRenderTest, LatinAndChineseTextDrawInsideTheirRectAndMeasureByTheirFonts) {
    if (!FontsPresent()) GTEST_SKIP() << "fonts-dejavu-core or fonts-droid-fallback is not installed";
    Text* text = Label(canvas->transform(), "Hello 你好", 30, 370, 300, 60, 32, Color{1, 0.5f, 0, 1});
    const Picture p = Draw();

    // While a GL context is open the layout measures with the real fonts.
    ASSERT_NE(dynamic_cast<TtfTextMeasurer*>(&TextMeasurer::Current()), nullptr);
    TextMeasurer& m = TextMeasurer::Current();
    const float hello = m.LineWidth("Hello", "Arial", 32, FontStyle::Normal);
    const float helloSpace = m.LineWidth("Hello ", "Arial", 32, FontStyle::Normal);
    const float all = m.LineWidth("Hello 你好", "Arial", 32, FontStyle::Normal);
    const float ni = m.LineWidth("你", "Arial", 32, FontStyle::Normal);
    EXPECT_GT(hello, 40.0f);
    EXPECT_GT(helloSpace, hello);
    EXPECT_GT(all, helloSpace + 40.0f);
    EXPECT_NEAR(ni, 32.0f, 6.0f);  // a Chinese character is about one em wide
    ASSERT_EQ(text->textLayout()->lines.size(), 1u);
    // The layout made during Draw has to agree with the measurer asked here, or the ink checks
    // below would look in the wrong columns.
    EXPECT_FLOAT_EQ(text->textLayout()->lineWidths[0], all);

    // Both scripts leave ink where the measurer says they are, and none outside the rect.
    const int left = 30;
    EXPECT_GT(p.LitIn(left, 370, left + static_cast<int>(hello), 430), 60);
    EXPECT_GT(p.LitIn(left + static_cast<int>(helloSpace) + 1, 370, left + static_cast<int>(all), 430), 60);
    // The rect spans y from 370 to 430; two rows of slack on either side allow for soft glyph
    // edges.
    EXPECT_EQ(p.LitIn(0, 0, kW, 368), 0);
    EXPECT_EQ(p.LitIn(0, 432, kW, kH), 0);
    EXPECT_EQ(p.LitIn(left + static_cast<int>(all) + 2, 0, kW, kH), 0);
    // Tinted by the text's colour: the strongest pixel is the colour itself.
    Color32 strongest{};
    // Soft edges mix the text colour with black and come out darker, so the pixel with the most
    // red is one that is fully covered. There 0.5 green shows as 128.
    for (const Color32& c : p.pixels) {
        if (c.r > strongest.r) strongest = c;
    }
    EXPECT_TRUE(Close(strongest, Color32{255, 128, 0, 255}, 2));
}

// A coloured part draws in its own colour, the rest in the text's; the tags leave no ink.
TEST_F(UiRenderTest, MarkedTextDrawsItsPartsInTheirColoursAndNotItsTags) {
    if (!FontsPresent()) GTEST_SKIP() << "fonts are not installed";
    Label(canvas->transform(), "<color=#ff0000>HHH</color>HHH", 30, 370, 400, 60, 32, Color{0, 0, 1, 1});
    const Picture p = Draw();
    TextMeasurer& m = TextMeasurer::Current();
    const int red = static_cast<int>(m.LineWidth("HHH", "Arial", 32, FontStyle::Normal));
    // The six letters share one font and size, so the width of the first three gives the column
    // where red should turn to blue.
    const int all = static_cast<int>(m.LineWidth("HHHHHH", "Arial", 32, FontStyle::Normal));
    auto count = [&p](int x0, int x1, auto&& want) {
        int n = 0;
        for (int y = 370; y < 430; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (want(p.At(x, y))) ++n;
            }
        }
        return n;
    };
    // Pixels where a glyph fades into black, or where the two colours meet, pass neither test.
    // With the two-pixel gap around the border, this lets the counts of the wrong colour be
    // exactly 0.
    auto isRed = [](const Color32& c) { return c.r > 200 && c.b < 40; };
    auto isBlue = [](const Color32& c) { return c.b > 200 && c.r < 40; };
    EXPECT_GT(count(30, 30 + red, isRed), 60);
    EXPECT_EQ(count(30, 30 + red - 2, isBlue), 0);
    EXPECT_GT(count(30 + red + 2, 30 + all, isBlue), 60);
    EXPECT_EQ(count(30 + red + 2, 30 + all, isRed), 0);
    EXPECT_EQ(p.LitIn(30 + all + 3, 0, kW, kH), 0) << "ink past the visible text: the tags were drawn";
}

TEST_F(UiRenderTest, ACanvasGroupAtHalfAlphaBlendsHalfOverTheCamerasPicture) {
    AddCamera(Color::blue, 0);
    // The group covers the whole screen with its corner at (0, 0), so positions inside it equal
    // screen pixels.
    RectTransform* group = AddBox(canvas->transform(), "Group", {180, 320}, {360, 640});
    group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Paint(group->transform(), "Red", 100, 100, 20, 20, Color::red);
    const Picture p = Draw();
    // Half red over half blue gives 127.5 in both channels, which may round either way, hence the
    // tolerance of 1.
    EXPECT_TRUE(Fills(p, 100, 100, 120, 120, Color32{128, 0, 128, 255}, 1));
    EXPECT_TRUE(Close(p.At(99, 99), Color32{0, 0, 255, 255}, 0));
}

TEST_F(UiRenderTest, CameraCanvasesDrawWithTheirCameraAndOverlaysOnTop) {
    Camera* screenCam = AddCamera(Color::black, 0);
    Camera* targetCam = AddCamera(Color::black, 0);
    // This camera draws into a picture half the screen's size, so what its canvas places at (200,
    // 100) is expected at (100, 50) there.
    targetCam->targetTexture = std::make_shared<RenderTexture>(kW / 2, kH / 2);

    Canvas* onScreen = AddCanvas("OnScreenCamera", 10);
    onScreen->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    onScreen->worldCamera = screenCam;
    Paint(onScreen->transform(), "Green", 20, 500, 60, 60, Color::green);
    Canvas* inTarget = AddCanvas("InTargetCamera");
    inTarget->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    inTarget->worldCamera = targetCam;
    Paint(inTarget->transform(), "Blue", 200, 100, 40, 40, Color::blue);
    // The overlay canvas sorts lower but still draws above every camera canvas.
    Paint(canvas->transform(), "Red", 50, 500, 60, 60, Color::red);

    const Picture p = Draw();
    // Green covers x from 20 to 80 and red x from 50 to 110. Only the strip left of 50 stays
    // green, because the overlay wins where they overlap.
    EXPECT_TRUE(Fills(p, 20, 500, 50, 560, Color32{0, 255, 0, 255}, 0));
    EXPECT_TRUE(Fills(p, 50, 500, 110, 560, Color32{255, 0, 0, 255}, 0));
    EXPECT_TRUE(Fills(p, 200, 100, 240, 140, kBlack, 0));  // not on the screen...
    const std::vector<Color32> target = targetCam->targetTexture->ReadPixels32();
    ASSERT_EQ(target.size(), static_cast<size_t>(kW / 2 * kH / 2));
    // ... but in its camera's picture, scaled to the target's size.
    const Picture t{kW / 2, kH / 2, target};
    EXPECT_TRUE(Fills(t, 100, 50, 120, 70, Color32{0, 0, 255, 255}, 0));
    EXPECT_TRUE(Close(t.At(99, 49), kBlack, 0));
    // This is screen point (50, 510) at half size. Both the green and the red box cover it on the
    // screen, so black here rules out the overlay canvas as well.
    EXPECT_TRUE(Close(t.At(25, 255), kBlack, 0));  // the screen camera's canvas is not in it
}

TEST_F(UiRenderTest, CommandsWithTheSameTextureAndClipShareADrawCall) {
    // Ten boxes, 20 wide and 10 apart, each with another colour: a change of colour must not start
    // a new draw call.
    for (int i = 0; i < 10; ++i) {
        Paint(canvas->transform(), "Box" + std::to_string(i), 10.0f + 30.0f * static_cast<float>(i), 10, 20,
              20, Color{0.1f * static_cast<float>(i), 1, 0, 1});
    }
    const Picture first = Draw();
    EXPECT_EQ(UiRenderer::lastFrameStats().drawCalls, 1);
    // The last box begins at x = 10 + 30 * 9 = 280, and its red is 0.9 * 255 = 229.5, rounded to
    // 230.
    EXPECT_TRUE(Close(first.At(285, 15), Color32{230, 255, 0, 255}, 1));

    // A masked box between them has its own clip: the run breaks around it.
    RectTransform* mask = AddBox(canvas->transform(), "Mask", {180, 200}, {40, 40});
    mask->gameObject()->AddComponent<RectMask2D>();
    Paint(mask->transform(), "Masked", 0, 0, 40, 40);
    Paint(canvas->transform(), "After", 10, 300, 20, 20);
    Draw();
    // One call for the ten boxes, one for the masked box and one for the box after it. That last
    // box has the clip of the first ten but can't join them without being drawn out of order.
    EXPECT_EQ(UiRenderer::lastFrameStats().drawCalls, 3);
}

TEST_F(UiRenderTest, SpritesDrawTheirImageByPathAndAMissingImageDrawsWhiteOnce) {
    const std::filesystem::path old = Resources::Root();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("oto_ui_sprites_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        Texture2D image(2, 2);
        image.SetPixel32(0, 0, {255, 0, 0, 255});
        image.SetPixel32(1, 0, {0, 255, 0, 255});
        image.SetPixel32(0, 1, {0, 0, 255, 255});
        image.SetPixel32(1, 1, {255, 255, 255, 255});
        const std::vector<std::uint8_t> png = image.EncodeToPNG();
        // The temporary stream is closed when the statement ends, so the file is complete before
        // the sprite is loaded. Binary mode keeps the PNG bytes unchanged where line ends would be
        // translated.
        std::ofstream(dir / "Quad.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Resources::SetRoot(dir);
    Image* quad = Paint(canvas->transform(), "Quad", 80, 540, 40, 40, Color::white);
    quad->SetSprite(Sprite::Load("Quad"));
    ASSERT_NE(quad->sprite(), nullptr);
    Image* missing = Paint(canvas->transform(), "Missing", 200, 540, 20, 20, Color::white);
    missing->SetSprite(Sprite::Create("No/Such/Image", {4, 4}, {0, 0, 4, 4}));

    LogCapture logs;
    // Two frames are drawn under one capture: a single log line then shows that the failed load is
    // remembered and not tried again each frame.
    Draw();
    const Picture p = Draw();
    // Each quarter shows its texel; the outer corners too, since UI images clamp at their edge.
    EXPECT_TRUE(Close(p.At(80, 540), Color32{255, 0, 0, 255}, 0));
    // Each texel covers 20 x 20 pixels, with centres near x = 90 and 110. The probes lie outside
    // those centres, where a blending filter with clamping still gives a pure colour, while
    // wrapping would mix in the opposite edge.
    EXPECT_TRUE(Close(p.At(85, 545), Color32{255, 0, 0, 255}, 0));
    EXPECT_TRUE(Close(p.At(119, 540), Color32{0, 255, 0, 255}, 0));
    EXPECT_TRUE(Close(p.At(80, 579), Color32{0, 0, 255, 255}, 0));
    EXPECT_TRUE(Close(p.At(119, 579), Color32{255, 255, 255, 255}, 0));
    EXPECT_TRUE(Fills(p, 200, 540, 220, 560, Color32{255, 255, 255, 255}, 0));
    EXPECT_EQ(logs.Count("No/Such/Image"), 1);

    // The root is global, so later tests would look for their files in a deleted folder if it
    // stayed.
    Resources::SetRoot(old);
    std::filesystem::remove_all(dir);
}

TEST_F(UiRenderTest, TheLineCacheKeepsTheMostRecentlyUsedLines) {
    if (!FontsPresent()) GTEST_SKIP() << "fonts are not installed";
    FontRasterizer& fonts = FontRasterizer::Instance();
    fonts.ClearCache();
    // Room for two lines, with a byte limit far too large to matter here, so only the number of
    // lines forces an eviction.
    fonts.SetCacheBudget(2, 1u << 30);
    // Has to be a copy: the counters run on from earlier use of the shared rasterizer, and only
    // the differences are checked.
    const auto before = fonts.cacheStats();
    auto render = [&](const char* s) { return fonts.RenderLine(s, "Arial", 20, FontStyle::Normal); };
    auto a = render("alpha");
    render("beta");
    render("alpha");  // hit: alpha is now the most recent
    render("gamma");  // evicts beta
    render("alpha");  // still there
    render("beta");   // drawn again
    const auto& after = fonts.cacheStats();
    // Hits are the second and third alpha. Misses are the first alpha, beta, gamma and the second
    // beta. The evictions are beta, pushed out by gamma, and then gamma, pushed out by the
    // returning beta.
    EXPECT_EQ(after.hits - before.hits, 2);
    EXPECT_EQ(after.misses - before.misses, 4);
    EXPECT_EQ(after.evictions - before.evictions, 2);
    EXPECT_EQ(after.entries, 2u);
    fonts.ClearCache();
    // A line handed out outlives its cache entry.
    ASSERT_NE(a->texture, nullptr);
    EXPECT_GT(a->width, 20);
    bool ink = false;
    for (const Color32& c : a->texture->pixels()) ink = ink || c.a > 128;
    EXPECT_TRUE(ink);
    // Bold and Chinese lines are pictures too; an empty line is none.
    EXPECT_GT(fonts.RenderLine("alpha", "Arial", 20, FontStyle::Bold)->width, 0);
    EXPECT_NE(fonts.RenderLine("耳垢", "Arial", 20, FontStyle::Normal)->texture, nullptr);
    EXPECT_EQ(fonts.RenderLine("", "Arial", 20, FontStyle::Normal)->texture, nullptr);
    // The rasterizer is shared by the whole process, so the two-line limit must not stay; this
    // leaves 1024 lines and 32 MiB.
    fonts.SetCacheBudget(1024, 32u << 20);
}

// SDL's input events become pointer, text and key calls in bottom-left screen pixels, and
// reach the UI through the event system.
TEST_F(UiRenderTest, WindowPointerEventsReachTheUi) {
    std::vector<std::string> got;
    WindowEvents ev;
    auto at = [&](const char* what) {
        // The label is captured by value because the returned handler lives on after this call,
        // while the list is captured by reference so that all handlers write into one sequence.
        return [&got, what](int id, float x, float y) {
            got.push_back(std::string(what) + " " + std::to_string(id) + " " +
                          std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y)));
        };
    };
    ev.pointerDown = at("down");
    ev.pointerMove = at("move");
    ev.pointerUp = at("up");
    ev.text = [&got](const std::string& s) { got.push_back("text " + s); };
    ev.key = [&got](WindowKey k) { got.push_back("key " + std::to_string(static_cast<int>(k))); };
    // Empty handlers drain the queue without a trace, so the comparison below sees only the events
    // pushed here.
    s_Window->PumpEvents({});  // whatever was queued before

    auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep their fields in different members of the SDL_Event union,
        // so each kind has to fill its own.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    // SDL gives finger positions as fractions of the window, measured from the top: (0.25, 0.75)
    // becomes x = 0.25 * 360 = 90 and y = (1 - 0.75) * 640 = 160.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEMOTION, 5, 5);  // not pressed: no pointer
    mouse(SDL_MOUSEBUTTONDOWN, 10, 40);
    mouse(SDL_MOUSEMOTION, 20, 40);
    mouse(SDL_MOUSEBUTTONUP, 20, 40);
    // SDL can send a mouse event for a touch as well. It must be dropped, or one touch would press
    // twice.
    mouse(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_TOUCH_MOUSEID);  // made up from a touch
    Screen::multiTouchEnabled = false;
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);  // a second finger, ignored
    finger(SDL_FINGERUP, 78, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "耳");
    SDL_PushEvent(&text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&key);
    s_Window->PumpEvents(ev);
    // Eleven events go in and seven calls come out, in the order they were pushed. Mouse y is
    // turned over, 640 - 40 = 600, and finger 77 is reported as pointer 0, not under SDL's own id.
    const std::vector<std::string> expected = {
        "down 0 10 600", "move 0 20 600", "up 0 20 600", "down 0 90 160", "up 0 180 160", "text 耳", "key 0"};
    EXPECT_EQ(got, expected);

    got.clear();
    Screen::multiTouchEnabled = true;
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    // Fingers take the lowest free pointer id: 5 gets 0, 6 gets 1, and lifting 5 frees 0 for
    // finger 7.
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);  // takes the free id 0 again
    s_Window->PumpEvents(ev);
    EXPECT_EQ(got, (std::vector<std::string>{"down 0 180 320", "down 1 180 320", "up 0 180 320",
                                             "down 0 180 320"}));
    // Both fingers still down are lifted and pumped away, so that no pointer stays pressed for the
    // click below or for later tests in this window.
    finger(SDL_FINGERUP, 6, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    s_Window->PumpEvents({});
    Screen::multiTouchEnabled = false;

    // A click through the whole chain: near the top of the screen, where a y that was not
    // turned over would miss.
    AddEventSystem();
    // The button covers y from 580 to 620. A click 40 pixels below the top is at 640 - 40 = 600
    // and hits it.
    Image* image = Paint(canvas->transform(), "Button", 10, 580, 60, 40);
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick.Add(&clicks, 0, [&clicks] { ++clicks; });
    WindowEvents toUi;
    toUi.pointerDown = [](int id, float x, float y) { EventSystem::InjectPointerDown(id, {x, y}); };
    toUi.pointerUp = [](int id, float x, float y) { EventSystem::InjectPointerUp(id, {x, y}); };
    Frame();
    mouse(SDL_MOUSEBUTTONDOWN, 40, 40);
    mouse(SDL_MOUSEBUTTONUP, 40, 40);
    s_Window->PumpEvents(toUi);
    // The handlers only inject the press and the release; the click is checked after one more
    // frame has run the event system.
    Frame();
    EXPECT_EQ(clicks, 1);
}

// A small HUD, saved as a picture to look at: a coin bar, a progress bar, a button and a Chinese
// label, laid out on the game's 768 x 1366 reference canvas.
TEST_F(UiRenderTest, AHudPicture) {
    if (!FontsPresent()) GTEST_SKIP() << "fonts are not installed";
    AddCamera(Color{0.55f, 0.75f, 0.85f, 1}, 0);
    Canvas* hud = AddCanvas("Hud", 1);
    hud->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* root = hud->rectTransform();
    // Both anchors are the same point and the pivot is the middle, so pos is the distance from
    // that point to the box's centre. The coin bar, for example, is centred 70 units below the top
    // edge.
    auto box = [&](Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
        return AddRect(parent, name, anchor, anchor, {0.5f, 0.5f}, pos, size);
    };
    auto text = [&](RectTransform* rt, const std::string& s, int size, const Color& c, TextAnchor a,
                    FontStyle st) {
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetColor(c);
        t->SetAlignment(a);
        t->SetFontStyle(st);
        return t;
    };
    // The coin bar: a dark strip, a coin drawn into a texture, and the count.
    RectTransform* bar = box(root->transform(), "CoinBar", {0.5f, 1}, {0, -70}, {700, 90});
    bar->gameObject()->AddComponent<Image>()->SetColor({0.1f, 0.12f, 0.2f, 0.75f});
    auto coin = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The centre of a 64-pixel square lies between pixels 31 and 32, hence 31.5. Within 24
            // the coin is bright, out to 31 it has a darker rim, and the corners are not written
            // and stay clear.
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
            const auto shade = static_cast<std::uint8_t>(d < 24 ? 255 : 200);
            if (d < 31) coin->SetPixel32(x, y, {shade, static_cast<std::uint8_t>(shade * 0.8f), 40, 255});
        }
    }
    RectTransform* coinRt = box(bar->transform(), "Coin", {0, 0.5f}, {55, 0}, {64, 64});
    coinRt->gameObject()->AddComponent<RawImage>()->SetTexture(coin);
    text(box(bar->transform(), "Coins", {0, 0.5f}, {250, 0}, {260, 70}), "12,580", 48, Color::white,
         TextAnchor::MiddleLeft, FontStyle::Bold);
    text(box(bar->transform(), "Level", {1, 0.5f}, {-130, 0}, {220, 70}), "第 3 关", 44, {1, 0.85f, 0.3f, 1},
         TextAnchor::MiddleRight, FontStyle::Normal);
    // Progress: a track and its fill.
    RectTransform* track = box(root->transform(), "Track", {0.5f, 1}, {0, -160}, {600, 28});
    track->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.35f});
    Image* fill =
        box(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {600, 28})->gameObject()->AddComponent<Image>();
    fill->SetColor({0.3f, 0.85f, 0.4f, 1});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // 0.6 of the 600-unit track is a fill 360 units long.
    fill->SetFillAmount(0.6f);
    // The Chinese label and the button.
    text(box(root->transform(), "Task", {0.5f, 0.5f}, {0, 120}, {700, 120}), "清理耳垢，让病人听得更清楚！",
         44, {0.1f, 0.15f, 0.3f, 1}, TextAnchor::MiddleCenter, FontStyle::Normal);
    RectTransform* button = box(root->transform(), "Button", {0.5f, 0}, {0, 220}, {420, 130});
    button->gameObject()->AddComponent<Image>()->SetColor({1, 0.55f, 0.2f, 1});
    text(box(button->transform(), "Caption", {0.5f, 0.5f}, {0, 0}, {400, 110}), "开始治疗 Start", 52,
         Color::white, TextAnchor::MiddleCenter, FontStyle::Bold);

    Frame();
    const std::string path = (std::filesystem::temp_directory_path() / "oto_ui_test.png").string();
    // The file has a fixed name and is not deleted, so that it can be opened after the run. No
    // frame runs between this and ScreenPicture, so the checks below read the same drawing.
    ASSERT_TRUE(ScreenCapture::CaptureScreenshotNow(path));
    const Picture p = ScreenPicture();
    // 360 / 768 = 0.46875 pixels per unit, which makes the canvas about 1365 units high. The
    // label's centre is then at 1365 / 2 + 120, about 803, the row used below.
    const float s = static_cast<float>(kW) / 768.0f;  // the scaler follows the width
    // Dark ink over the sky in the label's row, and white caption pixels on the orange button.
    int ink = 0;
    for (int y = static_cast<int>((803 - 30) * s); y < static_cast<int>((803 + 30) * s); ++y) {
        for (int x = 0; x < kW; ++x) {
            const Color32 c = p.At(x, y);
            // The sky's channels add up to about 548 and the label's colour to about 141, so 350
            // separates ink from background even at soft edges.
            ink += c.r + c.g + c.b < 350 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200);
    int white = 0;
    // The button spans 174 to 594 by 155 to 285 units, and this box stays inside it. It has to:
    // the sky's blue is about 217 and would pass as white, while the orange has only 51.
    for (int y = static_cast<int>(170 * s); y < static_cast<int>(270 * s); ++y) {
        for (int x = static_cast<int>(194 * s); x < static_cast<int>(574 * s); ++x)
            white += p.At(x, y).b > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace oto
