/*
 * Packs a picture into a PNG held in memory. EncodeCompactPng picks RGB or RGBA, turns the rows
 * into filtered bytes, deflates them in one go and wraps the result in chunks, whose lengths and
 * checksums Chunk writes. Bad sizes and a failed compression both give an empty vector, so callers
 * must test for that.
 */
#include "PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace content {

namespace {

// PNG numbers are big-endian, so the top byte goes first: 768 becomes 0, 0, 3, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, std::string_view kind, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum runs over the kind and the data but not the length, hence the start is taken
    // after the length is written.
    const size_t start = out.size();
    out.insert(out.end(), kind.begin(), kind.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Returns whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. Ties must
// go to a, then b, as decoders repeat the same choice: 10, 20, 15 gives p = 15 and so returns c.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> EncodeCompactPng(int width, int height, std::span<const oto::Color32> pixels) {
    std::vector<std::uint8_t> out;
    // The factors are widened before multiplying, so a large picture can't overflow int and slip
    // past the check.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return out;
    }
    bool opaque = true;
    for (const oto::Color32& p : pixels) opaque = opaque && p.a == 255;
    const int channels = opaque ? 3 : 4;
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);

    // Rows top first (the file's order), each with the filter that leaves the smallest sum of
    // magnitudes: the usual choice, which deflate then packs well.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    // Each row takes one filter byte and then its stride: a 2 by 2 opaque picture has a stride of
    // 6 and 14 raw bytes.
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    std::array<std::vector<std::uint8_t>, 5> candidates;
    for (auto& c : candidates) c.resize(stride);
    for (int y = 0; y < height; ++y) {
        // The source is bottom row first, so file row 0 reads source row height - 1.
        const oto::Color32* src = pixels.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* dst = row.data() + static_cast<size_t>(x) * static_cast<size_t>(channels);
            dst[0] = src[x].r;
            dst[1] = src[x].g;
            dst[2] = src[x].b;
            if (channels == 4) dst[3] = src[x].a;
        }
        long best = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; ++f) {
            long sum = 0;
            for (size_t i = 0; i < stride; ++i) {
                // Neighbours are whole pixels back, not bytes, so red is predicted from red. Left
                // of the first pixel, and above the first row, they count as 0.
                const int a = i >= static_cast<size_t>(channels) ? row[i - static_cast<size_t>(channels)] : 0;
                const int b = previous[i];
                const int c = i >= static_cast<size_t>(channels) ? previous[i - static_cast<size_t>(channels)] : 0;
                const int predictor = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : Paeth(a, b, c);
                // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 10 is
                // stored as 251.
                const auto v = static_cast<std::uint8_t>(row[i] - predictor);
                candidates[static_cast<size_t>(f)][i] = v;
                // Bytes from 128 up count as small negatives, so 251 adds 5 to the sum and not
                // 251.
                sum += v < 128 ? v : 256 - v;
            }
            // A strict comparison leaves ties with the lower filter number.
            if (best < 0 || sum < best) {
                best = sum;
                bestFilter = f;
            }
        }
        raw.push_back(static_cast<std::uint8_t>(bestFilter));
        raw.insert(raw.end(), candidates[static_cast<size_t>(bestFilter)].begin(),
                   candidates[static_cast<size_t>(bestFilter)].end());
        // Prediction uses the unfiltered row above, so row is kept and not the chosen candidate.
        // The old buffer that comes back is fully overwritten by the next row.
        previous.swap(row);
    }

    // compressBound gives the worst case; compress2 then sets packedSize to the bytes really used,
    // and the buffer is cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return out;
    }
    packed.resize(packedSize);

    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                         // bits per sample
    header.push_back(opaque ? 2 : 6);            // RGB or RGBA
    header.insert(header.end(), {0, 0, 0});      // deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace content
