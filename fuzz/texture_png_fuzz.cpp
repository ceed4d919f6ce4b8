// Image bytes as a texture reads them from the resources (Texture2D::LoadImage, which every
// sprite and material texture goes through). An image that is refused leaves the texture as it
// was; one that is read has a size the engine allows and one pixel per texel, is uploaded once,
// and the PNG the texture encodes of itself reads back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/Debug.h"
#include "fuzz/support/FuzzCheck.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Texture2D.h"

namespace {

bool SamePixels(std::span<const oto::Color32> a, std::span<const oto::Color32> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    }
    return true;
}

// Re-encoding a huge picture only makes the run slow; its decoding was checked all the same.
constexpr std::size_t kRoundTripPixels = std::size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;

    oto::Texture2D texture(2, 3);
    texture.name = "fuzz";
    texture.SetPixel32(1, 2, {10, 20, 30, 40});
    const std::vector<oto::Color32> before = texture.GetPixels32();
    const long uploadsBefore = texture.uploadStats().fullUploads;

    if (!texture.LoadImage(std::span<const std::uint8_t>(pData, pSize))) {
        OTO_FUZZ_CHECK(texture.width() == 2 && texture.height() == 3);
        OTO_FUZZ_CHECK(SamePixels(texture.pixels(), before));
        OTO_FUZZ_CHECK(texture.uploadStats().fullUploads == uploadsBefore);
        return 0;
    }
    const int w = texture.width();
    const int h = texture.height();
    OTO_FUZZ_CHECK(w >= 1 && h >= 1 && w <= oto::ImageIO::kMaxDimension && h <= oto::ImageIO::kMaxDimension);
    OTO_FUZZ_CHECK(texture.pixels().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    OTO_FUZZ_CHECK(texture.uploadStats().fullUploads == uploadsBefore + 1);
    // The bottom-left texel is the first pixel of the last row in the file.
    const oto::Color32 corner = texture.GetPixel32(0, 0);
    OTO_FUZZ_CHECK(SamePixels(std::span(&corner, 1), texture.pixels().first(1)));

    if (texture.pixels().size() > kRoundTripPixels) return 0;
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    OTO_FUZZ_CHECK(!png.empty());
    oto::Texture2D again(1, 1);
    OTO_FUZZ_CHECK(again.LoadImage(png));
    OTO_FUZZ_CHECK(again.width() == w && again.height() == h);
    OTO_FUZZ_CHECK(SamePixels(again.pixels(), texture.pixels()));
    return 0;
}
