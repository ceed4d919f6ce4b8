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
#include "SpritePainting.h"

namespace content::finished {

namespace {

using oto::Color;
using namespace sprites;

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
