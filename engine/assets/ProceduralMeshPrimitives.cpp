// Boxes, spheres, capsules, cones, cylinders, planes and tori.
#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/assets/ProceduralMeshDetail.h"

namespace oto::procedural {

using detail::AddTriangle;
using detail::AddVertex;
using detail::kTwoPi;

// Builds basic shapes centred on the origin. Box and Plane lay out grids of vertices, while
// UVSphere, Capsule, Cone and Torus only describe a 2D profile, x being the distance from the axis
// and y the height, and leave the turning to Lathe. Cylinder is a Cone with equal radii. IcoSphere
// instead subdivides an icosahedron, then gives vertices at the texture seam and the poles extra
// copies, since one vertex holds a single texture coordinate.
Mesh Box(const Vector3& size, int segments) {
    segments = std::clamp(segments, 1, 256);
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // Right as the viewer sees it: for the front face, up +Y and -normal +Z give +X, so u
        // grows to the right.
        const Vector3 right = glm::cross(f.up, -f.normal);
        const float halfRight = std::abs(glm::dot(h, right));
        const float halfUp = std::abs(glm::dot(h, f.up));
        const Vector3 centre = f.normal * std::abs(glm::dot(h, f.normal));
        // Each face has its own vertices, so edges keep separate normals: 24 vertices with one
        // segment.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            for (int i = 0; i <= segments; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(segments);
                const float v = static_cast<float>(j) / static_cast<float>(segments);
                const Vector3 p = centre + right * ((u * 2 - 1) * halfRight) + f.up * ((v * 2 - 1) * halfUp);
                AddVertex(m, p, f.normal, {u, v});
            }
        }
        AddGrid(m, base, segments + 1, segments + 1);
    }
    return m;
}

// The profile climbs from the south pole to the north; two rings give the angles -90, 0 and 90
// degrees.
Mesh UVSphere(float radius, int segments, int rings) {
    rings = std::clamp(rings, 2, 512);
    LatheParams p;
    p.segments = segments;
    for (int i = 0; i <= rings; ++i) {
        const float a = -0.5f * math::PI + math::PI * static_cast<float>(i) / static_cast<float>(rings);
        const Vector2 n(std::cos(a), std::sin(a));
        // Exactly on the axis at the poles.
        p.profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * n.x, radius * n.y);
        p.normals.push_back(n);
    }
    Mesh m = Lathe(p);
    m.name = "UVSphere";
    return m;
}

