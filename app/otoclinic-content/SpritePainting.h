#pragma once
// The interface sprites' painting kit, shared by the menus', the reward screens' and the
// level-end screens' sprites: a canvas of straight-alpha pixels painted shape over shape with
// 4 x 4 samples a pixel (so edges are smooth), the shapes as inside-tests in canvas units (row 0
// at the top), colour ramps, and the nine-slice border a stretchable sprite carries.
#include <functional>
#include <string>
#include <vector>

#include "ContentOut.h"
#include "engine/math/Math3D.h"

namespace content::sprites {

using Inside = std::function<bool(float, float)>;
using Shade = std::function<oto::Color(float, float)>;

// "#RRGGBB" with an alpha.
oto::Color Hex(const char* text, float alpha = 1.0f);

class Painter {
  public:
    Painter(int w, int h);

    // The shape, shaded at each pixel's centre, weighted by how many samples fall inside.
    void Fill(const Inside& inside, const Shade& shade);
    void Fill(const Inside& inside, const oto::Color& c);
    // The shape twice: a soft shade `drop` units lower, then the shape itself.
    void Glyph(const Inside& inside, const oto::Color& c, float drop = 4);
    // Every pixel from a colour function (soft glows).
    void Paint(const Shade& shade);
    // "<path>.png", flipped to the bottom-row-first order of textures.
    void Write(ContentOut& out, const std::string& path) const;

  private:
    void Blend(int x, int y, const oto::Color& c, float coverage);

    int m_W;
    int m_H;
    std::vector<oto::Color> m_Px;
};

Inside RoundRect(float x0, float y0, float x1, float y1, float r);
Inside Circle(float cx, float cy, float r);
Inside Ellipse(float cx, float cy, float rx, float ry, float angle = 0);
// A convex or concave polygon (even-odd rule).
Inside Polygon(std::vector<oto::Vector2> v);
// A thick line from a to b with round ends.
Inside Stroke(oto::Vector2 a, oto::Vector2 b, float width);
Inside Minus(Inside a, Inside b);
Inside Union(Inside a, Inside b);
Inside Any(std::vector<Inside> parts);

// From `top` at y0 to `bottom` at y1, held beyond them.
Shade Vertical(const oto::Color& top, const oto::Color& bottom, float y0, float y1);

// "<path>.sprite.json": the texture with its nine-slice border (left, bottom, right, top).
void Border(ContentOut& out, const std::string& path, int l, int b, int r, int t);

}  // namespace content::sprites
