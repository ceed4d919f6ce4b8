#include "NeedleArt.h"

#include <cmath>
#include <functional>

#include "engine/assets/ProceduralMesh.h"

namespace content {

namespace {

using oto::Mesh;
using oto::Vector2;
using oto::Vector3;
namespace procedural = oto::procedural;

constexpr float kPi = 3.14159265f;

// Rings round +Y: profile(t) gives (radius, height) for t from 0 (outer edge) to 1 (the top,
// one vertex). The same topology for every profile, so shapes can morph between them.
Mesh Revolve(int segments, int rings, const std::function<Vector2(float)>& profile) {
    Mesh m;
    for (int r = 0; r < rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const Vector2 p = profile(t);
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.emplace_back(std::cos(a) * p.x, p.y, std::sin(a) * p.x);
            m.uv.emplace_back(0.5f, t);
        }
    }
    const Vector2 top = profile(1);
    m.vertices.emplace_back(0, top.y, 0);
    m.uv.emplace_back(0.5f, 1.0f);
    auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * segments + (s % segments)); };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Facing outward and up.
            m.triangles.insert(m.triangles.end(), {at(r, s), at(r + 1, s), at(r, s + 1)});
            m.triangles.insert(m.triangles.end(), {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
        }
    }
    const auto apex = static_cast<std::uint32_t>(m.vertices.size() - 1);
    for (int s = 0; s < segments; ++s)
        m.triangles.insert(m.triangles.end(), {at(rings - 1, s), apex, at(rings - 1, s + 1)});
    m.RecalculateNormals();
    return m;
}

oto::BlendShape ShapeBetween(const std::string& name, const Mesh& base, const Mesh& target) {
    oto::BlendShape shape;
    shape.name = name;
    for (size_t i = 0; i < base.vertices.size(); ++i) {
        shape.deltaVertices.push_back(target.vertices[i] - base.vertices[i]);
        shape.deltaNormals.push_back(target.normals[i] - base.normals[i]);
    }
    return shape;
}

}  // namespace

Mesh NeedleArt::PimpleDome(float radius, float height, int segments, int rings) {
    // The outer third is the flat skirt of reddened skin; the dome rises over the rest.
    constexpr float kSkirt = 0.3f;
    auto dome = [=](float heightScale, float radiusScale, float point, float crater) {
        return [=](float t) {
            if (t < kSkirt) {
                const float k = t / kSkirt;
                return Vector2{radius * (1.6f - 0.6f * k) * (1 + (radiusScale - 1) * k), -0.02f + 0.02f * k};
            }
            const float k = (t - kSkirt) / (1 - kSkirt);  // 0 at the dome's foot, 1 at the top
            const float a = k * kPi * 0.5f;
            float h = height * heightScale * std::pow(std::sin(a), point);
            // The crater: the top sinks back below the rim of the opened head.
            if (crater > 0 && k > 0.55f) {
                const float c = (k - 0.55f) / 0.45f;
                h -= height * heightScale * crater * c * c * (3 - 2 * c);
            }
            return Vector2{radius * radiusScale * std::pow(std::cos(a), 1.0f / point), h};
        };
    };
    Mesh base = Revolve(segments, rings, dome(1.0f, 1.0f, 1.0f, 0.0f));
    const Mesh burst = Revolve(segments, rings, dome(0.75f, 1.05f, 1.0f, 0.9f));
    const Mesh swell = Revolve(segments, rings, dome(2.4f, 1.3f, 0.75f, 0.0f));
    base.blendShapes.push_back(ShapeBetween("Burst", base, burst));
    base.blendShapes.push_back(ShapeBetween("Swell", base, swell));
    return base;
}

Mesh NeedleArt::Barrel(float r, float z0, float z1, int segments) {
    Mesh m = procedural::Cylinder(r, z1 - z0, segments, true);
    // The cylinder stands along Y about its middle.
    procedural::TransformMesh(
        m, oto::math::TRS({0, 0, (z0 + z1) * 0.5f}, oto::math::Euler({90, 0, 0}), oto::math::kOne));
    return m;
}

Mesh NeedleArt::Point(float r, float z0, float z1, int segments) {
    Mesh m = procedural::Cone(r, 0.0f, z0 - z1, segments);
    // The cone stands on its base along +Y; turned so its tip points to -Z.
    procedural::TransformMesh(
        m, oto::math::TRS({0, 0, (z0 + z1) * 0.5f}, oto::math::Euler({-90, 0, 0}), oto::math::kOne));
    return m;
}

Mesh NeedleArt::Plunger(float barrelRadius, float front, float back, float stroke) {
    const oto::Color rubber{0.18f, 0.2f, 0.24f, 1};
    const oto::Color rod{0.96f, 0.97f, 0.98f, 1};
    const oto::Color medicine{0.45f, 0.8f, 1.0f, 1};
    auto part = [](Mesh p, const oto::Color& c) {
        procedural::FillColor(p, c);
        return p;
    };
    // The medicine between the needle's end of the barrel and the stopper: its back face rides
    // with the stopper, so the column shortens as the plunger goes in.
    const float nose = front - stroke;
    Mesh m = part(Barrel(barrelRadius * 0.86f, nose, front, 20), medicine);
    const size_t liquid = m.vertices.size();
    procedural::Append(m, part(Barrel(barrelRadius * 0.92f, front, front + 0.35f, 20), rubber));
    procedural::Append(m, part(Barrel(barrelRadius * 0.3f, front + 0.35f, back + 0.6f, 12), rod));
    procedural::Append(m, part(Barrel(barrelRadius * 1.5f, back + 0.6f, back + 0.75f, 24), rod));
    oto::BlendShape push;
    push.name = "Push";
    push.deltaVertices.assign(m.vertices.size(), Vector3{0, 0, -stroke});
    for (size_t i = 0; i < liquid; ++i) {
        if (m.vertices[i].z < (nose + front) * 0.5f) push.deltaVertices[i] = Vector3{0, 0, 0};
    }
    m.blendShapes.push_back(push);
    return m;
}

}  // namespace content
