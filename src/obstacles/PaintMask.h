#pragma once
// The brush work of an erasable layer (stains, wounds, scars) on a plain pixel array. A pixel is
// still dirty while its alpha is above kDirtyAlpha; a stroke subtracts the brush's alpha bytes
// from the pixels it covers and reports how many crossed that line, so the caller keeps its
// dirty count exact without walking the whole layer.
#include <cstdint>
#include <span>

#include "engine/render/Color32.h"

namespace oto {
class Texture2D;
}

class PaintMask {
  public:
    static constexpr int kDirtyAlpha = 120;

    // What one stroke did. The touched block is columns [colBegin, colEnd) of rows
    // [rowBegin, rowEnd); empty when the brush fell wholly outside the layer.
    struct Stroke {
        bool painted = false;  // some covered pixel was still dirty before the stroke
        int cleaned = 0;       // pixels that went from dirty to clean
        int colBegin = 0;
        int colEnd = 0;
        int rowBegin = 0;
        int rowEnd = 0;
        [[nodiscard]] bool empty() const { return colBegin >= colEnd || rowBegin >= rowEnd; }
    };

    [[nodiscard]] static int CountDirty(std::span<const oto::Color32> pixels);

    // Centres the brush (brushWidth x brushHeight alpha bytes, row by row) on texture coordinate
    // (u, v) of the width x height layer and subtracts it; brush pixels outside the layer are cut
    // off, never wrapped. Colour channels stay.
    static Stroke Erase(std::span<oto::Color32> pixels, int width, int height,
                        std::span<const std::uint8_t> brush, int brushWidth, int brushHeight, float u,
                        float v);

    // Copies the stroke's block of `pixels` (the layer's working copy) into the texture and
    // uploads only the rows it spans.
    static void UploadBlock(std::span<const oto::Color32> pixels, oto::Texture2D& texture,
                            const Stroke& stroke);
};
