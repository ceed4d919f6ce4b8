/*
 * Paints small images in memory and hands them to the content output as PNG files with optional
 * border data. Shapes are functions that say whether a point is inside, and shades are functions
 * that give a colour at a point; the painter samples both and blends the result into its pixels.
 * Calls build up in order, each over what is already there, so background shapes come first and
 * Write comes last. Coordinates grow downwards until Write flips the rows.
 */
#include "SpritePainting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "TextureArt.h"

namespace content::sprites {

using oto::Color;

// Reads three pairs of hex digits after the first character, so the text needs all seven
// characters: "#F0506E" gives 240, 80 and 110, each divided by 255.
Color Hex(const char* text, float alpha) {
    auto part = [text](int i) {
        return static_cast<float>(std::stoi(std::string(text + 1 + i * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {part(0), part(1), part(2), alpha};
}

Painter::Painter(int w, int h) : m_W(w), m_H(h), m_Px(static_cast<size_t>(w * h), Color{0, 0, 0, 0}) {}

void Painter::Fill(const Inside& inside, const Shade& shade) {
    constexpr int kSamples = 4;
    for (int y = 0; y < m_H; ++y) {
        for (int x = 0; x < m_W; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    if (inside(fx, fy)) ++hits;
                }
            }
            // Untouched pixels are skipped before the shade is called. Otherwise the hits become
            // coverage: 8 of 16 samples give 0.5.
            if (hits == 0) continue;
            Blend(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                  static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Painter::Fill(const Inside& inside, const Color& c) {
    Fill(inside, [c](float, float) { return c; });
}

// Testing at y - drop moves the shade down, so the canvas needs `drop` free rows below the shape
// or the shade is cut off.
void Painter::Glyph(const Inside& inside, const Color& c, float drop) {
    Fill([&](float x, float y) { return inside(x, y - drop); }, Hex("#1B2140", 0.22f));
    Fill(inside, c);
}

void Painter::Paint(const Shade& shade) {
    for (int y = 0; y < m_H; ++y) {
        for (int x = 0; x < m_W; ++x)
            Blend(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1);
    }
}

void Painter::Write(ContentOut& out, const std::string& path) const {
    Picture pic(m_W, m_H, {0, 0, 0, 0});
    for (int y = 0; y < m_H; ++y) {
        for (int x = 0; x < m_W; ++x) pic.Set(x, m_H - 1 - y, m_Px[static_cast<size_t>(y * m_W + x)]);
    }
    out.WritePng(path + ".png", pic.width, pic.height, pic.pixels);
}

// Source-over blending for straight alpha. Dividing by the new alpha keeps colours undimmed: white
// at half coverage on an empty pixel stays white with alpha 0.5. The early return avoids 0 / 0.
void Painter::Blend(int x, int y, const Color& c, float coverage) {
    Color& d = m_Px[static_cast<size_t>(y * m_W + x)];
    const float a = c.a * coverage;
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d = {(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
         (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
}

// A signed distance to the rounded outline, zero or less being inside. `r` should not exceed half
// the shorter side.
Inside RoundRect(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        const float qx = std::abs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
        const float qy = std::abs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r <= 0;
    };
}

Inside Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Ellipse(float cx, float cy, float rx, float ry, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [=](float x, float y) {
        const float u = (x - cx) * c + (y - cy) * s;
        const float v = -(x - cx) * s + (y - cy) * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
    };
}

// Counts the edges crossed to the right of the point; an odd count is inside. Horizontal edges
// fail the first test, so the division never meets a zero height.
Inside Polygon(std::vector<oto::Vector2> v) {
    return [v = std::move(v)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            if ((v[i].y > y) != (v[j].y > y) &&
                x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                in = !in;
        }
        return in;
    };
}

// Clamping t to the segment's ends makes the round caps. The ends must differ, as their squared
// distance is the divisor.
Inside Stroke(oto::Vector2 a, oto::Vector2 b, float width) {
    return [=](float x, float y) {
        const oto::Vector2 p{x, y};
        const oto::Vector2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) <= width / 2;
    };
}

Inside Minus(Inside a, Inside b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

Inside Union(Inside a, Inside b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

// Joining parts before filling avoids seams: two fills that each cover half a pixel blend to 0.75,
// while the joined shape reaches 1. An empty list contains no point.
Inside Any(std::vector<Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Inside& p) { return p(x, y); });
    };
}

Shade Vertical(const Color& top, const Color& bottom, float y0, float y1) {
    return [=](float, float y) {
        return Color::Lerp(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

// `path` has no extension, as in Write, so both calls name the same sprite. Borders of 28 on a
// 96-pixel tile leave 40 pixels to stretch.
void Border(ContentOut& out, const std::string& path, int l, int b, int r, int t) {
    out.WriteJson(path + ".sprite.json",
                  Json{{"texture", path}, {"border", Json::array({l, b, r, t})}, {"pixelsPerUnit", 100}});
}

}  // namespace content::sprites
