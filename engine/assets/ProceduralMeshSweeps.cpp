// Curves and the surfaces built along them: splines, sweeps, tubes and lathes.
#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ProceduralMeshDetail.h"

namespace oto::procedural {

using detail::AddTriangle;
using detail::AddVertex;
using detail::BuildLine;
using detail::FaceUv;
using detail::kTwoPi;
using detail::LinePoint;
using detail::SignedArea;

namespace {

// Parallel-transport frames along a path: tangent, normal, binormal per point.
struct Frame {
    // b is cross(t, n), so a section point (x, y) lands at n * x + b * y, and a counter-clockwise
    // section runs counter-clockwise about t.
    Vector3 t, n, b;
};

// Takes away the part of hint along t, which must have unit length. If hint is nearly parallel to
// t, a world axis replaces it: t and hint both (0, 1, 0) give (1, 0, 0).
Vector3 AnyPerpendicular(const Vector3& t, const Vector3& hint) {
    Vector3 n = hint - t * glm::dot(hint, t);
    if (glm::length(n) < 1e-4f) {
        const Vector3 axis = std::abs(t.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        n = axis - t * glm::dot(axis, t);
    }
    return glm::normalize(n);
}

// Sets tangents from the neighbouring points, then carries the first normal along the path, then
// corrects a closed loop. The path must not be empty, since frames[0] is read unconditionally;
// Sweep ensures two points.
std::vector<Frame> TransportFrames(const std::vector<Vector3>& path, bool closed, const Vector3& up) {
    const size_t n = path.size();
    std::vector<Frame> frames(n);
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0 && !closed;
        const bool last = i + 1 == n && !closed;
        const Vector3 ahead = last ? Vector3(0) : math::SafeNormalize(path[(i + 1) % n] - path[i]);
        const Vector3 behind = first ? Vector3(0) : math::SafeNormalize(path[i] - path[(i + n - 1) % n]);
        Vector3 t = math::SafeNormalize(ahead + behind);
        // The sum vanishes where the path turns straight back; the normals still need some
        // direction to be perpendicular to.
        if (t == Vector3(0))
            t = ahead != Vector3(0) ? ahead : (behind != Vector3(0) ? behind : Vector3(0, 0, 1));
        frames[i].t = t;
    }
    frames[0].n = AnyPerpendicular(frames[0].t, up);
    // The double reflection method: each step turns the frame by the least rotation.
    auto advance = [&](const Vector3& from, const Vector3& to, const Frame& f, const Vector3& nextT) {
        const Vector3 v1 = to - from;
        const float c1 = glm::dot(v1, v1);
        // Points less than 1e-6 apart give no direction to reflect along and would divide by
        // almost zero.
        if (c1 < 1e-12f) return AnyPerpendicular(nextT, f.n);
        // The first mirror, along v1, swaps the two points; the second, along v2, takes the
        // mirrored tangent onto nextT. On a straight step along z with n = x, tL is -z, v2 is 2z
        // and r is x again.
        const Vector3 rL = f.n - (2.0f / c1) * glm::dot(v1, f.n) * v1;
        const Vector3 tL = f.t - (2.0f / c1) * glm::dot(v1, f.t) * v1;
        const Vector3 v2 = nextT - tL;
        const float c2 = glm::dot(v2, v2);
        const Vector3 r = c2 < 1e-12f ? rL : rL - (2.0f / c2) * glm::dot(v2, rL) * v2;
        return AnyPerpendicular(nextT, r);
    };
    for (size_t i = 1; i < n; ++i) frames[i].n = advance(path[i - 1], path[i], frames[i - 1], frames[i].t);
    if (closed && n > 2) {
        // Spread the twist that the loop gathers evenly over it.
        const Vector3 back = advance(path[n - 1], path[0], frames[n - 1], frames[0].t);
        const float twist = math::SignedAngle(frames[0].n, back, frames[0].t);
        for (size_t i = 1; i < n; ++i) {
            // back is the last frame carried on to point 0, and twist is how far it misses the
            // first normal. With 4 points and a miss of 40 degrees, points 1 to 3 turn by -10, -20
            // and -30, so the seam closes without a jump.
            const float share = -twist * static_cast<float>(i) / static_cast<float>(n);
            frames[i].n = glm::normalize(math::AngleAxis(share, frames[i].t) * frames[i].n);
        }
    }
    for (Frame& f : frames) f.b = glm::cross(f.t, f.n);
    return frames;
}

// A single value holds for the whole path, and an index past the end repeats the last value: {1,
// 2} at i = 5 gives 2.
float ValueAt(const std::vector<float>& values, size_t i, float fallback) {
    if (values.empty()) return fallback;
    return values.size() == 1 ? values[0] : values[std::min(i, values.size() - 1)];
}

// Pole vertices (on the axis of a lathe) each serve one column; their u moves to that column's
// middle, and the copies nothing uses are dropped by the caller.
void CentrePoles(Mesh& m, std::uint32_t base, int cols, const std::vector<LinePoint>& line, float du) {
    for (size_t r = 0; r < line.size(); ++r) {
        if (std::abs(line[r].p.x) > 1e-6f) continue;
        // With du = -1/4, the lathe vertex at c = 1 starts with u = 0.75. Opening upward it moves
        // to 0.625, halfway to column 2; otherwise to 0.875, halfway back to column 0.
        const bool opensUpward = r + 1 < line.size() && std::abs(line[r + 1].p.x) > 1e-6f;
        for (int c = 0; c < cols; ++c) {
            m.uv[base + r * static_cast<size_t>(cols) + static_cast<size_t>(c)].x +=
                opensUpward ? du * 0.5f : -du * 0.5f;
        }
    }
}

}  // namespace

// Blends neighbouring points linearly between knots, then blends the results twice more. An open
// curve of 4 points at 8 samples gives 3 * 8 + 1 = 25 points; a closed one gives 32 and does not
// repeat its first point.
std::vector<Vector3> CatmullRom(const std::vector<Vector3>& points, int samplesPerSpan, bool closed) {
    const int n = static_cast<int>(points.size());
    if (n < 2) return points;
    samplesPerSpan = std::clamp(samplesPerSpan, 1, 1024);
    auto at = [&](int i) -> Vector3 {
        if (closed) return points[static_cast<size_t>((i % n + n) % n)];
        // Ends continue straight, so that the curve leaves its first point toward the second.
        if (i < 0) return points[0] * 2.0f - points[1];
        if (i >= n) return points[static_cast<size_t>(n - 1)] * 2.0f - points[static_cast<size_t>(n - 2)];
        return points[static_cast<size_t>(i)];
    };
    std::vector<Vector3> out;
    const int spans = closed ? n : n - 1;
    for (int s = 0; s < spans; ++s) {
        const Vector3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        auto knot = [](const Vector3& a, const Vector3& b) {
            // Knots are spaced by the square root of the distance (points 4 apart get 2), which
            // keeps uneven spacing from making loops within a span. The floor prevents division by
            // zero for repeated points.
            return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
        };
        const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        // At t = t1 the blends reduce to p1, so k stops short of the span's end: the next span
        // supplies that point.
        for (int k = 0; k < samplesPerSpan; ++k) {
            const float t = t1 + (t2 - t1) * static_cast<float>(k) / static_cast<float>(samplesPerSpan);
            const Vector3 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
            const Vector3 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
            const Vector3 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
            const Vector3 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
            const Vector3 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
            out.push_back(b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1)));
        }
    }
    if (!closed) out.push_back(points.back());
    return out;
}

