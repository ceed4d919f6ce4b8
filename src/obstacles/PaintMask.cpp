/*
 * Wears down an erasable layer in two stages: Erase lowers alpha in the caller's pixel array, then
 * UploadBlock copies the touched rectangle to the texture. The Stroke returned by the first is the
 * input of the second, so both need the same array and a texture of the layer's width. CountDirty
 * gives the starting total from which a caller can subtract each stroke's cleaned count. No state
 * is kept between calls.
 */
#include "src/obstacles/PaintMask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Texture2D.h"

int PaintMask::CountDirty(std::span<const oto::Color32> pixels) {
    int count = 0;
    // Strictly above the line, as in Erase: alpha 120 is already clean. If the two tests differed,
    // a running count would drift from a full recount.
    for (const auto& p : pixels) count += p.a > kDirtyAlpha ? 1 : 0;
    return count;
}

PaintMask::Stroke PaintMask::Erase(std::span<oto::Color32> pixels, int width, int height,
                                   std::span<const std::uint8_t> brush, int brushWidth, int brushHeight,
                                   float u, float v) {
    Stroke stroke;
    if (width <= 0 || height <= 0 || brushWidth <= 0 || brushHeight <= 0) return stroke;
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return stroke;
    if (brush.size() < static_cast<std::size_t>(brushWidth) * static_cast<std::size_t>(brushHeight))
        return stroke;
    if (!std::isfinite(u) || !std::isfinite(v)) return stroke;

    // Halves round to even, as the common engine rounds. The float is clamped first so that a
    // coordinate far off the layer cannot overflow the integer.
    auto corner = [](float centre, int size, int brushSize) {
        const double c = std::clamp(static_cast<double>(centre) * size - brushSize * 0.5, -1.0e9, 1.0e9);
        return static_cast<long long>(std::nearbyint(c));
    };
    const long long x0 = corner(u, width, brushWidth);
    const long long y0 = corner(v, height, brushHeight);
    // Cuts the brush to the part over the layer. With width 100, a 20-wide brush and u = 0.05, x0
    // is -5, so brush columns 5 to 19 land on layer columns 0 to 14.
    const int jBegin = static_cast<int>(std::clamp<long long>(-x0, 0, brushWidth));
    const int jEnd = static_cast<int>(std::clamp<long long>(width - x0, 0, brushWidth));
    const int iBegin = static_cast<int>(std::clamp<long long>(-y0, 0, brushHeight));
    const int iEnd = static_cast<int>(std::clamp<long long>(height - y0, 0, brushHeight));
    if (jBegin >= jEnd || iBegin >= iEnd) return stroke;

    stroke.colBegin = static_cast<int>(x0 + jBegin);
    stroke.colEnd = static_cast<int>(x0 + jEnd);
    stroke.rowBegin = static_cast<int>(y0 + iBegin);
    stroke.rowEnd = static_cast<int>(y0 + iEnd);
    // Branch-free inner loop: a stroke runs on every drag event.
    int metDirty = 0;
    int cleaned = 0;
    for (int i = iBegin; i < iEnd; ++i) {
        oto::Color32* row =
            pixels.data() + static_cast<std::size_t>(y0 + i) * static_cast<std::size_t>(width) + x0;
        const std::uint8_t* brushRow = brush.data() + static_cast<std::size_t>(i) * brushWidth;
        for (int j = jBegin; j < jEnd; ++j) {
            const int before = row[j].a;
            // The floor at 0 keeps the byte from wrapping: 30 minus 50 would otherwise be stored
            // as 236, making a faded pixel dirty again.
            const int after = std::max(0, before - static_cast<int>(brushRow[j]));
            const int wasDirty = before > kDirtyAlpha ? 1 : 0;
            metDirty |= wasDirty;
            // Counts a pixel only on the stroke that takes it across the line: 200 minus 90 leaves
            // 110 and adds one, and a later stroke over that 110 adds nothing.
            cleaned += wasDirty & (after <= kDirtyAlpha ? 1 : 0);
            row[j].a = static_cast<std::uint8_t>(after);
        }
    }
    stroke.painted = metDirty != 0;
    stroke.cleaned = cleaned;
    return stroke;
}

void PaintMask::UploadBlock(std::span<const oto::Color32> pixels, oto::Texture2D& texture,
                            const Stroke& stroke) {
    if (stroke.empty()) return;
    const int width = texture.width();
    // The row offsets below use the texture's width for both arrays, so a block that does not fit
    // the texture is dropped whole.
    if (stroke.colBegin < 0 || stroke.colEnd > width || stroke.rowBegin < 0 ||
        stroke.rowEnd > texture.height()) {
        return;
    }
    if (pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(texture.height())) return;
    auto target = texture.pixels();
    for (int y = stroke.rowBegin; y < stroke.rowEnd; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row + stroke.colBegin),
                  pixels.begin() + static_cast<std::ptrdiff_t>(row + stroke.colEnd),
                  target.begin() + static_cast<std::ptrdiff_t>(row + stroke.colBegin));
    }
    texture.ApplyRows(stroke.rowBegin, stroke.rowEnd);
}
