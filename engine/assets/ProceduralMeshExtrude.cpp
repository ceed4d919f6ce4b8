// Flat polygons with holes: their triangles, and their extrusions.
#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ProceduralMeshDetail.h"

namespace oto::procedural {

using detail::AddTriangle;
using detail::AddVertex;
using detail::BuildLine;
using detail::Cross2;
using detail::FaceUv;
using detail::LinePoint;
using detail::SignedArea;

// Turns a 2D outline with holes into clockwise triangles, and extrudes such a shape into a solid.
// Triangulate splices the holes into one counter-clockwise ring through cuts, then clips ears from
// that ring. Its indices count the outline's points first, then those of each hole with at least
// three points, in the order given. Extrude lists its points in that same order, so one index list
// serves both caps, and adds walls with vertices of their own.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& outline,
                                       const std::vector<std::vector<Vector2>>& holes) {
    std::vector<Vector2> pts(outline);
    std::vector<std::uint32_t> ring(outline.size());
    for (std::uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
    if (ring.size() < 3) return {};
    if (SignedArea(outline) < 0) std::reverse(ring.begin(), ring.end());

    // Each hole, rightmost first, joins the outline through a cut from its rightmost point to a
    // point of the outline that it can see.
    struct Hole {
        std::vector<std::uint32_t> ring;
        std::uint32_t right;
    };
    std::vector<Hole> hs;
    for (const auto& hole : holes) {
        // A skipped hole adds no points, and Extrude leaves it out by the same test, so both
        // number the points alike.
        if (hole.size() < 3) continue;
        Hole h;
        for (const Vector2& p : hole) {
            h.ring.push_back(static_cast<std::uint32_t>(pts.size()));
            pts.push_back(p);
        }
        // Holes run clockwise, against the outline, so that the joined ring has the solid on its
        // left throughout.
        if (SignedArea(hole) > 0) std::reverse(h.ring.begin(), h.ring.end());
        h.right = 0;
        for (std::uint32_t i = 1; i < h.ring.size(); ++i) {
            if (pts[h.ring[i]].x > pts[h.ring[h.right]].x) h.right = i;
        }
        hs.push_back(std::move(h));
    }
    // A hole further right may stand between this one and the outline. Joined earlier, it is
    // already part of the ring when this hole's ray is cast.
    std::sort(hs.begin(), hs.end(),
              [&](const Hole& a, const Hole& b) { return pts[a.ring[a.right]].x > pts[b.ring[b.right]].x; });
    auto inTriangle = [](const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
        return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
    };
    for (const Hole& h : hs) {
        const Vector2 mp = pts[h.ring[h.right]];
        // The nearest crossing of a ray to +X with the outline so far.
        float best = math::Infinity;
        size_t bestEdge = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vector2 a = pts[ring[i]], b = pts[ring[(i + 1) % ring.size()]];
            // An edge counts when exactly one end lies above the ray. A horizontal edge never
            // does, so the division below is never by zero.
            if ((a.y > mp.y) == (b.y > mp.y)) continue;
            const float x = a.x + (mp.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= mp.x && x - mp.x < best) {
                best = x - mp.x;
                bestEdge = i;
            }
        }
        if (best == math::Infinity) continue;
        const size_t ia = bestEdge, ib = (bestEdge + 1) % ring.size();
        size_t pick = pts[ring[ia]].x > pts[ring[ib]].x ? ia : ib;
        const Vector2 hit(mp.x + best, mp.y);
        // A reflex point inside the triangle (hole point, hit, pick) would block the view: take the
        // one nearest the ray instead.
        float bestAngle = math::Infinity;
        const Vector2 pp = pts[ring[pick]];
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vector2 q = pts[ring[i]];
            const Vector2 prev = pts[ring[(i + ring.size() - 1) % ring.size()]],
                          next = pts[ring[(i + 1) % ring.size()]];
            // Only right turns, the reflex corners of this ring, are tested. pp stays the first
            // choice, so the triangle does not change when pick does.
            if (Cross2(q - prev, next - q) >= 0 || i == pick) continue;
            const bool inside = pp.y < mp.y ? inTriangle(q, mp, pp, hit) : inTriangle(q, mp, hit, pp);
            if (!inside) continue;
            const float angle = std::abs(std::atan2(q.y - mp.y, q.x - mp.x));
            if (angle < bestAngle) {
                bestAngle = angle;
                pick = i;
            }
        }
        // The ring up to pick, the whole hole from its rightmost point back to it, then pick again
        // and the rest: both ends of the cut appear twice. An outline and a hole of 4 points each
        // give 10 entries.
        std::vector<std::uint32_t> joined(ring.begin(), ring.begin() + static_cast<long>(pick) + 1);
        for (size_t k = 0; k <= h.ring.size(); ++k) joined.push_back(h.ring[(h.right + k) % h.ring.size()]);
        joined.insert(joined.end(), ring.begin() + static_cast<long>(pick), ring.end());
        ring = std::move(joined);
    }

    // Ear clipping on the counter-clockwise ring.
    std::vector<std::uint32_t> out;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        size_t ear = n;
        float bestConvex = -math::Infinity;
        size_t fallback = 0;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const Vector2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
            const float convex = Cross2(b - a, c - b);
            if (convex > bestConvex) {
                bestConvex = convex;
                fallback = i;
            }
            if (convex <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                const Vector2 q = pts[ring[j]];
                // Compared by position, not by index: the ends of a cut are in the ring twice, and
                // since inTriangle counts borders as inside, the second copy would block the ears
                // beside the cut.
                if (q == a || q == b || q == c) continue;
                if (inTriangle(q, a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        // Rounding can leave no clean ear; the most convex corner goes then.
        if (ear == n) ear = fallback;
        // Previous, next, ear turns a convex corner clockwise. The square 0 (0,0), 1 (1,0), 2
        // (1,1), 3 (0,1) loses corner 0 as 3, 1, 0 and ends with 1, 3, 2.
        out.insert(out.end(), {ring[(ear + n - 1) % n], ring[(ear + 1) % n], ring[ear]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[2], ring[1]});
    // Drop the slivers along the cuts.
    std::vector<std::uint32_t> kept;
    for (size_t t = 0; t < out.size(); t += 3) {
        if (std::abs(Cross2(pts[out[t + 1]] - pts[out[t]], pts[out[t + 2]] - pts[out[t]])) > 1e-12f) {
            kept.insert(kept.end(), {out[t], out[t + 1], out[t + 2]});
        }
    }
    return kept;
}

// The front cap lies at z = 0 facing -Z and the back cap at z = depth facing +Z. An outline of
// fewer than three points gives an empty mesh.
Mesh Extrude(const std::vector<Vector2>& outline, float depth, const std::vector<std::vector<Vector2>>& holes,
             float sharpAngle) {
    Mesh m;
    m.name = "Extrude";
    if (outline.size() < 3) return m;
    const std::vector<std::uint32_t> tris = Triangulate(outline, holes);
    std::vector<Vector2> all(outline);
    for (const auto& h : holes) {
        if (h.size() >= 3) all.insert(all.end(), h.begin(), h.end());
    }
    Vector2 lo = all[0], hi = all[0];
    for (const Vector2& p : all) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The longer side scales both texture axes, so nothing is stretched: a 4 x 2 rectangle gets u
    // from 0 to 1 and v from 0.25 to 0.75. The lower limit avoids dividing by zero.
    const float size = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    for (int back = 0; back < 2; ++back) {
        const Vector3 normal(0, 0, back ? 1.0f : -1.0f);
        const float z = back ? depth : 0.0f;
        const Vector3 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const Vector2& p : all) {
            const Vector3 q(p.x, p.y, z);
            AddVertex(m, q, normal, FaceUv(q, normal, {0, 1, 0}, centre, size));
        }
        // The clockwise list already suits the front cap's -Z normal; for the back cap AddTriangle
        // swaps two corners.
        for (size_t t = 0; t < tris.size(); t += 3)
            AddTriangle(m, first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    // Sides: the outline faces out and the holes face into themselves.
    auto side = [&](std::vector<Vector2> loop, bool hole) {
        // The normals face right of the line, so the outline must run counter-clockwise and a hole
        // clockwise for both to point away from the solid.
        if ((SignedArea(loop) < 0) != hole) std::reverse(loop.begin(), loop.end());
        const std::vector<LinePoint> line = BuildLine(loop, true, sharpAngle);
        const float length = std::max(line.back().s, 1e-6f);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int row = 0; row < 2; ++row) {
            for (const LinePoint& lp : line) {
                // v runs toward the front (-Z): seen from outside, u then runs to the right.
                AddVertex(m, {lp.p.x, lp.p.y, row ? depth : 0.0f}, {lp.n.x, lp.n.y, 0},
                          {lp.s / length, row ? 0.0f : 1.0f});
            }
        }
        AddGrid(m, first, static_cast<int>(line.size()), 2);
    };
    side(outline, false);
    for (const auto& h : holes) {
        if (h.size() >= 3) side(h, true);
    }
    RemoveUnusedVertices(m);
    return m;
}

}  // namespace oto::procedural