// Places the section at each station in the plane of n and b, joins the stations as a grid, then
// adds the caps. Fewer than two section or path points give an empty mesh.
Mesh Sweep(const SweepParams& params) {
    Mesh m;
    m.name = "Sweep";
    if (params.section.size() < 2 || params.path.size() < 2) return m;
    std::vector<Vector2> section = params.section;
    if (params.closedSection && SignedArea(section) < 0) std::reverse(section.begin(), section.end());
    const std::vector<LinePoint> line = BuildLine(section, params.closedSection, params.sharpAngle);
    const float sectionLength = std::max(line.back().s, 1e-6f);

    std::vector<Vector3> path = params.path;
    const bool closedPath = params.closedPath && path.size() > 2;
    const std::vector<Frame> frames = TransportFrames(path, closedPath, params.up);
    // A closed path visits its first point again as an extra station, so v can reach the full
    // length there: a square with sides of 1 has stations at 0, 1, 2, 3 and 4.
    const size_t stations = path.size() + (closedPath ? 1 : 0);
    std::vector<float> along(stations, 0.0f);
    for (size_t i = 1; i < stations; ++i)
        along[i] = along[i - 1] + glm::length(path[i % path.size()] - path[i - 1]);
    const float length = std::max(along.back(), 1e-6f);
    // uvLength is the distance in which v grows by 1: a path of 6 with uvLength 2 ends at v = 3.
    // Otherwise v runs from 0 to 1.
    const float vScale = params.uvLength > 0 ? 1.0f / params.uvLength : 1.0f / length;
    auto scaleAt = [&](size_t i) { return ValueAt(params.scales, closedPath ? i % path.size() : i, 1.0f); };

    const int cols = static_cast<int>(line.size());
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < stations; ++i) {
        const size_t k = i % path.size();
        const Frame& f = frames[k];
        const float scale = scaleAt(i);
        // How fast the section grows along the path tilts the normals back.
        const size_t lo = i == 0 ? 0 : i - 1, hi = std::min(i + 1, stations - 1);
        // The slope is one-sided at the first and last station. A unit circle shrinking from 1 to
        // 0 over a length of 1 gives -1, so the normal at (1, 0) becomes f.n + f.t before
        // normalising and leans toward the tip.
        const float grow =
            along[hi] > along[lo] ? (scaleAt(hi) - scaleAt(lo)) / (along[hi] - along[lo]) : 0.0f;
        for (const LinePoint& lp : line) {
            const Vector3 p = path[k] + (f.n * lp.p.x + f.b * lp.p.y) * scale;
            Vector3 normal =
                glm::normalize(f.n * lp.n.x + f.b * lp.n.y - f.t * (grow * glm::dot(lp.p, lp.n)));
            // The section runs counter-clockwise about the path, so u runs against it to read
            // the right way round from outside (and with it from inside).
            float u = 1.0f - lp.s / sectionLength;
            if (params.inward) {
                normal = -normal;
                u = 1.0f - u;
            }
            AddVertex(m, p, normal, {u, along[i] * vScale});
        }
    }
    AddGrid(m, base, cols, static_cast<int>(stations));

    // Caps need a closed outline and a path with ends. They get vertices of their own, because the
    // rim needs a second normal, along the path.
    if (params.closedSection && !closedPath) {
        std::vector<Vector2> ring(section.begin(), section.end());
        const std::vector<std::uint32_t> tris = Triangulate(ring);
        Vector2 lo = ring[0], hi = ring[0];
        for (const Vector2& p : ring) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const float size = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
        for (int end = 0; end < 2; ++end) {
            if (!(end == 0 ? params.capStart : params.capEnd)) continue;
            const size_t k = end == 0 ? 0 : path.size() - 1;
            const Frame& f = frames[k];
            const float scale = scaleAt(end == 0 ? 0 : stations - 1);
            Vector3 normal = end == 0 ? -f.t : f.t;
            if (params.inward) normal = -normal;
            const Vector2 mid = (lo + hi) * 0.5f;
            const Vector3 centre = path[k] + (f.n * mid.x + f.b * mid.y) * scale;
            const auto first = static_cast<std::uint32_t>(m.vertices.size());
            for (const Vector2& q : ring) {
                const Vector3 p = path[k] + (f.n * q.x + f.b * q.y) * scale;
                AddVertex(m, p, normal, FaceUv(p, normal, f.b, centre, size * scale));
            }
            for (size_t t = 0; t < tris.size(); t += 3)
                AddTriangle(m, first + tris[t], first + tris[t + 1], first + tris[t + 2]);
        }
    }
    // Comes last, because removing vertices earlier would shift the numbers that base and first
    // count from.
    RemoveUnusedVertices(m);
    return m;
}

