// The building blocks every generator shares: grids of quads and outlines with their normals.
#include "engine/assets/ProceduralMesh.h"

#include <array>
#include <cmath>

#include "engine/assets/ProceduralMeshDetail.h"

namespace oto::procedural {

using detail::Degenerate;

// cols and rows count vertices, not quads: 3 x 2 vertices make 2 quads. Positions and normals have
// to be filled in beforehand, since both decide the winding. Fewer than 2 either way adds nothing.
void AddGrid(Mesh& m, std::uint32_t base, int cols, int rows) {
    const auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * cols + c); };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            // The corners run around the quad. The cross product of its diagonals is the sum of
            // both halves' face vectors, so it still points the right way when one half has
            // collapsed.
            const std::uint32_t a = at(c, r), b = at(c + 1, r), cc = at(c + 1, r + 1), d = at(c, r + 1);
            // One decision per quad, so that both halves agree even when one is a sliver.
            const Vector3 quadFace =
                glm::cross(m.vertices[cc] - m.vertices[a], m.vertices[d] - m.vertices[b]);
            const Vector3 normals = m.normals[a] + m.normals[b] + m.normals[cc] + m.normals[d];
            const bool reversed = glm::dot(quadFace, normals) < 0;
            for (const auto& tri : {std::array{a, b, cc}, std::array{a, cc, d}}) {
                // Where a row shrinks to one point, as at a pole, one half has no area and is
                // dropped.
                if (Degenerate(m.vertices[tri[0]], m.vertices[tri[1]], m.vertices[tri[2]])) continue;
                if (reversed) {
                    m.triangles.insert(m.triangles.end(), {tri[0], tri[2], tri[1]});
                } else {
                    m.triangles.insert(m.triangles.end(), {tri[0], tri[1], tri[2]});
                }
            }
        }
    }
}

namespace detail {

// Gives each point a normal and the length s so far. A closed line repeats its first point at the
// end with the full length, and a sharp corner appears twice with different normals. A closed unit
// square at 60 degrees gives 8 entries, s running from 0 to 4.
std::vector<LinePoint> BuildLine(const std::vector<Vector2>& points, bool closed, float sharpAngle,
                                 const std::vector<Vector2>& normals) {
    std::vector<LinePoint> out;
    const int n = static_cast<int>(points.size());
    if (n < 2) return out;
    const int segments = closed ? n : n - 1;
    std::vector<Vector2> segNormal(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const Vector2 d = points[static_cast<size_t>((i + 1) % n)] - points[static_cast<size_t>(i)];
        const float len = glm::length(d);
        // The normal points right of the direction: going up (0, 1) gives (1, 0).
        segNormal[static_cast<size_t>(i)] = len > 0 ? Vector2(d.y, -d.x) / len : Vector2(0);
    }
    // Zero-length segments take their neighbour's normal.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass serves a line that both starts and ends with zero-length segments: the
        // first one can copy a normal only after the last has received its own.
        for (int i = 0; i < segments; ++i) {
            auto& sn = segNormal[static_cast<size_t>(i)];
            if (sn == Vector2(0)) sn = segNormal[static_cast<size_t>((i + segments - 1) % segments)];
        }
    }
    const float cosSharp = std::cos(sharpAngle * math::Deg2Rad);
    float s = 0;
    // Given normals replace creases and averaging, but a list of another length is ignored.
    const bool explicitNormals = normals.size() == points.size();
    for (int i = 0; i <= (closed ? n : n - 1); ++i) {
        const int k = i % n;
        // i - 1 stays correct at the closing point, where k has wrapped to 0.
        if (i > 0) s += glm::length(points[static_cast<size_t>(k)] - points[static_cast<size_t>(i - 1)]);
        const Vector2 p = points[static_cast<size_t>(k)];
        if (explicitNormals) {
            out.push_back({p, glm::normalize(normals[static_cast<size_t>(k)]), s});
            continue;
        }
        const bool hasBefore = closed || i > 0;
        const bool hasAfter = closed || i < n - 1;
        const Vector2 before =
            hasBefore ? segNormal[static_cast<size_t>((k + segments - 1) % segments)] : Vector2(0);
        const Vector2 after = hasAfter ? segNormal[static_cast<size_t>(k % segments)] : Vector2(0);
        if (!hasBefore || !hasAfter) {
            out.push_back({p, hasBefore ? before : after, s});
        } else if (glm::dot(before, after) < cosSharp) {
            // At the closing point of a closed line only the side that belongs to that end.
            if (i > 0) out.push_back({p, before, s});
            if (i < n) out.push_back({p, after, s});
        } else {
            const Vector2 mid = before + after;
            // Opposite normals cancel out, as in a hairpin with sharpAngle 180, and a zero vector
            // cannot be normalised.
            out.push_back({p, glm::length(mid) > 1e-6f ? glm::normalize(mid) : after, s});
        }
    }
    return out;
}

}  // namespace detail
}  // namespace oto::procedural
