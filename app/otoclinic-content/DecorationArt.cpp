/*
 * Paints textures pixel by pixel from a few colours, sizes and a seed. Each painter first derives
 * where a pixel lies in its pattern (row, cell, slab, band), picks a base colour there, varies it
 * with noise or a per-cell value, and lets joints or lines overwrite the result. Nothing is kept
 * between calls, and all variation comes from coordinates and the seed. Painters that divide the
 * size into whole-pixel cells need a size that is a multiple of the count, as 256 is of 4.
 */
#include "DecorationArt.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Noise.h"

namespace content {

using oto::Color;
using oto::Noise;
using oto::Vector3;

namespace {

constexpr float kTau = 2.0f * oto::math::PI;

// The clamp is relied on: callers pass expressions that leave 0 to 1, such as the sky gradient in
// Landscape, and get a pure end colour there.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Factors above 1 brighten, and the clamp keeps a light colour from passing 1. Alpha is left as it
// is.
Color Scaled(const Color& c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

// Noise repeating every `period` pixels in x and y (two circles folded into 3D).
float Tiled(float x, float y, float period, std::uint32_t seed, int octaves = 3) {
    // x and x + period give the same angle and so the same noise point, which is what makes the
    // result repeat.
    const float tx = x / period * kTau;
    const float ty = y / period * kTau;
    // With this radius the circle is `period` long, so one pixel moves one unit through the noise
    // whatever the period.
    const float r = period / kTau;
    return Noise::Fractal({r * std::cos(tx), r * std::sin(tx) + r * std::cos(ty), r * std::sin(ty)}, seed,
                          octaves);
}

// A steady pseudo-random value in [0, 1) for a cell.
float CellRandom(int a, int b, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so large products and negative cell numbers still
    // give one fixed result.
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(a) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits reach 65535 at most, so the result stays below 1 and can be scaled to an
    // index.
    return static_cast<float>(h & 0xFFFFu) / 65536.0f;
}

float F(int v) {
    return static_cast<float>(v);
}

}  // namespace

// At size 256 with 4 rows, a row is 64 pixels high and a plank 128 long: pixel y = 70 lies in row
// 1, and sx = 200 in plank 1.
Picture DecorationArt::Planks(int size, int rows, const Color& light, const Color& dark, std::uint32_t seed) {
    Picture pic(size, size, light);
    const int rowH = size / rows;
    for (int y = 0; y < size; ++y) {
        const int row = y / rowH;
        // Every row is two planks long per repeat, joints shifted row by row.
        const int shift = static_cast<int>(CellRandom(row, 0, seed) * F(size));
        for (int x = 0; x < size; ++x) {
            const int sx = (x + shift) % size;
            const int plank = sx / (size / 2);
            // The key starts at plank + 1 because key 0 of the row already gave the shift.
            const float tone = CellRandom(row, plank + 1, seed);
            Color c = Mix(light, dark, 0.15f + 0.45f * tone);
            // Eight times the frequency across the row stretches the noise into streaks along x.
            // The factor must stay whole, or the noise would no longer repeat over the height.
            const float grain =
                Tiled(F(x) * 1.0f, F(y) * 8.0f, F(size), seed + static_cast<std::uint32_t>(row), 3);
            c = Mix(c, dark, 0.25f * (0.5f + 0.5f * std::sin(grain * 9.0f + F(y) * 0.9f)));
            // The last line of one row and the first of the next form a joint two pixels thick.
            const bool seamH = y % rowH < 1 || y % rowH == rowH - 1;
            const bool seamV = sx % (size / 2) < 2;
            if (seamH || seamV) c = Scaled(dark, 0.75f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

// An even number of tiles keeps the colours alternating where the texture repeats: with 4, squares
// 0 and 3 differ.
Picture DecorationArt::Checker(int size, int tiles, const Color& a, const Color& b, const Color& grout,
                               std::uint32_t seed) {
    Picture pic(size, size, a);
    const int cell = size / tiles;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = x / cell;
            const int cy = y / cell;
            Color c = (cx + cy) % 2 == 0 ? a : b;
            // Smooth noise is joined by a fixed shift per square of at most 1.5 percent, so equal
            // squares do not look stamped.
            c = Scaled(c, 1.0f + 0.03f * Tiled(F(x), F(y), F(size) / 4.0f, seed) +
                              0.03f * (CellRandom(cx, cy, seed) - 0.5f));
            // Grout is drawn on the left and upper side of a square; the neighbour's grout closes
            // the other two.
            if (x % cell < 2 || y % cell < 2) c = grout;
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture DecorationArt::Marble(int size, const Color& stone, const Color& vein, std::uint32_t seed) {
    Picture pic(size, size, stone);
    const int slab = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Noise over about 40 pixels: a gentle warp, not speckle.
            const float n = Tiled(F(x) / 40.0f, F(y) / 40.0f, F(size) / 40.0f, seed, 4);
            // Veins where a warped diagonal wave crosses zero.
            const float wave = std::sin((F(x) + F(y)) / F(size) * kTau * 2.0f + n * 7.0f);
            // The power narrows the vein: at wave 0 it is 1, at wave 0.5 already 0.0625. Whole
            // wave counts, two here and three for the fine veins, let the diagonals meet at the
            // edges.
            const float v = std::pow(1.0f - std::abs(wave), 4.0f);
            const float fine =
                std::pow(1.0f - std::abs(std::sin((F(x) - F(y)) / F(size) * kTau * 3.0f + n * 11.0f)), 14.0f);
            Color c = Mix(stone, vein, 0.6f * v + 0.3f * fine + 0.08f * (n + 0.5f));
            c = Scaled(c, 1.0f + 0.03f * CellRandom(x / slab, y / slab, seed));
            if (x % slab < 1 || y % slab < 1) c = Scaled(stone, 0.82f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

// Traced at size 256, where a unit is 16: pixel (100, 64) has p = 10.25 and q = 61.75, so col is 2
// and the block runs along q. Then along is 63.75 and across 10.25, which gives block 15 and lane
// 10.
Picture DecorationArt::Herringbone(int size, const Color& light, const Color& dark, std::uint32_t seed) {
    Picture pic(size, size, light);
    // Blocks 4 units long and 1 wide on a 45-degree grid: in (p, q) = (x + y, y - x), alternate
    // columns run along p and along q.
    const float unit = F(size) / 16.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float p = (F(x) + F(y)) / unit;
            // The 64 keeps q positive: y - x is above -size, which is -16 units.
            const float q = (F(y) - F(x)) / unit + 64.0f;
            const int col = static_cast<int>(std::floor(p / 4.0f));
            const bool alongQ = col % 2 == 0;
            const float along = alongQ ? q + F(col % 4) : p;
            const float across = alongQ ? p : q + 2.0f * F(col);
            const int block = static_cast<int>(std::floor(along / 4.0f));
            const int lane = static_cast<int>(std::floor(across));
            // Tripling the lane and adding the direction keeps the tone keys of the two block
            // directions apart.
            const float tone = CellRandom(block, lane * 3 + (alongQ ? 1 : 0), seed);
            Color c = Mix(light, dark, 0.2f + 0.5f * tone);
            const float grain = Tiled(F(x), F(y), F(size), seed + 3, 2);
            c = Scaled(c, 1.0f + 0.06f * grain);
            const float fa = along / 4.0f - std::floor(along / 4.0f);
            const float fc = across - std::floor(across);
            if (fa < 0.02f || fc < 0.05f) c = Scaled(dark, 0.7f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

// At size 128 with 2 stripes a pair is 64 wide: columns 0 to 31 take `a`, 32 to 63 take `b`, and
// the pin line falls on column 16.
Picture DecorationArt::Stripes(int size, int stripes, const Color& a, const Color& b, std::uint32_t seed) {
    Picture pic(size, size, a);
    const int pair = size / stripes;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int lx = x % pair;
            Color c = lx < pair / 2 ? a : b;
            // A thin pin line in the middle of the light band.
            if (std::abs(lx - pair / 4) < 1) c = Mix(a, b, 0.7f);
            c = Scaled(c, 1.0f + 0.02f * Tiled(F(x), F(y), F(size) / 2.0f, seed));
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture DecorationArt::Flowers(int size, const Color& ground, const Color& petal, const Color& heart,
                               std::uint32_t seed) {
    Picture pic(size, size, ground);
    const float cell = F(size) / 4.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color c = Scaled(ground, 1.0f + 0.025f * Tiled(F(x), F(y), F(size) / 2.0f, seed));
            // Nearest flower centre of a half-drop grid (odd columns shifted half a cell).
            const int cx = static_cast<int>(F(x) / cell);
            const float oy = cx % 2 == 1 ? cell * 0.5f : 0.0f;
            const float fx = (F(cx) + 0.5f) * cell;
            // At size 128 a cell is 32. Pixel (40, 10) is in odd column 1, shifted by 16, so its
            // flower centre is (48, 0): the floor goes to -1 there, where a cast would give 0.
            const float fy = (std::floor((F(y) - oy) / cell) + 0.5f) * cell + oy;
            const float dx = F(x) - fx;
            const float dy = F(y) - fy;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) + CellRandom(cx, static_cast<int>(fy), seed);
            // The cosine has five crests per turn, one for each petal; the outline swings between
            // 0.09 and 0.27 of a cell, outside the heart's 0.07.
            const float edge = cell * (0.18f + 0.09f * std::cos(5.0f * a));
            if (r < cell * 0.07f) {
                c = heart;
            } else if (r < edge) {
                c = Mix(petal, ground, r / edge * 0.3f);
            } else if (std::abs(dy + dx * 0.5f) < 1.2f && r > cell * 0.3f && r < cell * 0.45f && dx > 0) {
                c = Mix(ground, heart, 0.35f);
            }
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture DecorationArt::Lattice(int size, const Color& ground, const Color& line, std::uint32_t seed) {
    Picture pic(size, size, ground);
    const float cell = F(size) / 4.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = std::fmod(F(x) + F(y), cell) / cell;
            // std::fmod keeps the sign of its operand, so four sizes are added to keep x - y
            // positive. That is a whole number of cells and does not move the pattern.
            const float v = std::fmod(F(x) - F(y) + F(size) * 4.0f, cell) / cell;
            Color c = Scaled(ground, 1.0f + 0.04f * Tiled(F(x), F(y), F(size) / 2.0f, seed));
            const float du = std::min(u, 1.0f - u);
            const float dv = std::min(v, 1.0f - v);
            if (du < 0.035f || dv < 0.035f) c = line;
            // A dot in the middle of every diamond, a fainter glint around it.
            const float mu = u - 0.5f;
            const float mv = v - 0.5f;
            const float m = std::sqrt(mu * mu + mv * mv);
            if (m < 0.08f)
                c = line;
            else if (m < 0.16f)
                c = Mix(c, line, 0.3f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture DecorationArt::Rug(int width, int height, const Color& field, const Color& border,
                           const Color& accent, std::uint32_t seed) {
    Picture pic(width, height, field);
    const float w = F(width);
    const float h = F(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance to the nearest edge picks the band, so the tests below must go from the
            // outside inwards.
            const float edge = std::min({F(x), F(y), w - 1 - F(x), h - 1 - F(y)});
            Color c = field;
            if (edge < 5)
                c = border;
            else if (edge < 7)
                c = accent;
            else if (edge < 18) {
                // The border band carries a row of little diamonds.
                const float along = (F(x) < 18 || F(x) > w - 19) ? F(y) : F(x);
                // The two distances add up to a diamond, repeated every 12 pixels: along 18 at
                // edge 12 gives 0.5, inside; along 12 gives 6.5, outside.
                const float t = std::abs(std::fmod(along, 12.0f) - 6.0f) + std::abs(edge - 12.5f);
                c = t < 4.5f ? accent : border;
            } else if (edge < 20) {
                c = accent;
            } else {
                // Medallion: a ring and a star in the middle, little crosses over the field.
                const float dx = (F(x) - w * 0.5f) / (w * 0.5f);
                const float dy = (F(y) - h * 0.5f) / (h * 0.5f);
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::atan2(dy, dx);
                if (r < 0.22f + 0.07f * std::cos(8.0f * a))
                    c = accent;
                else if (std::abs(r - 0.42f) < 0.03f)
                    c = border;
                else if (r < 0.4f)
                    c = Mix(field, border, 0.25f);
                else if ((x / 10 + y / 10) % 4 == 0 && (x % 10 == 5 || y % 10 == 5))
                    c = Mix(field, accent, 0.6f);
            }
            // Wool: a fine fuzz.
            c = Scaled(c, 1.0f + 0.06f * (CellRandom(x, y, seed) - 0.5f));
            pic.Set(x, y, c);
        }
    }
    return pic;
}

// Painted from back to front: sky, sun, far hills, near hills, lake and shore, each overwriting
// what lies behind it, so the order of the tests matters.
Picture DecorationArt::Landscape(int width, int height, std::uint32_t seed) {
    const Color skyTop{0.45f, 0.70f, 0.95f, 1};
    const Color skyLow{0.98f, 0.86f, 0.72f, 1};
    const Color hillFar{0.55f, 0.72f, 0.62f, 1};
    const Color hillNear{0.38f, 0.62f, 0.36f, 1};
    const Color lake{0.40f, 0.66f, 0.85f, 1};
    const Color sun{1.0f, 0.93f, 0.62f, 1};
    Picture pic(width, height, skyTop);
    const float w = F(width);
    const float h = F(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = F(x) / w;
            const float v = 1.0f - F(y) / h;  // a wall plane shows the first row at the top
            Color c = Mix(skyLow, skyTop, (v - 0.4f) / 0.6f);
            // The height is scaled by h / w so that the sun comes out round on a picture that is
            // not square.
            const float sd = std::hypot(u - 0.7f, (v - 0.72f) * h / w);
            if (sd < 0.08f)
                c = sun;
            else if (sd < 0.12f)
                c = Mix(sun, c, (sd - 0.08f) / 0.04f);
            const float far =
                0.5f + 0.08f * std::sin(u * 7.0f + 1.0f) + 0.03f * Noise::Fractal({u * 6, 0.5f, 0}, seed, 3);
            const float near = 0.34f + 0.1f * std::sin(u * 4.0f + 3.0f);
            // Haze is strongest at the ridge, 0.2, and fades to nothing 0.1 below it.
            if (v < far) c = Mix(hillFar, skyLow, (v - far + 0.1f) * 2.0f);
            if (v < near) c = Scaled(hillNear, 0.85f + 0.3f * v);
            // The near ridge does not sink below 0.24, so the lake's edge at 0.22 lies within the
            // near hill. Negative ripples clamp to plain lake colour.
            if (v < 0.22f) c = Mix(lake, skyLow, 0.25f * std::sin(F(y) * 1.3f) * std::sin(u * 40.0f));
            if (v < 0.08f) c = Scaled(hillNear, 0.8f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

}  // namespace content