Mesh IcoSphere(float radius, int subdivisions) {
    // Each step makes four faces of one, so 7 steps already give 20 * 4^7 = 327680.
    subdivisions = std::clamp(subdivisions, 0, 7);
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& p : points) p = glm::normalize(p);
    std::vector<std::uint32_t> faces = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                        4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                        6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            // Neighbouring faces walk their shared edge in opposite directions; sorting the ends
            // gives both the same key and so the same midpoint.
            const auto key = std::minmax(a, b);
            auto [it, inserted] = midpoints.emplace(key, static_cast<std::uint32_t>(points.size()));
            if (inserted) points.push_back(glm::normalize(points[a] + points[b]));
            return it->second;
        };
        std::vector<std::uint32_t> next;
        next.reserve(faces.size() * 4);
        for (size_t i = 0; i < faces.size(); i += 3) {
            const std::uint32_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
            const std::uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one, all wound like their parent.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        faces = std::move(next);
    }
    // u runs the same way as a lathe's, so that the texture reads right from outside.
    auto uvOf = [](const Vector3& n) {
        float phi = std::atan2(n.x, n.z);
        if (phi < 0) phi += kTwoPi;
        return Vector2(1.0f - phi / kTwoPi, 0.5f + std::asin(std::clamp(n.y, -1.0f, 1.0f)) / math::PI);
    };
    Mesh m;
    m.name = "IcoSphere";
    // The mesh starts with the same numbering as `points`, so face indices fit both until copies
    // are added.
    for (const Vector3& p : points) AddVertex(m, p * radius, p, uvOf(p));
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> copies;
    // Makes one copy per vertex and tag. Seam copies share the tag -1, so neighbouring triangles
    // reuse them; pole copies use the triangle's own offset, because each triangle needs a
    // different u there.
    auto copyWithU = [&](std::uint32_t v, float u, int tag) {
        auto [it, inserted] = copies.emplace(std::make_pair(v, tag), 0u);
        if (inserted) it->second = AddVertex(m, m.vertices[v], m.normals[v], {u, m.uv[v].y});
        return it->second;
    };
    for (size_t i = 0; i < faces.size(); i += 3) {
        std::array<std::uint32_t, 3> tri{faces[i], faces[i + 1], faces[i + 2]};
        // Both start outside the range of u, so the first corner that is not a pole replaces them.
        // A pole's own u means nothing and would distort the spread.
        float lo = 2, hi = -1;
        for (std::uint32_t v : tri) {
            if (std::abs(points[v].y) > 0.9999f) continue;
            lo = std::min(lo, m.uv[v].x);
            hi = std::max(hi, m.uv[v].x);
        }
        // A spread above one half means that the triangle crosses the seam: with u of 0.95, 0.98
        // and 0.02, the last becomes 1.02 rather than running back across the whole texture.
        const bool wraps = hi - lo > 0.5f;
        for (std::uint32_t& v : tri) {
            if (std::abs(points[v].y) <= 0.9999f && wraps && m.uv[v].x < 0.5f)
                v = copyWithU(v, m.uv[v].x + 1.0f, -1);
        }
        // A pole takes the middle of the u of its triangle's other corners. (Corners may already be
        // seam copies here, past the end of `points`: their normal is the same unit point.)
        for (std::uint32_t& v : tri) {
            if (std::abs(m.normals[v].y) <= 0.9999f) continue;
            float sum = 0;
            for (std::uint32_t w : tri) {
                if (w != v) sum += m.uv[w].x;
            }
            v = copyWithU(v, sum * 0.5f, static_cast<int>(i));
        }
        AddTriangle(m, tri[0], tri[1], tri[2]);
    }
    // Poles replaced by copies in every triangle are left over here.
    RemoveUnusedVertices(m);
    return m;
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::clamp(capRings, 1, 256);
    // The height includes the caps: radius 0.5 and height 2 put the cap centres at -0.5 and 0.5.
    // Below twice the radius the straight part vanishes and a full sphere remains, taller than
    // asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    LatheParams p;
    p.segments = segments;
    for (int cap = 0; cap < 2; ++cap) {
        for (int i = 0; i <= capRings; ++i) {
            if (cap == 1 && i == 0 && half == 0) continue;  // the two halves meet at the equator
            const float a = (cap == 0 ? -0.5f * math::PI : 0.0f) +
                            0.5f * math::PI * static_cast<float>(i) / static_cast<float>(capRings);
            const Vector2 n(std::cos(a), std::sin(a));
            const bool pole = (cap == 0 && i == 0) || (cap == 1 && i == capRings);
            p.profile.emplace_back(pole ? 0.0f : radius * n.x, (cap == 0 ? -half : half) + radius * n.y);
            p.normals.push_back(n);
        }
    }
    Mesh m = Lathe(p);
    m.name = "Capsule";
    return m;
}

Mesh Cone(float bottomRadius, float topRadius, float height, int segments, bool caps) {
    const float h = height * 0.5f;
    LatheParams p;
    p.segments = segments;
    p.sharpAngle = 30.0f;
    // A cap is a profile segment between the axis and the rim. With a zero radius the rim is
    // already on the axis, so there is nothing to close.
    if (caps && bottomRadius > 0) p.profile.emplace_back(0.0f, -h);
    p.profile.emplace_back(std::max(bottomRadius, 0.0f), -h);
    p.profile.emplace_back(std::max(topRadius, 0.0f), h);
    if (caps && topRadius > 0) p.profile.emplace_back(0.0f, h);
    Mesh m = Lathe(p);
    m.name = "Cone";
    return m;
}

Mesh Cylinder(float radius, float height, int segments, bool caps) {
    Mesh m = Cone(radius, radius, height, segments, caps);
    m.name = "Cylinder";
    return m;
}

Mesh Plane(float width, float depth, int xSegments, int zSegments) {
    xSegments = std::clamp(xSegments, 1, 1024);
    zSegments = std::clamp(zSegments, 1, 1024);
    Mesh m;
    m.name = "Plane";
    for (int j = 0; j <= zSegments; ++j) {
        for (int i = 0; i <= xSegments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(xSegments);
            const float v = static_cast<float>(j) / static_cast<float>(zSegments);
            AddVertex(m, {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    AddGrid(m, 0, xSegments + 1, zSegments + 1);
    return m;
}

Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    minorSegments = std::clamp(minorSegments, 3, 512);
    LatheParams p;
    p.segments = majorSegments;
    p.closedProfile = true;
    // The first point is not repeated, as closedProfile marks the line as a loop. Radii 2 and 0.5
    // with 4 segments give (2.5, 0), (2, 0.5), (1.5, 0) and (2, -0.5).
    for (int i = 0; i < minorSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(minorSegments);
        const Vector2 n(std::cos(a), std::sin(a));
        p.profile.push_back(Vector2(majorRadius, 0) + n * minorRadius);
        p.normals.push_back(n);
    }
    Mesh m = Lathe(p);
    m.name = "Torus";
    return m;
}

}  // namespace oto::procedural
