/*
 * Shapes the scraping and wiping tools from a few dimensions and paints the feather's cut-out
 * picture. The functions start from a primitive, a profile or a grid, fit it to the tool's frame
 * and return the result; writing it out is left to the caller, and no state is kept between calls.
 * A feather is split over a mesh and a picture that must agree: both run v from the tip and u
 * across, with the shaft at u = 0.5.
 */
#include "ToolModels.h"

#include <algorithm>
#include <cmath>

#include "Placing.h"
#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace procedural = oto::procedural;
using oto::Color;
using oto::Mesh;
using oto::Vector2;
using oto::Vector3;

namespace {

// The clamp lets callers pass a raw ratio: anything below 0 gives 0, anything above 1 gives 1.
// VaneTexture relies on it, since (v - 0.8) / 0.2 is negative over most of the feather.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

Mesh ToolModels::SpoonBowl(float radius, float depth, float stretch, const Vector3& centre) {
    procedural::LatheParams p;
    // Radius 0.5 gives a wall of 0.06. Both `radius` and `depth` must stay larger than the wall,
    // or the inner half of the profile crosses the outer one.
    const float wall = std::max(0.03f, radius * 0.12f);
    // Outside from the bottom up to the rolled rim, then the inside back down.
    p.profile = {{0, -depth},
                 {radius * 0.45f, -depth * 0.92f},
                 {radius * 0.8f, -depth * 0.6f},
                 {radius, -depth * 0.1f},
                 {radius - wall * 0.3f, wall * 0.35f},
                 {radius - wall, 0},
                 {(radius - wall) * 0.8f, -(depth - wall) * 0.55f},
                 {(radius - wall) * 0.4f, -(depth - wall) * 0.92f},
                 {0, -(depth - wall)}};
    p.segments = 28;
    p.sharpAngle = 75;
    Mesh m = procedural::Lathe(p);
    // Only Z is stretched: radius 0.5 at stretch 1.3 reaches 0.65, and BuildSpoons starts its rod
    // 0.05 beyond that.
    procedural::TransformMesh(m, At(centre, {0, 0, 0}, {1, 1, stretch}));
    return m;
}

Mesh ToolModels::SpoonLoop(float radius, float wire, const Vector3& centre) {
    Mesh m = procedural::Torus(radius, wire, 32, 10);
    // The stretch is fixed here, so a 0.42 ring with 0.06 wire ends near z = 0.65. BuildSpoons
    // starts the rod at 0.62, inside the wire; change the two together.
    procedural::TransformMesh(m, At(centre, {0, 0, 0}, {1, 1, 1.35f}));
    return m;
}

Mesh ToolModels::Rod(const std::vector<Vector3>& points, const std::vector<float>& radii) {
    procedural::TubeParams t;
    t.points = points;
    t.radii = radii;
    // Two points make a straight rod. Radii pair with points by index, so pass one for each point.
    t.smooth = points.size() > 2;
    t.samplesPerSpan = 4;
    t.radialSegments = 10;
    t.capStart = true;
    t.capEnd = true;
    t.up = {0, 1, 0};
    return procedural::Tube(t);
}

Mesh ToolModels::CottonHead(float radius, float length, float point) {
    procedural::LatheParams p;
    const float half = length * 0.5f;
    constexpr int kSteps = 14;
    for (int i = 0; i <= kSteps; ++i) {
        const float h = -half + length * static_cast<float>(i) / kSteps;
        const float k = h / half;  // -1 front .. 1 back
        // A fat oval; the front end narrows by `point`.
        float r = radius * std::pow(std::max(0.0f, 1.0f - std::pow(std::abs(k), 2.6f)), 0.5f);
        // With `point` 0.45, halfway to the front (k = -0.5) the oval's 0.91 of the radius shrinks
        // by 0.225 of itself, to about 0.71.
        if (k < 0) r *= 1.0f - point * Smooth(-k);
        // Both ends are set to exactly zero so the profile meets the axis and the head closes.
        p.profile.emplace_back(i == 0 || i == kSteps ? 0.0f : r, h);
    }
    p.segments = 20;
    p.sharpAngle = 80;
    Mesh m = procedural::Lathe(p);
    // The lathe's axis (+Y) becomes the swab's length (+Z).
    procedural::TransformMesh(m, At({0, 0, 0}, {90, 0, 0}));
    return m;
}

Mesh ToolModels::Pad(const Vector3& size, int segments) {
    Mesh m = procedural::UVSphere(0.5f, segments, std::max(6, segments / 2));
    for (Vector3& v : m.vertices) {
        // A lens: rounded back, nearly flat face.
        if (v.y < 0) v.y *= 0.35f;
        // The squashed sphere spans y from -0.175 to 0.5, so a size.y of 0.5 gives a pad about
        // 0.34 thick.
        v *= size;
    }
    procedural::RecalculateNormals(m, 70.0f);
    return m;
}

Mesh ToolModels::Vane(float length, float width, float bend) {
    constexpr int kRows = 28;
    constexpr int kCols = 8;
    Mesh m;
    m.name = "Vane";
    for (int i = 0; i <= kRows; ++i) {
        const float t = static_cast<float>(i) / kRows;
        // Narrow at the tip, widest a third of the way, tapering to the downy base.
        const float w =
            width * 0.5f *
            std::pow(std::max(0.05f, std::sin(oto::math::PI * std::min(0.96f, 0.12f + t * 0.84f))), 0.55f) *
            (1.0f - 0.35f * t);
        for (int j = 0; j <= kCols; ++j) {
            const float s = static_cast<float>(j) / kCols * 2.0f - 1.0f;
            const float x = s * w;
            // The first term curves the shaft line, the second lifts both sides into a shallow V.
            // BuildFeathers repeats the first term for its quill, so a change here must be made
            // there too.
            const float y = bend * t * t * length * 0.12f + 0.18f * std::abs(s) * w;
            m.vertices.emplace_back(x, y, t * length);
            m.normals.emplace_back(0, 1, 0);
            m.uv.emplace_back((s + 1) * 0.5f, t);
        }
    }
    // The grid relies on the vertices being pushed row by row, kCols + 1 to a row. The upward
    // normals above only fill the array until the next call replaces them.
    procedural::AddGrid(m, 0, kCols + 1, kRows + 1);
    procedural::RecalculateNormals(m, 80.0f);
    return m;
}

Picture ToolModels::VaneTexture(int width, int height, const Color& base, const Color& edge, const Color& eye,
                                std::uint32_t seed) {
    Picture pic(width, height, {0, 0, 0, 0});
    const auto noise = [seed](float x, float y) {
        return oto::Noise::Gradient({x, y, 0.37f}, seed) * 0.5f + 0.5f;
    };
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float s = std::abs(u - 0.5f) * 2.0f;
            // The shaft.
            if (s < 0.035f) {
                pic.Set(x, y, Color::Lerp(base, Color{1, 1, 1, 1}, 0.6f));
                continue;
            }
            // Barbs leave the shaft at a slant toward the tip (v = 0).
            const float phase = v * static_cast<float>(height) * 0.55f + s * static_cast<float>(width) * 0.3f;
            // The phase advances about 1.05 radians per texel row, so a barb repeats about every
            // six rows whatever the picture's height.
            const float barb = 0.5f + 0.5f * std::sin(phase * 1.9f);
            // A ragged edge, with a few splits where barbs part, fluffier toward the base.
            float limit = 0.9f - 0.16f * noise(v * 9.0f, 1.3f) -
                          0.25f * Smooth((v - 0.8f) / 0.2f) * noise(u * 14.0f, v * 20.0f);
            const float split = std::sin(v * 23.0f + noise(v * 3.0f, 7.0f) * 4.0f);
            // The notch deepens toward its middle: split 0.94 limits s to 0.59, split 1 to 0.35.
            if (split > 0.94f && s > 0.35f) limit = std::min(limit, 0.35f + (1.0f - split) * 4.0f);
            const float alpha = 1.0f - Smooth((s - limit) / 0.06f);
            if (alpha <= 0.02f) continue;
            Color c = Color::Lerp(base, edge, std::pow(s, 1.6f));
            const float shade = 0.84f + 0.16f * barb;
            // Alpha is all or nothing, switching where s passes the limit by 0.03. Texels just
            // outside keep the barb's colour at zero alpha, so filtering across the cut doesn't
            // pull in the black background.
            c = {c.r * shade, c.g * shade, c.b * shade, alpha > 0.5f ? 1.0f : 0.0f};
            if (eye.a > 0) {
                // An eye near the tip: dark centre, bright ring, then the feather's own colour.
                const float dx = (u - 0.5f) * 2.2f;
                // Centred at v = 0.16, the eye fades out at d = 0.72, which is v = 0 to 0.32 along
                // the shaft. It keeps c.a, so the ragged cut still holds inside it.
                const float dy = (v - 0.16f) * 4.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < 0.35f) {
                    c = {eye.r * 0.35f, eye.g * 0.3f, eye.b * 0.6f, c.a};
                } else if (d < 0.55f) {
                    c = {eye.r, eye.g, eye.b, c.a};
                } else if (d < 0.72f) {
                    c = Color::Lerp(c, Color{0.95f, 0.8f, 0.3f, c.a}, 0.8f);
                }
            }
            pic.Set(x, y, c);
        }
    }
    return pic;
}

}  // namespace content
