/*
 * Converts between image files in memory and bottom-row-first RGBA8 arrays, using stb for the
 * formats. Decode checks the input, lets stb expand it to four channels and flips the rows into
 * the caller's vector. EncodePng flips them back and collects stb's output in a byte vector, where
 * empty means failure. WritePng builds on EncodePng and puts the bytes on disk through a temporary
 * file.
 */
#include "engine/render/ImageIO.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Makes stb itself refuse larger sides while it parses the file. It equals ImageIO::kMaxDimension,
// and the two have to change together.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace oto {

bool ImageIO::Decode(std::span<const std::uint8_t> bytes, int& width, int& height,
                     std::vector<Color32>& pixels, std::string& error) {
    // stb takes the length as an int, so a larger buffer is turned away before the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "no image data";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels merely receives the file's own
    // count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unreadable image";
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxDimension || h > kMaxDimension) {
        stbi_image_free(data);
        error = "image too large";
        return false;
    }
    // The outputs are first written here, after the checks, so a failed decode leaves the caller's
    // width, height and pixels as they were.
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // With h = 3, array row 0 comes from file row 2, row 1 from row 1 and row 2 from row 0.
        // The copy counts 4 bytes per pixel, so Color32 must stay exactly four bytes.
        const stbi_uc* row = data + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w)], row,
                    static_cast<size_t>(w) * 4);
    }
    stbi_image_free(data);
    return true;
}

std::vector<std::uint8_t> ImageIO::EncodePng(int width, int height, std::span<const Color32> pixels) {
    std::vector<std::uint8_t> out;
    // The sign tests come first because a negative size cast to size_t would turn into a huge
    // number.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return out;
    }
    std::vector<Color32> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    &pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width)],
                    static_cast<size_t>(width) * sizeof(Color32));
    }
    // Captures nothing, so it converts to the plain function pointer stb expects; the output
    // vector travels through context instead.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_png_to_func(sink, &out, width, height, 4, flipped.data(), width * 4) == 0) out.clear();
    return out;
}

bool ImageIO::WritePng(const std::string& path, int width, int height, std::span<const Color32> pixels) {
    const std::vector<std::uint8_t> png = EncodePng(width, height, pixels);
    if (png.empty()) {
        Debug::LogError("The picture " + path + " cannot be encoded");
        return false;
    }
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Pushes buffered bytes out so that a write error shows in the stream state. A failed open
        // is caught by the same test.
        out.flush();
        if (!out) {
            Debug::LogError("The picture " + path + " cannot be written");
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Debug::LogError("The picture " + path + " cannot be written: " + ec.message());
        // Reuses ec, so the rename's message has to be logged before this call.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace oto