// Sweeps a unit circle and passes the radii as scales, one per path point, so a scale of 0.5 is a
// radius of 0.5.
Mesh Tube(const TubeParams& params) {
    SweepParams s;
    const int radial = std::clamp(params.radialSegments, 3, 1024);
    for (int i = 0; i < radial; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(radial);
        s.section.emplace_back(std::cos(a), std::sin(a));
    }
    s.closedSection = true;
    s.closedPath = params.closed;
    s.capStart = params.capStart;
    s.capEnd = params.capEnd;
    s.inward = params.inward;
    s.up = params.up;
    s.uvLength = params.uvLength;
    s.sharpAngle = 180.0f;
    if (params.smooth && params.points.size() > 2) {
        // Must be clamped just as CatmullRom clamps it, since the loop below divides the sample
        // index by per to find its span.
        const int per = std::clamp(params.samplesPerSpan, 1, 1024);
        s.path = CatmullRom(params.points, per, params.closed);
        // Radii follow the spline's spans, eased between their points.
        for (size_t i = 0; i < s.path.size(); ++i) {
            const size_t span = i / static_cast<size_t>(per);
            const float t = static_cast<float>(i % static_cast<size_t>(per)) / static_cast<float>(per);
            const size_t next = params.closed ? (span + 1) % params.points.size()
                                              : std::min(span + 1, params.points.size() - 1);
            // This easing is flat at both ends, so the radius has no kink at a point. With per =
            // 8, sample 10 is span 1 at t = 0.25; e is 0.15625, and radii 1 and 2 give 1.15625.
            const float e = t * t * (3 - 2 * t);
            s.scales.push_back(
                math::LerpUnclamped(ValueAt(params.radii, span, 0.5f), ValueAt(params.radii, next, 0.5f), e));
        }
    } else {
        s.path = params.points;
        for (size_t i = 0; i < s.path.size(); ++i) s.scales.push_back(ValueAt(params.radii, i, 0.5f));
    }
    Mesh m = Sweep(s);
    m.name = "Tube";
    return m;
}

