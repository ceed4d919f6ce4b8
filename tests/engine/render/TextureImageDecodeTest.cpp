#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// A PNG may hold empty IDAT chunks (some writers emit one first). They add no pixels; the image
// reads as it does without them, with no undefined behaviour inside the decoder.
TEST(TextureImageDecodeTest, EmptyDataChunksAreReadAsNothing) {
    Texture2D source(2, 2);
    source.SetPixels32(std::vector<Color32>{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 4}});
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_GT(png.size(), 33u);
    // Signature (8) and the header chunk (25): the first data chunk follows.
    ASSERT_EQ(std::memcmp(png.data() + 33 + 4, "IDAT", 4), 0);
    const std::uint8_t empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xaf, 0x06, 0x1e};
    std::vector<std::uint8_t> withEmpty(png.begin(), png.begin() + 33);
    withEmpty.insert(withEmpty.end(), empty, empty + 12);
    withEmpty.insert(withEmpty.end(), png.begin() + 33, png.end() - 12);
    withEmpty.insert(withEmpty.end(), empty, empty + 12);
    withEmpty.insert(withEmpty.end(), png.end() - 12, png.end());

    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(withEmpty));
    EXPECT_EQ(loaded.width(), 2);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.GetPixels32(), source.GetPixels32());

    // The only data chunk empty, at the very end with its checksum cut off: refused, no more.
    std::vector<std::uint8_t> onlyEmpty(png.begin(), png.begin() + 33);
    onlyEmpty.insert(onlyEmpty.end(), empty, empty + 9);
    EXPECT_FALSE(loaded.LoadImage(onlyEmpty));
    EXPECT_EQ(loaded.width(), 2);
}

// A PNG whose data chunk claims far more bytes than the file holds is refused before the decoder
// grows a buffer to the claimed size (a gigabyte, for a file of fifty bytes).
TEST(TextureImageDecodeTest, APngDataChunkLongerThanTheFileIsRefusedUpFront) {
    Texture2D source(4, 4);
    std::vector<std::uint8_t> png = source.EncodeToPNG();
    ASSERT_EQ(std::memcmp(png.data() + 33 + 4, "IDAT", 4), 0);
    png[33] = 0x40;  // 1 GB and a little
    LogCapture log;
    Texture2D loaded(2, 1);
    EXPECT_FALSE(loaded.LoadImage(png));
    EXPECT_TRUE(log.Contains("a PNG data chunk runs past the end of the file"));
    EXPECT_EQ(loaded.width(), 2);
}

// A JPEG whose huffman table claims more codes than a table holds (257 of 256) is refused with a
// log line, instead of the decoder writing past its tables: a whole table, and one cut off by the
// end of the file (the decoder reads what is missing as zeros).
TEST(TextureImageDecodeTest, AJpegHuffmanTableWithTooManyCodesIsRefused) {
    std::vector<std::uint8_t> whole = {0xff, 0xd8, 0xff, 0xc4, 0x01, 0x14, 0x00};
    whole.insert(whole.end(), 14, 0);
    whole.insert(whole.end(), {2, 255});
    whole.insert(whole.end(), 257, 0x01);
    whole.insert(whole.end(), {0xff, 0xd9});
    // A first table of 4 codes, then the counts of a second one that the file ends inside.
    std::vector<std::uint8_t> cut = {0xff, 0xd8, 0xff, 0xc4, 0x47, 0x97, 0x00, 4};
    cut.insert(cut.end(), 15, 0);
    cut.insert(cut.end(), 4, 0x01);
    cut.insert(cut.end(), {0x10, 255, 2});

    // The decoder takes fill bytes before the start marker too.
    std::vector<std::uint8_t> filled = {0xff, 0xff};
    filled.insert(filled.end(), whole.begin() + 1, whole.end());

    for (const auto& jpeg : {whole, cut, filled}) {
        LogCapture log;
        Texture2D texture(3, 1);
        EXPECT_FALSE(texture.LoadImage(jpeg));
        EXPECT_TRUE(log.Contains("more than 256 codes"));
        EXPECT_EQ(texture.width(), 3);
    }
}

}  // namespace
}  // namespace oto
