#include "engine/render/ImageIO.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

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
namespace {

// What the PNG checks ahead of stb_image find.
struct PngScan {
    // The PNG without its empty IDAT chunks, or nothing when it has none. An empty IDAT adds no
    // data, but stb_image copies its zero bytes into a buffer it has not allocated yet when one
    // comes first (a null pointer given to memcpy, which lets the compiler drop its null checks).
    std::vector<std::uint8_t> withoutEmptyData;
    // An IDAT chunk claims more bytes than the file holds: stb_image would first grow its buffer
    // to that size (up to 2 GB for a file of a hundred bytes) and only then find the data missing.
    bool dataPastTheEnd = false;
};

PngScan ScanPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngScan scan;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return scan;
    std::vector<std::uint8_t> kept;
    size_t copiedTo = 0;
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        const bool data = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        if (length > bytes.size() - at - 8) {
            scan.dataPastTheEnd = data;
            break;
        }
        if (length == 0 && data) {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copiedTo),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
            copiedTo = std::min(at + 12, bytes.size());  // its checksum may be cut off
        }
        at += 12 + length;
    }
    if (copiedTo == 0) return scan;
    kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copiedTo), bytes.end());
    scan.withoutEmptyData = std::move(kept);
    return scan;
}

// True when the bytes would be read as a JPEG (its start marker after any fill bytes, as the
// decoder looks for it) and a huffman table in them (a DHT segment, wherever a marker for one
// appears) holds more than the 256 codes a table has room for. stb_image's version here does not
// check, and writes past its tables.
bool HasOversizedHuffmanTable(std::span<const std::uint8_t> bytes) {
    size_t start = 0;
    if (bytes.empty() || bytes[0] != 0xff) return false;
    while (start < bytes.size() && bytes[start] == 0xff) ++start;
    if (start >= bytes.size() || bytes[start] != 0xd8) return false;
    for (size_t at = start; at + 4 <= bytes.size(); ++at) {
        if (bytes[at] != 0xff || bytes[at + 1] != 0xc4) continue;
        long left = ((long{bytes[at + 2]} << 8) | long{bytes[at + 3]}) - 2;
        size_t table = at + 4;
        // The decoder reads bytes past the end as zeros.
        while (left > 0 && table < bytes.size()) {
            long codes = 0;
            for (size_t i = table + 1; i <= table + 16 && i < bytes.size(); ++i) codes += bytes[i];
            if (codes > 256) return true;
            left -= 17 + codes;
            table += 17 + static_cast<size_t>(codes);
        }
    }
    return false;
}

}  // namespace

bool ImageIO::Decode(std::span<const std::uint8_t> bytes, int& width, int& height,
                     std::vector<Color32>& pixels, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "no image data";
        return false;
    }
    if (HasOversizedHuffmanTable(bytes)) {
        error = "a JPEG huffman table holds more than 256 codes";
        return false;
    }
    const PngScan png = ScanPng(bytes);
    if (png.dataPastTheEnd) {
        error = "a PNG data chunk runs past the end of the file";
        return false;
    }
    if (!png.withoutEmptyData.empty()) bytes = png.withoutEmptyData;
    int w = 0;
    int h = 0;
    int channels = 0;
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
    width = w;
    height = h;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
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