// Turns the profile about the y axis, with x as radius and y as height: one row of vertices per
// line point, one column per angle. Angle 0 lies on +z, 90 degrees on +x.
Mesh Lathe(const LatheParams& params) {
    Mesh m;
    m.name = "Lathe";
    if (params.profile.size() < 2) return m;
    std::vector<Vector2> profile = params.profile;
    std::vector<Vector2> normals = params.normals;
    if (params.closedProfile && SignedArea(profile) < 0) {
        std::reverse(profile.begin(), profile.end());
        // Normals pair with profile points by index, so both lists must be reversed together.
        std::reverse(normals.begin(), normals.end());
    }
    const std::vector<LinePoint> line = BuildLine(profile, params.closedProfile, params.sharpAngle, normals);
    const float profileLength = std::max(line.back().s, 1e-6f);
    const int segments = std::clamp(params.segments, 3, 4096);
    const float sweep = params.endAngle - params.startAngle;
    const bool full = std::abs(std::abs(sweep) - 360.0f) < 1e-3f;
    // The extra column lets a full turn end at u = 0 on the points where it began with u = 1.
    const int cols = segments + 1;
    for (const LinePoint& lp : line) {
        for (int c = 0; c < cols; ++c) {
            const float f = static_cast<float>(c) / static_cast<float>(segments);
            // A full turn closes on exactly the points it started from.
            const float a = (params.startAngle + sweep * (full && c == segments ? 0.0f : f)) * math::Deg2Rad;
            const float sa = std::sin(a), ca = std::cos(a);
            // Turning clockwise seen from above carries the texture's right edge around first.
            AddVertex(m, {lp.p.x * sa, lp.p.y, lp.p.x * ca},
                      glm::normalize(Vector3(lp.n.x * sa, lp.n.y, lp.n.x * ca)),
                      {1.0f - f, lp.s / profileLength});
        }
    }
    // Has to run before RemoveUnusedVertices, which may break the row and column numbering used
    // here.
    CentrePoles(m, 0, cols, line, -1.0f / static_cast<float>(segments));
    AddGrid(m, 0, cols, static_cast<int>(line.size()));
    RemoveUnusedVertices(m);
    return m;
}

}  // namespace oto::procedural
