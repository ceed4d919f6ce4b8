// The reward screens' sprites, in the interface's look (rounded, candy-coloured, a white rim and
// a soft shadow): the glow of rays, the gift box, the upgrade arrow, the lock, the name tags,
// the cabinet's cards, stars, shelf and skin tray, the video mark, the stand-in tool icon, the
// coin pile, the coin plate and a sparkle. Shapes are painted with 4 x 4 samples a pixel so
// their edges are smooth; sizes are canvas units.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RewardScreens.h"
#include "SpritePainting.h"

namespace content::rewards {

namespace {

using oto::Color;
using namespace sprites;

constexpr float kPi = 3.14159265f;

// The polygon grown about its centre by `grow` units (the rim painted under a shape).
std::vector<oto::Vector2> Grown(const std::vector<oto::Vector2>& v, float grow) {
    // The centre is the mean of the corners, so the polygon must have at least one. Each corner
    // moves straight away from it: one lying 10 units to the right moves to 14 with a `grow` of 4.
    // The rim is thus not equally wide along all edges.
    oto::Vector2 c{0, 0};
    for (const auto& p : v) c += p;
    c /= static_cast<float>(v.size());
    std::vector<oto::Vector2> g;
    for (const auto& p : v) {
        const oto::Vector2 d = p - c;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A corner exactly on the centre has no direction to move in. It stays put, which also
        // avoids a division by zero.
        g.push_back(len > 0 ? p + d / len * grow : p);
    }
    return g;
}

// Returns points * 2 corners, alternating between the outer and inner radius. The first angle is
// -90 degrees, which is straight up because y grows downwards: centre (26, 27) with outer radius
// 23 starts at (26, 4). Five points give a corner every 36 degrees.
std::vector<oto::Vector2> StarPoints(float cx, float cy, float outer, float inner, int points = 5) {
    std::vector<oto::Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return v;
}

const Color kRim = Hex("#FFFFFF");
const Color kShadow = Hex("#1B2140", 0.25f);

// Computes each sample from its distance and angle to the centre. The colour is constant and only
// the opacity varies, so the sprite fades out without a dark edge.
void LightRays(ContentOut& out) {
    constexpr int kSize = 512;
    Painter p(kSize, kSize);
    // Must stay a whole number. The scaled angle runs from -7 to 7, and both ends have the same
    // fraction, so no seam shows where atan2 wraps round.
    constexpr int kRaysCount = 14;
    p.Paint([](float x, float y) {
        const float dx = x / kSize - 0.5f;
        const float dy = y / kSize - 0.5f;
        // 0 at the centre and 1 at the middle of each edge. The corners lie beyond 1, where the
        // clamped fade makes them fully transparent.
        const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
        const float angle = std::atan2(dy, dx) / (2 * kPi) * kRaysCount;
        // Turns the fraction of the angle into 1 on a ray's middle line and 0 halfway between two
        // rays. A fraction of 0.1 gives 0.8 and thus a full ray below; 0.3 gives 0.4 and a ray of
        // only 0.25, which is its soft edge.
        const float wedge = std::abs(angle - std::floor(angle) - 0.5f) * 2.0f;
        const float ray = std::clamp((wedge - 0.35f) * 5.0f, 0.0f, 1.0f);
        const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
        // The round glow ends at r = 0.625, well before the rays do. In the middle the two add up
        // to more than 1, hence the clamp on the sum.
        const float glow = std::clamp(1.0f - r * 1.6f, 0.0f, 1.0f);
        const float a = std::clamp(ray * fade * fade * 0.75f + glow * glow * 0.8f, 0.0f, 1.0f);
        return Color{1.0f, 0.96f, 0.72f, a};
    });
    p.Write(out, kRays);
}

// Painted from back to front, so the order of the fills is the depth: the lid covers the body's
// top, the ribbon crosses both, and the knot hides the inner ends of the bow.
void GiftBox(ContentOut& out) {
    Painter p(320, 320);
    p.Fill(Ellipse(160, 300, 130, 14), kShadow);
    // Body, lid, ribbons, bow: each with a white rim under it.
    p.Fill(RoundRect(34, 144, 286, 302, 22), kRim);
    // Lies 6 units inside the white shape on each side, and that margin is the visible rim. The
    // gradient's last two numbers match the shape's own top and bottom; move them together.
    p.Fill(RoundRect(40, 150, 280, 296, 18), Vertical(Hex("#FF7FA0"), Hex("#E3466F"), 150, 296));
    p.Fill(RoundRect(20, 104, 300, 176, 20), kRim);
    p.Fill(RoundRect(26, 110, 294, 170, 16), Vertical(Hex("#FFA3BC"), Hex("#F25C84"), 110, 170));
    p.Fill(RoundRect(40, 116, 280, 128, 6), Hex("#FFFFFF", 0.35f));
    // One gradient over the height from 60 to 300 serves ribbon, bow and knot, so the gold depends
    // on height and does not start afresh in each part.
    const Shade gold = Vertical(Hex("#FFE98A"), Hex("#F2A91F"), 60, 300);
    p.Fill(RoundRect(138, 108, 182, 298, 6), gold);
    p.Fill(RoundRect(150, 112, 160, 296, 4), Hex("#FFFFFF", 0.4f));
    // The loops mirror each other about x = 160: centres 48 to either side and opposite tilts.
    // Change them in pairs.
    p.Fill(Ellipse(112, 88, 54, 30, 0.45f), kRim);
    p.Fill(Ellipse(208, 88, 54, 30, -0.45f), kRim);
    p.Fill(Ellipse(112, 88, 48, 24, 0.45f), gold);
    p.Fill(Ellipse(208, 88, 48, 24, -0.45f), gold);
    p.Fill(Ellipse(112, 88, 22, 10, 0.45f), Hex("#C9841A"));
    p.Fill(Ellipse(208, 88, 22, 10, -0.45f), Hex("#C9841A"));
    p.Fill(Circle(160, 106, 24), kRim);
    p.Fill(Circle(160, 106, 19), gold);
    p.Fill(Circle(153, 99, 6), Hex("#FFFFFF", 0.6f));
    // Sparkles on the box.
    p.Fill(Polygon(StarPoints(70, 220, 16, 5, 4)), Hex("#FFFFFF", 0.85f));
    p.Fill(Polygon(StarPoints(248, 250, 11, 4, 4)), Hex("#FFFFFF", 0.75f));
    p.Write(out, kGiftBox);
}

void Arrow(ContentOut& out) {
    Painter p(150, 110);
    // The corners average to (72, 55), the centre Grown pushes away from. The tip at (144, 55)
    // therefore moves to (150, 55), exactly the canvas's right edge, so a wider rim needs a wider
    // canvas.
    const std::vector<oto::Vector2> shape{{12, 38},  {84, 38}, {84, 8}, {144, 55},
                                          {84, 102}, {84, 72}, {12, 72}};
    std::vector<oto::Vector2> shadow;
    for (const auto& v : shape) shadow.push_back(v + oto::Vector2(0, 5));
    // The shadow is grown as much as the rim and lies 5 units lower, so it shows only where the
    // rim does not cover it.
    p.Fill(Polygon(Grown(shadow, 6)), kShadow);
    p.Fill(Polygon(Grown(shape, 6)), kRim);
    p.Fill(Polygon(shape), Vertical(Hex("#9BF27A"), Hex("#2FAE45"), 8, 102));
    p.Fill(RoundRect(18, 42, 84, 50, 4), Hex("#FFFFFF", 0.45f));
    p.Write(out, kArrow);
}

void Lock(ContentOut& out) {
    Painter p(96, 112);
    p.Fill(Ellipse(48, 106, 36, 5), kShadow);
    p.Fill(Minus(Circle(48, 44, 32), Circle(48, 44, 16)), kRim);
    // The shackle is a ring cut off below y = 50. The body's rim starts at 46 and is painted
    // later, so it hides the cut ends.
    p.Fill(Minus(Minus(Circle(48, 44, 27), Circle(48, 44, 20)), [](float, float y) { return y > 50; }),
           Hex("#B9C2D8"));
    p.Fill(RoundRect(10, 46, 86, 106, 16), kRim);
    p.Fill(RoundRect(15, 51, 81, 101, 12), Vertical(Hex("#FFD65A"), Hex("#F0A020"), 51, 101));
    p.Fill(RoundRect(20, 55, 76, 63, 4), Hex("#FFFFFF", 0.45f));
    p.Fill(Circle(48, 74, 8), Hex("#7A4B0C"));
    p.Fill(RoundRect(45, 76, 51, 92, 3), Hex("#7A4B0C"));
    p.Write(out, kLock);
}

// Both name tags come from this one shape, so their outlines match and only the gradient's colours
// differ. The inner plate is inset by 4 and its radius drops from 26 to 22, which keeps the rim
// even round the corners.
void Tag(ContentOut& out, const std::string& path, const Color& top, const Color& bottom) {
    Painter p(190, 56);
    p.Fill(RoundRect(2, 6, 188, 56, 25), kShadow);
    p.Fill(RoundRect(0, 0, 190, 52, 26), kRim);
    p.Fill(RoundRect(4, 4, 186, 48, 22), Vertical(top, bottom, 4, 48));
    p.Fill(RoundRect(18, 8, 172, 16, 4), Hex("#FFFFFF", 0.3f));
    p.Write(out, path);
}

void Card(ContentOut& out) {
    Painter p(120, 120);
    p.Fill(RoundRect(2, 8, 118, 120, 28), kShadow);
    // Reaches 8 units lower than the face painted next, and that strip is the card's visible
    // thickness.
    p.Fill(RoundRect(0, 6, 120, 118, 28), Hex("#C4D3EE"));
    p.Fill(RoundRect(0, 0, 120, 110, 28), Vertical(Hex("#FFFFFF"), Hex("#EDF3FF"), 0, 110));
    p.Write(out, kCard);
    // The margins are larger than the corner radius of 28, which keeps the rounded corners out of
    // the part that stretches.
    Border(out, kCard, 40, 44, 40, 40);
}

void CardSelect(ContentOut& out) {
    Painter p(120, 120);
    p.Fill(Minus(RoundRect(0, 0, 120, 120, 32), RoundRect(12, 12, 108, 108, 22)), Hex("#FFE16A", 0.35f));
    p.Fill(Minus(RoundRect(4, 4, 116, 116, 29), RoundRect(12, 12, 108, 108, 22)), Hex("#FFC21F"));
    p.Fill(Minus(RoundRect(6, 6, 114, 114, 27), RoundRect(10, 10, 110, 110, 24)), Hex("#FFE98A"));
    p.Write(out, kCardSelect);
    Border(out, kCardSelect, 44, 44, 44, 44);
}

// Writes one picture for each rating from 1 to 3. For n = 2 the stars at x = 26 and 78 are gold,
// the one at 130 is grey, and the result goes to kStars[1]. There is no picture for zero stars.
void Stars(ContentOut& out) {
    for (int n = 1; n <= 3; ++n) {
        Painter p(156, 52);
        for (int i = 0; i < 3; ++i) {
            const float cx = 26.0f + 52.0f * static_cast<float>(i);
            const auto star = StarPoints(cx, 27, 23, 10.5f);
            p.Fill(Polygon(Grown(star, 4)), kRim);
            if (i < n) {
                p.Fill(Polygon(star), Vertical(Hex("#FFE46B"), Hex("#F5A623"), 4, 50));
                p.Fill(Circle(cx - 5, 20, 4), Hex("#FFFFFF", 0.6f));
            } else {
                p.Fill(Polygon(star), Hex("#CBD2E2"));
            }
        }
        p.Write(out, kStars[n - 1]);
    }
}

void Shelf(ContentOut& out) {
    Painter p(120, 48);
    p.Fill(RoundRect(4, 30, 116, 48, 8), kShadow);
    // The dark base stays visible between the two lighter faces, at y 22 to 24, and as the lower
    // edge from 40 to 44.
    p.Fill(RoundRect(0, 0, 120, 44, 10), Hex("#9C6232"));
    p.Fill(RoundRect(0, 0, 120, 22, 10), Vertical(Hex("#E8B57A"), Hex("#D39A5C"), 0, 22));
    p.Fill(RoundRect(8, 4, 112, 8, 2), Hex("#FFFFFF", 0.3f));
    p.Fill(RoundRect(0, 24, 120, 40, 8), Vertical(Hex("#BF8148"), Hex("#A56B36"), 24, 40));
    p.Write(out, kShelf);
    Border(out, kShelf, 20, 20, 20, 20);
}

void Tray(ContentOut& out) {
    Painter p(120, 120);
    p.Fill(RoundRect(0, 0, 120, 120, 32), kRim);
    p.Fill(RoundRect(5, 5, 115, 115, 28), Vertical(Hex("#E3EEFF"), Hex("#C9DBF8"), 5, 115));
    p.Write(out, kTray);
    Border(out, kTray, 44, 44, 44, 44);
    Painter a(50, 30);
    a.Fill(Polygon({{25, 0}, {50, 30}, {0, 30}}), kRim);
    // Both triangles end on the base at y = 30, so there is no rim along it. The fill equals the
    // tray's top colour, which lets the arrow run into the tray's upper edge.
    a.Fill(Polygon({{25, 7}, {43, 30}, {7, 30}}), Hex("#E3EEFF"));
    a.Write(out, kTrayArrow);
}

void VideoMark(ContentOut& out) {
    Painter p(64, 44);
    p.Fill(RoundRect(2, 4, 44, 40, 9), Hex("#FFFFFF"));
    p.Fill(Polygon({{42, 22}, {62, 8}, {62, 36}}), Hex("#FFFFFF"));
    p.Fill(Polygon({{17, 13}, {31, 22}, {17, 31}}), Hex("#35B24A"));
    p.Write(out, kVideo);
}

// A medallion with a question mark: a tool whose icon is not drawn yet.
void UnknownTool(ContentOut& out) {
    Painter p(192, 192);
    p.Fill(Circle(96, 102, 78), kShadow);
    p.Fill(Circle(96, 96, 78), kRim);
    p.Fill(Circle(96, 96, 71), Vertical(Hex("#C8D3EC"), Hex("#9AA9CF"), 25, 167));
    // Three quarters of a ring: the lower left quarter is cut out. The stem starts at y = 94,
    // where the ring's inner edge ends at the bottom, so hook and stem join into one shape.
    const Inside hook = Minus(Minus(Circle(96, 78, 32), Circle(96, 78, 16)),
                              [](float x, float y) { return y > 78 && x < 96; });
    p.Fill(Union(hook, RoundRect(88, 94, 104, 124, 6)), Hex("#FFFFFF"));
    p.Fill(Circle(96, 142, 10), Hex("#FFFFFF"));
    p.Write(out, kNoIcon);
}

void CoinPile(ContentOut& out) {
    Painter p(300, 200);
    p.Fill(Ellipse(150, 184, 130, 14), kShadow);
    const Color side = Hex("#D98A0B");
    // Spans the whole canvas, so coins higher in a stack come out lighter than those at the
    // bottom.
    const Shade face = Vertical(Hex("#FFE98A"), Hex("#F5B82E"), 0, 200);
    // Paints one coin around the centre of its top face: dark outline, side, face, then a ring on
    // the face. The rectangle closes the gap between the side's ellipse and the face.
    auto coin = [&](float cx, float cy) {
        p.Fill(Ellipse(cx, cy + 7, 36, 15), Hex("#B86E05"));
        p.Fill(Union(Ellipse(cx, cy + 5, 34, 14), RoundRect(cx - 34, cy, cx + 34, cy + 5, 1)), side);
        p.Fill(Ellipse(cx, cy, 34, 14), face);
        p.Fill(Minus(Ellipse(cx, cy, 26, 10), Ellipse(cx, cy, 21, 7.5f)), Hex("#E9A21C"));
    };
    const struct {
        float x;
        int count;
        float base;
    } stacks[] = {{78, 5, 168}, {150, 8, 172}, {222, 6, 168}};
    for (const auto& s : stacks) {
        // Goes from the bottom up, so each coin covers part of the one below. Steps of 13 put the
        // middle stack's eight coins at y 172 up to 81. The sine shifts them sideways by at most 3
        // units and gives the same pile on each run.
        for (int i = 0; i < s.count; ++i)
            coin(s.x + std::sin(static_cast<float>(i) * 2.1f) * 3, s.base - 13.0f * static_cast<float>(i));
    }
    coin(40, 178);
    coin(262, 176);
    p.Fill(Polygon(StarPoints(118, 60, 14, 4, 4)), Hex("#FFFFFF", 0.9f));
    p.Fill(Polygon(StarPoints(250, 80, 10, 3, 4)), Hex("#FFFFFF", 0.8f));
    p.Write(out, kCoinPile);
}

void CoinPlate(ContentOut& out) {
    Painter p(160, 76);
    p.Fill(RoundRect(2, 8, 158, 76, 33), kShadow);
    p.Fill(RoundRect(0, 0, 160, 70, 35), Hex("#FFC83D"));
    p.Fill(RoundRect(5, 5, 155, 65, 30), Vertical(Hex("#FFFDF2"), Hex("#FFEFC2"), 5, 65));
    p.Write(out, kPlate);
    // 72 of the 76 rows lie in the upper and lower margins, leaving 4 to stretch, so larger
    // vertical margins would soon meet.
    Border(out, kPlate, 40, 36, 40, 36);
}

void Sparkle(ContentOut& out) {
    Painter p(64, 64);
    p.Paint([](float x, float y) {
        const float dx = std::abs(x - 32) / 32;
        const float dy = std::abs(y - 32) / 32;
        // The square roots bend the sides inwards, giving four thin points. On an axis, a quarter
        // of the way out, this is 0.5 and the factor below makes it opaque; at a quarter along
        // both axes it is already 0.
        const float star = std::clamp(1.0f - (std::sqrt(dx) + std::sqrt(dy)), 0.0f, 1.0f);
        return Color{1, 1, 0.9f, std::clamp(star * 2.2f, 0.0f, 1.0f)};
    });
    p.Write(out, kSparkle);
}

}  // namespace

// Each painter function works on its own canvas and writes its own result, so none relies on what
// another has painted.
void BuildSprites(ContentOut& out) {
    LightRays(out);
    GiftBox(out);
    Arrow(out);
    Lock(out);
    Tag(out, kTagNormal, Hex("#7F90C2"), Hex("#5B6B9E"));
    Tag(out, kTagSelected, Hex("#FFC15A"), Hex("#FF8A1F"));
    Card(out);
    CardSelect(out);
    Stars(out);
    Shelf(out);
    Tray(out);
    VideoMark(out);
    UnknownTool(out);
    CoinPile(out);
    CoinPlate(out);
    Sparkle(out);
}

}  // namespace content::rewards
