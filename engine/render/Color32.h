#pragma once
// A colour of four bytes, the texel of an RGBA8 texture.
#include <cstdint>

#include "engine/math/Math3D.h"

namespace oto {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // Each channel clamped to [0, 1] and rounded to the nearest byte.
    static Color32 FromColor(const Color& c);
    [[nodiscard]] Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend bool operator==(const Color32&, const Color32&) = default;
};

inline Color32 Color32::FromColor(const Color& c) {
    auto byte = [](float v) {
        const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    };
    // NaN fails both comparisons above and would reach the cast: read it as 0.
    auto safe = [&](float v) { return v == v ? byte(v) : std::uint8_t{0}; };
    return {safe(c.r), safe(c.g), safe(c.b), safe(c.a)};
}

}  // namespace oto
