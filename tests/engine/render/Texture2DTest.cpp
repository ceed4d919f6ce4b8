/*
 * Checks how Texture2D stores, converts, wraps, blends, uploads, encodes and loads pixels. The
 * tests build small textures from a few named colours and compare what comes back through another
 * way of reading them. Refused input is judged twice: by the lines a LogCapture collects, and by
 * the pixels staying as they were. The resource tests write real files under a temporary folder
 * and point the global Resources root at it for the length of one test.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageIO.h"

namespace oto {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

TEST(Texture2DTest, PixelsStartClearAndRoundTripThroughColours) {
    Texture2D t(4, 3);
    EXPECT_EQ(t.GetPixels32().size(), 12u);
    EXPECT_EQ(t.GetPixel32(3, 2), Color32{});
    // Channels are scaled by 255 and rounded to the nearest byte: 0.5 gives 127.5 and so 128, 0.25
    // gives 63.75 and so 64.
    t.SetPixel(1, 2, Color{1, 0.5f, 0, 0.25f});
    EXPECT_EQ(t.GetPixel32(1, 2), (Color32{255, 128, 0, 64}));
    EXPECT_NEAR(t.GetPixel(1, 2).g, 128 / 255.0f, 1e-6f);
    // Out-of-range and non-finite channels clamp; NaN reads as 0.
    EXPECT_EQ(Color32::FromColor({2, -1, std::nanf(""), 1}), (Color32{255, 0, 0, 255}));
    // Writes outside the texture go nowhere.
    t.SetPixel32(4, 0, kRed);
    t.SetPixel32(-1, 0, kRed);
    t.SetPixel32(0, 3, kRed);
    // Without a bounds check (4, 0) would land on index 4, which is pixel (0, 1), and (0, 3) on
    // index 12, one past the end.
    for (const Color32& p : t.GetPixels32()) {
        if (p == kRed) ADD_FAILURE() << "a write outside the texture landed inside it";
    }
    // Row-major, bottom row first.
    t.SetPixel32(2, 1, kBlue);
    EXPECT_EQ(t.GetPixels32()[1 * 4 + 2], kBlue);
}

TEST(Texture2DTest, ReadsOutsideTheTextureFollowTheWrapMode) {
    Texture2D t(3, 1);
    t.SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue});
    struct Case {
        TextureWrapMode mode;
        int x;
        Color32 expected;
    };
    // Mirror walks a row of three as 0 1 2 2 1 0 and starts over every six pixels, so x = 4 reads
    // pixel 1, and x = -4 is the same as x = 2. Repeat takes x modulo 3 and keeps it non-negative,
    // so -1 reads pixel 2.
    const std::vector<Case> cases = {
        {TextureWrapMode::Repeat, -1, kBlue}, {TextureWrapMode::Repeat, 3, kRed},
        {TextureWrapMode::Repeat, 7, kGreen}, {TextureWrapMode::Clamp, -5, kRed},
        {TextureWrapMode::Clamp, 9, kBlue},   {TextureWrapMode::Mirror, -1, kRed},
        {TextureWrapMode::Mirror, 3, kBlue},  {TextureWrapMode::Mirror, 4, kGreen},
        {TextureWrapMode::Mirror, -4, kBlue},
    };
    for (const auto& c : cases) {
        t.wrapMode = c.mode;
        EXPECT_EQ(t.GetPixel32(c.x, 0), c.expected) << "mode " << static_cast<int>(c.mode) << " x " << c.x;
    }
}

TEST(Texture2DTest, BilinearReadsBlendBetweenPixelCentres) {
    Texture2D t(2, 1);
    t.wrapMode = TextureWrapMode::Clamp;
    t.SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, kWhite});
    // Two pixels have their centres at u = 0.25 and 0.75, so u = 0.5 is an even mix of black and
    // white. Beyond the outer centres clamping leaves only the edge pixel, and a NaN coordinate
    // reads as the left end.
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(0.75f, 0.5f).r, 1.0f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(5.0f, 0.5f).r, 1.0f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(std::nanf(""), 0.5f).r, 0.0f, 1e-6f);
}

TEST(Texture2DTest, BadArraysAndBlocksAreRefusedWithALogLine) {
    LogCapture log;
    Texture2D t(2, 2);
    t.Fill(kGreen);
    t.SetPixels32(std::vector<Color32>(3, kRed));
    t.SetPixels32(1, 1, 2, 1, std::vector<Color32>(2, kRed));  // one pixel past the right edge
    t.SetPixels32(0, 0, 1, 1, std::vector<Color32>(2, kRed));  // too many pixels for the block
    EXPECT_EQ(log.Count("does not fit"), 2);
    EXPECT_TRUE(log.Contains("got 3 pixels"));
    for (const Color32& p : t.GetPixels32()) EXPECT_EQ(p, kGreen);

    // A block is filled row by row from its bottom-left corner: this one is one wide and two high,
    // so red lands on (1, 0) and blue on (1, 1).
    t.SetPixels32(1, 0, 1, 2, std::vector<Color32>{kRed, kBlue});
    EXPECT_EQ(t.GetPixel32(1, 0), kRed);
    EXPECT_EQ(t.GetPixel32(1, 1), kBlue);
    EXPECT_EQ(t.GetPixel32(0, 1), kGreen);

    Texture2D tooBig(0, 100000);
    EXPECT_EQ(tooBig.width(), 1);
    EXPECT_EQ(tooBig.height(), ImageIO::kMaxDimension);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST(Texture2DTest, ApplyRowsCountsOnlyTheRowsAskedForClampedToTheTexture) {
    Texture2D t(8, 10);
    struct Case {
        int y0, y1;
        long rows;  // uploaded by this call
    };
    // Rows are the half-open range [y0, y1) cut to [0, 10): {-3, 2} leaves rows 0 and 1, {7, 100}
    // leaves 7 to 9. An empty or reversed range uploads nothing and must not count as a call
    // either, so the totals are 18 rows in 4 calls.
    const std::vector<Case> cases = {{2, 5, 3}, {-3, 2, 2}, {5, 5, 0}, {6, 4, 0}, {7, 100, 3}, {-10, 50, 10}};
    long total = 0;
    long calls = 0;
    for (const auto& c : cases) {
        // The counters add up over the texture's life, so each case is measured as a difference.
        const long before = t.uploadStats().rowsUploaded;
        t.ApplyRows(c.y0, c.y1);
        EXPECT_EQ(t.uploadStats().rowsUploaded - before, c.rows) << c.y0 << ".." << c.y1;
        total += c.rows;
        calls += c.rows > 0 ? 1 : 0;
    }
    EXPECT_EQ(t.uploadStats().rowsUploaded, total);
    EXPECT_EQ(t.uploadStats().rowUploads, calls);
    EXPECT_EQ(t.uploadStats().fullUploads, 0);
    t.Apply();
    EXPECT_EQ(t.uploadStats().fullUploads, 1);
}

// Pixel (0, 0) is the bottom-left one; image files hold the top row first.
TEST(Texture2DTest, PngFilesHoldTheTopRowFirstAndLoadBackTheSame) {
    Texture2D t(2, 2);
    t.SetPixels32(std::vector<Color32>{kRed, kGreen, kBlue, {10, 20, 30, 40}});  // bottom row: red, green
    const std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    int w = 0;
    int h = 0;
    int n = 0;
    // Decoding with stb directly shows the real row order of the file. A round trip through
    // LoadImage alone would also pass if neither direction turned the rows over. The last argument
    // asks for four channels, so the second row starts at byte 2 * 4 = 8.
    stbi_uc* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ((Color32{raw[0], raw[1], raw[2], raw[3]}), kBlue);   // top-left in the file
    EXPECT_EQ((Color32{raw[8], raw[9], raw[10], raw[11]}), kRed);  // bottom-left
    stbi_image_free(raw);

    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
    // LoadImage uploads the new pixels itself; no Apply call is needed after it.
    EXPECT_EQ(back.uploadStats().fullUploads, 1);
}

TEST(Texture2DTest, UnreadableImagesLeaveTheTextureAsItWas) {
    LogCapture log;
    Texture2D t(3, 3);
    t.Fill(kGreen);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {1, 2, 3, 4, 5},
        // A PNG signature and a header chunk that claims 100000 x 100000 pixels.
        {0x89, 'P',  'N',  'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
         1,    0x86, 0xA0, 0,   1,    0x86, 0xA0, 8,    6, 0, 0, 0,  0,   0,   0,   0},
    };
    for (const auto& bytes : bad) EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_EQ(log.Count("cannot be read"), 3);
    EXPECT_EQ(t.width(), 3);
    for (const Color32& p : t.GetPixels32()) EXPECT_EQ(p, kGreen);
}

TEST(Texture2DTest, CopyTextureCopiesThePixelsOfSameSizedTextures) {
    LogCapture log;
    Texture2D a(2, 2);
    Texture2D b(2, 2);
    Texture2D c(3, 2);
    a.SetPixel32(1, 1, kBlue);
    EXPECT_TRUE(Graphics::CopyTexture(a, b));
    EXPECT_EQ(b.GetPixels32(), a.GetPixels32());
    EXPECT_FALSE(Graphics::CopyTexture(a, c));
    EXPECT_TRUE(log.Contains("does not fit"));
}

class TextureResourceTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_Root = std::filesystem::temp_directory_path() / ("oto_texture_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Root / "Art");
        m_DefaultRoot = Resources::Root();
        Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        // The root is global, so it goes back before the folder it points to is deleted.
        Resources::SetRoot(m_DefaultRoot);
        std::filesystem::remove_all(m_Root);
    }
    std::filesystem::path m_Root;
    std::filesystem::path m_DefaultRoot;
};

TEST_F(TextureResourceTest, ImagesLoadByPathOnceAndBrokenOnesGiveNull) {
    std::vector<Color32> pixels(4 * 2, kRed);
    pixels[0] = kBlue;
    ASSERT_TRUE(ImageIO::WritePng((m_Root / "Art/Swatch.png").string(), 4, 2, pixels));
    EXPECT_FALSE(std::filesystem::exists(m_Root / "Art/Swatch.png.tmp"));
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(m_Root / "Art/Broken.png") << "not a picture";

    auto t = Texture2D::Load("Art/Swatch");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Swatch");
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->GetPixel32(0, 0), kBlue);
    // The second load returns the same object, not an equal copy.
    EXPECT_EQ(Texture2D::Load("Art/Swatch"), t);
    EXPECT_EQ(Texture2D::Load("Art/Missing"), nullptr);

    // Capturing starts only here, so the missing path above adds nothing to this log.
    LogCapture log;
    EXPECT_EQ(Texture2D::Load("Art/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.png cannot be read"));
}

}  // namespace
}  // namespace oto
