// The level-end screens' own sprites, in the look of the interface's: the progress bar's back
// and fill, the ring that holds the next tool's icon, a tool picture for a missing icon, the
// video mark of the triple-coins button and the like counter's heart. Shapes are painted with
// 4 x 4 samples a pixel, so their edges are smooth; sizes are canvas units.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FinishedScreen.h"
#include "TextureArt.h"

namespace content::finished {

namespace {

using oto::Color;
using Inside = std::function<bool(float, float)>;
using Shade = std::function<Color(float, float)>;

Color Hex(const char* text, float alpha = 1.0f) {
    auto part = [text](int i) {
        return static_cast<float>(std::stoi(std::string(text + 1 + i * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {part(0), part(1), part(2), alpha};
}

// Straight-alpha pixels, row 0 at the top, painted shape over shape.
class Painter {
  public:
    Painter(int w, int h) : m_W(w), m_H(h), m_Px(static_cast<size_t>(w * h), Color{0, 0, 0, 0}) {}

    void Fill(const Inside& inside, const Shade& shade) {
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
                if (hits == 0) continue;
                Blend(x, y, shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                      static_cast<float>(hits) / (kSamples * kSamples));
            }
        }
    }
    void Fill(const Inside& inside, const Color& c) {
        Fill(inside, [c](float, float) { return c; });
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

Inside Minus(Inside a, Inside b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

Shade Vertical(const Color& top, const Color& bottom, float y0, float y1) {
    return [=](float, float y) { return Color::Lerp(top, bottom, (y - y0) / (y1 - y0)); };
}

void Border(ContentOut& out, const std::string& path, int l, int b, int r, int t) {
    out.WriteJson(path + ".sprite.json",
                  Json{{"texture", path}, {"border", Json::array({l, b, r, t})}, {"pixelsPerUnit", 100}});
}

void BarBack(ContentOut& out) {
    Painter p(96, 60);
    p.Fill(RoundRect(0, 3, 96, 60, 28), Hex("#1B2140", 0.28f));
    p.Fill(RoundRect(0, 0, 96, 56, 28), Hex("#FFFFFF"));
    p.Fill(RoundRect(5, 5, 91, 51, 23), Vertical(Hex("#3B4670"), Hex("#56628F"), 5, 51));
    p.Write(out, kBarBack);
    Border(out, kBarBack, 30, 30, 30, 30);
}

void BarFill(ContentOut& out) {
    Painter p(512, 46);
    p.Fill(RoundRect(0, 0, 512, 46, 23), Vertical(Hex("#9BF27A"), Hex("#2FAE45"), 0, 46));
    p.Fill(RoundRect(14, 6, 498, 16, 5), Hex("#FFFFFF", 0.45f));
    p.Write(out, kBarFill);
}

void IconRing(ContentOut& out) {
    Painter p(140, 140);
    p.Fill(Circle(70, 74, 66), Hex("#1B2140", 0.25f));
    p.Fill(Circle(70, 70, 66), Hex("#FFFFFF"));
    p.Fill(Minus(Circle(70, 70, 62), Circle(70, 70, 54)), Vertical(Hex("#6FB8FF"), Hex("#3C82E0"), 8, 132));
    p.Fill(Circle(70, 70, 54), Vertical(Hex("#FFFFFF"), Hex("#E6F1FF"), 16, 124));
    p.Write(out, kIconRing);
}

// A spoon and a swab crossed: the tool cabinet's sign, for a tool without an icon.
void IconTool(ContentOut& out) {
    Painter p(96, 96);
    const Color navy = Hex("#4A5A8C");
    auto rod = [](float ax, float ay, float bx, float by, float r) -> Inside {
        return [=](float x, float y) {
            const float vx = bx - ax;
            const float vy = by - ay;
            const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            const float dx = x - (ax + vx * t);
            const float dy = y - (ay + vy * t);
            return dx * dx + dy * dy <= r * r;
        };
    };
    p.Fill(rod(22, 76, 70, 28, 5), navy);
    p.Fill(Circle(74, 22, 13), navy);
    p.Fill(Circle(74, 22, 7), Hex("#FFFFFF"));
    p.Fill(rod(74, 76, 26, 28, 4), Hex("#7C8BB8"));
    p.Fill(Circle(22, 22, 11), Hex("#FFFFFF"));
    p.Fill(Minus(Circle(22, 22, 11), Circle(22, 22, 8)), Hex("#7C8BB8"));
    p.Fill(Circle(74, 80, 10), Hex("#7C8BB8"));
    p.Write(out, kIconTool);
}

void IconVideo(ContentOut& out) {
    Painter p(76, 52);
    p.Fill(RoundRect(2, 4, 52, 48, 10), Hex("#FFFFFF"));
    p.Fill([](float x, float y) { return x >= 50 && x <= 74 && std::abs(y - 26) <= (x - 50) * 0.75f + 6; },
           Hex("#FFFFFF"));
    p.Fill([](float x, float y) { return x >= 18 && x <= 36 && std::abs(y - 26) <= (36 - x) * 0.62f; },
           Hex("#3DB84F"));
    p.Write(out, kIconVideo);
}

void IconHeart(ContentOut& out) {
    Painter p(96, 88);
    auto heart = [](float ox, float oy, float s) -> Inside {
        return [=](float x, float y) {
            const float u = (x - ox) / s;
            const float v = -(y - oy) / s;
            const float a = u * u + v * v - 1;
            return a * a * a - u * u * v * v * v <= 0;
        };
    };
    p.Fill(heart(48, 42, 38), Vertical(Hex("#FF7A93"), Hex("#F0365C"), 6, 86));
    p.Fill(Circle(30, 28, 8), Hex("#FFFFFF", 0.55f));
    p.Write(out, kIconHeart);
}

}  // namespace

void BuildSprites(ContentOut& out) {
    BarBack(out);
    BarFill(out);
    IconRing(out);
    IconTool(out);
    IconVideo(out);
    IconHeart(out);
}

}  // namespace content::finished
