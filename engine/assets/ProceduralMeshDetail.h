#pragma once
// Internal to the procedural mesh generators (ProceduralMesh*.cpp): the small pieces they share.
// Not part of the engine's interface.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"

namespace oto::procedural::detail {

inline constexpr float kTwoPi = 2.0f * math::PI;

inline float Cross2(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

inline float SignedArea(const std::vector<Vector2>& points) {
    float area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) area += Cross2(points[i], points[(i + 1) % n]);
    return area * 0.5f;
}

inline std::uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

inline bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    const float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    return glm::length(glm::cross(b - a, c - a)) <= 1e-6f * longest * longest;
}

// A triangle wound to face the way its vertex normals point; nothing for a sliver.
inline void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = m.vertices[a];
    const Vector3& pb = m.vertices[b];
    const Vector3& pc = m.vertices[c];
    if (Degenerate(pa, pb, pc)) return;
    const Vector3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The texture coordinates of a flat face seen from its front with `up` pointing up, a square of
// `size` around centre: the viewer looks along -normal, and in this left-handed space its right
// is cross(up, forward).
inline Vector2 FaceUv(const Vector3& p, const Vector3& normal, const Vector3& up, const Vector3& centre,
                      float size) {
    const Vector3 right = glm::cross(up, -normal);
    return Vector2(0.5f) + Vector2(glm::dot(p - centre, right), glm::dot(p - centre, up)) / size;
}

// A 2D polyline's points with normals facing right of its direction, and their distance along it.
// Corners sharper than sharpAngle appear twice, once with each side's normal. A closed line ends
// with its first point again.
struct LinePoint {
    Vector2 p;
    Vector2 n;
    float s = 0;
};

std::vector<LinePoint> BuildLine(const std::vector<Vector2>& points, bool closed, float sharpAngle,
                                 const std::vector<Vector2>& normals = {});

}  // namespace oto::procedural::detail
