// The menus' sprites, in the interface's look (white glyphs with a soft shade, candy colours):
// the music note, the speaker, the vibrating phone, the red "off" slash, the shield of the
// privacy policy, the page of the terms, the envelope of the contact area, the level tile and
// the text field. Shapes are painted with 4 x 4 samples a pixel so their edges are smooth.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SettingsScreens.h"
#include "TextureArt.h"

namespace content::menus {

namespace {

using oto::Color;
using Inside = std::function<bool(float, float)>;

Color Hex(const char* text, float alpha = 1.0f) {
    auto part = [text](int i) {
        return static_cast<float>(std::stoi(std::string(text + 1 + i * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {part(0), part(1), part(2), alpha};
}

// Straight-alpha pixels, row 0 at the top, shape over shape.
class Canvas {
  public:
    Canvas(int w, int h) : m_W(w), m_H(h), m_Px(static_cast<size_t>(w * h), Color{0, 0, 0, 0}) {}

    void Fill(const Inside& inside, const Color& c) {
        constexpr int kSamples = 4;
        for (int y = 0; y < m_H; ++y) {
            for (int x = 0; x < m_W; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                   static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples))
                            ++hits;
                    }
                }
                if (hits > 0) Blend(x, y, c, static_cast<float>(hits) / (kSamples * kSamples));
            }
        }
    }
    // The shape twice: a shade a little lower, then the shape itself.
    void Glyph(const Inside& inside, const Color& c, float drop = 4) {
        Fill([&](float x, float y) { return inside(x, y - drop); }, Hex("#1B2140", 0.22f));
        Fill(inside, c);
    }
    void Write(ContentOut& out, const std::string& path) const {
        Picture pic(m_W, m_H, {0, 0, 0, 0});
        for (int y = 0; y < m_H; ++y) {
            for (int x = 0; x < m_W; ++x) pic.Set(x, m_H - 1 - y, m_Px[static_cast<size_t>(y * m_W + x)]);
        }
        out.WritePng(path + ".png", pic.width, pic.height, pic.pixels);
    }

  private:
    void Blend(int x, int y, const Color& c, float coverage) {
        Color& d = m_Px[static_cast<size_t>(y * m_W + x)];
        const float a = c.a * coverage;
        const float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d = {(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
             (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
    }
    int m_W;
    int m_H;
    std::vector<Color> m_Px;
};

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
// A thick line from a to b with round ends.
Inside Stroke(oto::Vector2 a, oto::Vector2 b, float width) {
    return [=](float x, float y) {
        const oto::Vector2 p{x, y};
        const oto::Vector2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) <= width / 2;
    };
}
Inside Any(std::vector<Inside> parts) {
    return [parts = std::move(parts)](float x, float y) {
        return std::any_of(parts.begin(), parts.end(), [&](const Inside& p) { return p(x, y); });
    };
}
// Only the right half-plane part of a ring (the sound waves).
Inside Arc(float cx, float cy, float r0, float r1, float halfAngle) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        const float a = std::atan2(y - cy, x - cx);
        return d >= r0 && d <= r1 && std::abs(a) <= halfAngle;
    };
}

const Color kWhite = Hex("#FFFFFF");

void Music(ContentOut& out) {
    Canvas c(128, 128);
    c.Glyph(Any({Circle(38, 94, 16), Circle(90, 84, 16), RoundRect(46, 24, 56, 94, 4),
                 RoundRect(98, 16, 108, 84, 4), Polygon({{46, 24}, {108, 12}, {108, 34}, {46, 46}})}),
            kWhite);
    c.Write(out, kIconMusic);
}

void Sound(ContentOut& out) {
    Canvas c(128, 128);
    c.Glyph(Any({RoundRect(14, 46, 42, 82, 5), Polygon({{36, 48}, {70, 20}, {70, 108}, {36, 80}}),
                 Arc(72, 64, 18, 28, 0.8f), Arc(72, 64, 36, 46, 0.85f)}),
            kWhite);
    c.Write(out, kIconSound);
}

void Vibrate(ContentOut& out) {
    Canvas c(128, 128);
    const Inside body = RoundRect(40, 14, 88, 114, 10);
    const Inside screen = RoundRect(47, 26, 81, 96, 4);
    c.Glyph([&](float x, float y) { return body(x, y) && !screen(x, y); }, kWhite);
    c.Fill(Circle(64, 105, 4), kWhite);
    c.Glyph(
        Any({Stroke({26, 40}, {18, 52}, 7), Stroke({18, 52}, {26, 64}, 7), Stroke({26, 64}, {18, 76}, 7),
             Stroke({18, 76}, {26, 88}, 7), Stroke({102, 40}, {110, 52}, 7), Stroke({110, 52}, {102, 64}, 7),
             Stroke({102, 64}, {110, 76}, 7), Stroke({110, 76}, {102, 88}, 7)}),
        kWhite);
    c.Write(out, kIconVibrate);
}

void OffSlash(ContentOut& out) {
    Canvas c(128, 128);
    c.Fill(Stroke({22, 22}, {106, 106}, 20), kWhite);
    c.Fill(Stroke({22, 22}, {106, 106}, 12), Hex("#F0506E"));
    c.Write(out, kIconSlash);
}

void Shield(ContentOut& out) {
    Canvas c(96, 96);
    c.Glyph(Polygon({{48, 8}, {84, 20}, {80, 56}, {48, 90}, {16, 56}, {12, 20}}), kWhite, 3);
    c.Fill(Any({Stroke({32, 48}, {44, 60}, 9), Stroke({44, 60}, {66, 34}, 9)}), Hex("#4C8DF0"));
    c.Write(out, kIconShield);
}

void Doc(ContentOut& out) {
    Canvas c(96, 96);
    c.Glyph(Polygon({{20, 8}, {62, 8}, {78, 24}, {78, 88}, {20, 88}}), kWhite, 3);
    c.Fill(Polygon({{62, 8}, {78, 24}, {62, 24}}), Hex("#C8D6F5"));
    for (float y : {38.0f, 52.0f, 66.0f}) c.Fill(RoundRect(30, y, 68, y + 6, 3), Hex("#4C8DF0"));
    c.Write(out, kIconDoc);
}

void Mail(ContentOut& out) {
    Canvas c(96, 96);
    c.Glyph(RoundRect(10, 22, 86, 76, 8), kWhite, 3);
    c.Fill(Any({Stroke({16, 28}, {48, 54}, 6), Stroke({48, 54}, {80, 28}, 6)}), Hex("#F2A91F"));
    c.Write(out, kIconMail);
}

void LevelTile(ContentOut& out) {
    Canvas c(96, 96);
    c.Fill(RoundRect(4, 10, 92, 94, 20), Hex("#1B2140", 0.2f));
    c.Fill(RoundRect(4, 4, 92, 86, 20), kWhite);
    c.Fill(RoundRect(9, 9, 87, 81, 16), Hex("#5AA7F7"));
    c.Fill(RoundRect(9, 9, 87, 40, 16), Hex("#7CC0FF"));
    c.Write(out, kLevelTile);
    out.WriteJson(
        std::string(kLevelTile) + ".sprite.json",
        Json{{"texture", kLevelTile}, {"border", Json::array({28, 28, 28, 28})}, {"pixelsPerUnit", 100}});
}

void Field(ContentOut& out) {
    Canvas c(64, 64);
    c.Fill(RoundRect(2, 2, 62, 62, 14), Hex("#C9D3EA"));
    c.Fill(RoundRect(5, 5, 59, 59, 11), Hex("#F5F7FD"));
    c.Write(out, kField);
    out.WriteJson(
        std::string(kField) + ".sprite.json",
        Json{{"texture", kField}, {"border", Json::array({20, 20, 20, 20})}, {"pixelsPerUnit", 100}});
}

}  // namespace

void BuildSprites(ContentOut& out) {
    Music(out);
    Sound(out);
    Vibrate(out);
    OffSlash(out);
    Shield(out);
    Doc(out);
    Mail(out);
    LevelTile(out);
    Field(out);
}

}  // namespace content::menus
