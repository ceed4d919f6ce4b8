#pragma once
// PNG and JPEG in, PNG out. Pixel arrays are RGBA8 with the bottom row first, as textures
// hold them; image files store the top row first, so rows are flipped on the way.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace oto {

class ImageIO {
  public:
    // Larger images are refused as corrupt or hostile.
    static constexpr int kMaxDimension = 8192;

    // Decodes a PNG or JPEG; false (with `error` filled) when the bytes are not a readable image.
    static bool Decode(std::span<const std::uint8_t> bytes, int& width, int& height,
                       std::vector<Color32>& pixels, std::string& error);
    // Empty when the size does not match the pixels.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
    // Writes through a temporary file and a rename, so a reader never sees half a picture.
    // False (logged) on failure.
    static bool WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels);
};

}  // namespace oto
