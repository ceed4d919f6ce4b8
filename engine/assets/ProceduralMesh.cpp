#include "engine/assets/ProceduralMesh.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/assets/Noise.h"

namespace oto::procedural {
namespace {

constexpr float kTwoPi = 2.0f * math::PI;

float Cross2(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vector2>& points) {
    float area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) area += Cross2(points[i], points[(i + 1) % n]);
    return area * 0.5f;
}

// ---- building blocks ----

std::uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    const float longest = std::max({glm::length(b - a), glm::length(c - b), glm::length(a - c)});
    return glm::length(glm::cross(b - a, c - a)) <= 1e-6f * longest * longest;
}

// A triangle wound to face the way its vertex normals point; nothing for a sliver.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3& pa = m.vertices[a];
    const Vector3& pb = m.vertices[b];
    const Vector3& pc = m.vertices[c];
    if (Degenerate(pa, pb, pc)) return;
    const Vector3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

}  // namespace

void AddGrid(Mesh& m, std::uint32_t base, int cols, int rows) {
    const auto at = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * cols + c); };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const std::uint32_t a = at(c, r), b = at(c + 1, r), cc = at(c + 1, r + 1), d = at(c, r + 1);
            // One decision per quad, so that both halves agree even when one is a sliver.
            const Vector3 quadFace =
                glm::cross(m.vertices[cc] - m.vertices[a], m.vertices[d] - m.vertices[b]);
            const Vector3 normals = m.normals[a] + m.normals[b] + m.normals[cc] + m.normals[d];
            const bool reversed = glm::dot(quadFace, normals) < 0;
            for (const auto& tri : {std::array{a, b, cc}, std::array{a, cc, d}}) {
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

namespace {

// The texture coordinates of a flat face seen from its front with `up` pointing up, a square of
// `size` around centre: the viewer looks along -normal, and in this left-handed space its right
// is cross(up, forward).
Vector2 FaceUv(const Vector3& p, const Vector3& normal, const Vector3& up, const Vector3& centre,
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
                                 const std::vector<Vector2>& normals = {}) {
    std::vector<LinePoint> out;
    const int n = static_cast<int>(points.size());
    if (n < 2) return out;
    const int segments = closed ? n : n - 1;
    std::vector<Vector2> segNormal(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const Vector2 d = points[static_cast<size_t>((i + 1) % n)] - points[static_cast<size_t>(i)];
        const float len = glm::length(d);
        segNormal[static_cast<size_t>(i)] = len > 0 ? Vector2(d.y, -d.x) / len : Vector2(0);
    }
    // Zero-length segments take their neighbour's normal.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < segments; ++i) {
            auto& sn = segNormal[static_cast<size_t>(i)];
            if (sn == Vector2(0)) sn = segNormal[static_cast<size_t>((i + segments - 1) % segments)];
        }
    }
    const float cosSharp = std::cos(sharpAngle * math::Deg2Rad);
    float s = 0;
    const bool explicitNormals = normals.size() == points.size();
    for (int i = 0; i <= (closed ? n : n - 1); ++i) {
        const int k = i % n;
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
            out.push_back({p, glm::length(mid) > 1e-6f ? glm::normalize(mid) : after, s});
        }
    }
    return out;
}

// Parallel-transport frames along a path: tangent, normal, binormal per point.
struct Frame {
    Vector3 t, n, b;
};

Vector3 AnyPerpendicular(const Vector3& t, const Vector3& hint) {
    Vector3 n = hint - t * glm::dot(hint, t);
    if (glm::length(n) < 1e-4f) {
        const Vector3 axis = std::abs(t.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        n = axis - t * glm::dot(axis, t);
    }
    return glm::normalize(n);
}

std::vector<Frame> TransportFrames(const std::vector<Vector3>& path, bool closed, const Vector3& up) {
    const size_t n = path.size();
    std::vector<Frame> frames(n);
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0 && !closed;
        const bool last = i + 1 == n && !closed;
        const Vector3 ahead = last ? Vector3(0) : math::SafeNormalize(path[(i + 1) % n] - path[i]);
        const Vector3 behind = first ? Vector3(0) : math::SafeNormalize(path[i] - path[(i + n - 1) % n]);
        Vector3 t = math::SafeNormalize(ahead + behind);
        if (t == Vector3(0))
            t = ahead != Vector3(0) ? ahead : (behind != Vector3(0) ? behind : Vector3(0, 0, 1));
        frames[i].t = t;
    }
    frames[0].n = AnyPerpendicular(frames[0].t, up);
    // The double reflection method: each step turns the frame by the least rotation.
    auto advance = [&](const Vector3& from, const Vector3& to, const Frame& f, const Vector3& nextT) {
        const Vector3 v1 = to - from;
        const float c1 = glm::dot(v1, v1);
        if (c1 < 1e-12f) return AnyPerpendicular(nextT, f.n);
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
            const float share = -twist * static_cast<float>(i) / static_cast<float>(n);
            frames[i].n = glm::normalize(math::AngleAxis(share, frames[i].t) * frames[i].n);
        }
    }
    for (Frame& f : frames) f.b = glm::cross(f.t, f.n);
    return frames;
}

float ValueAt(const std::vector<float>& values, size_t i, float fallback) {
    if (values.empty()) return fallback;
    return values.size() == 1 ? values[0] : values[std::min(i, values.size() - 1)];
}

// Pole vertices (on the axis of a lathe) each serve one column; their u moves to that column's
// middle, and the copies nothing uses are dropped by the caller.
void CentrePoles(Mesh& m, std::uint32_t base, int cols, const std::vector<LinePoint>& line, float du) {
    for (size_t r = 0; r < line.size(); ++r) {
        if (std::abs(line[r].p.x) > 1e-6f) continue;
        const bool opensUpward = r + 1 < line.size() && std::abs(line[r + 1].p.x) > 1e-6f;
        for (int c = 0; c < cols; ++c) {
            m.uv[base + r * static_cast<size_t>(cols) + static_cast<size_t>(c)].x +=
                opensUpward ? du * 0.5f : -du * 0.5f;
        }
    }
}

// For each vertex, the first vertex within tolerance of it that `same` accepts (itself when none).
template <typename Same>
std::vector<std::uint32_t> FindTwins(const Mesh& m, float tolerance, Same same) {
    // Cells twice the tolerance wide: a twin lies in one of the 2 x 2 x 2 cells nearest the point.
    const float cell = std::max(tolerance, 1e-7f) * 2.0f;
    struct Entry {
        std::int64_t x, y, z;
        std::uint32_t index;
        auto operator<=>(const Entry&) const = default;
    };
    const size_t n = m.vertices.size();
    std::vector<Entry> sorted(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vector3 c = glm::floor(m.vertices[i] / cell);
        sorted[i] = {static_cast<std::int64_t>(c.x), static_cast<std::int64_t>(c.y),
                     static_cast<std::int64_t>(c.z), i};
    }
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> twin(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const Vector3& p = m.vertices[i];
        const Vector3 f = p / cell;
        const Vector3 base = glm::floor(f);
        twin[i] = i;
        for (int corner = 0; corner < 8; ++corner) {
            auto step = [&](int axis) -> std::int64_t {
                if (!(corner & (1 << axis))) return 0;
                return f[axis] - base[axis] < 0.5f ? -1 : 1;
            };
            const Entry key{static_cast<std::int64_t>(base.x) + step(0),
                            static_cast<std::int64_t>(base.y) + step(1),
                            static_cast<std::int64_t>(base.z) + step(2), 0};
            for (auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
                 it != sorted.end() && it->x == key.x && it->y == key.y && it->z == key.z &&
                 it->index < twin[i];
                 ++it) {
                const std::uint32_t j = it->index;
                if (twin[j] == j && glm::length(m.vertices[j] - p) <= tolerance && same(j, i)) {
                    twin[i] = j;
                    break;
                }
            }
        }
    }
    return twin;
}

}  // namespace

// ---- primitives ----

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
        const Vector3 right = glm::cross(f.up, -f.normal);
        const float halfRight = std::abs(glm::dot(h, right));
        const float halfUp = std::abs(glm::dot(h, f.up));
        const Vector3 centre = f.normal * std::abs(glm::dot(h, f.normal));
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
    for (const Vector3& p : points) AddVertex(m, p * radius, p, uvOf(p));
    std::map<std::pair<std::uint32_t, int>, std::uint32_t> copies;
    auto copyWithU = [&](std::uint32_t v, float u, int tag) {
        auto [it, inserted] = copies.emplace(std::make_pair(v, tag), 0u);
        if (inserted) it->second = AddVertex(m, m.vertices[v], m.normals[v], {u, m.uv[v].y});
        return it->second;
    };
    for (size_t i = 0; i < faces.size(); i += 3) {
        std::array<std::uint32_t, 3> tri{faces[i], faces[i + 1], faces[i + 2]};
        float lo = 2, hi = -1;
        for (std::uint32_t v : tri) {
            if (std::abs(points[v].y) > 0.9999f) continue;
            lo = std::min(lo, m.uv[v].x);
            hi = std::max(hi, m.uv[v].x);
        }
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
    RemoveUnusedVertices(m);
    return m;
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    capRings = std::clamp(capRings, 1, 256);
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

// ---- curves ----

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
            return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
        };
        const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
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
    const size_t stations = path.size() + (closedPath ? 1 : 0);
    std::vector<float> along(stations, 0.0f);
    for (size_t i = 1; i < stations; ++i)
        along[i] = along[i - 1] + glm::length(path[i % path.size()] - path[i - 1]);
    const float length = std::max(along.back(), 1e-6f);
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
    RemoveUnusedVertices(m);
    return m;
}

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
        const int per = std::clamp(params.samplesPerSpan, 1, 1024);
        s.path = CatmullRom(params.points, per, params.closed);
        // Radii follow the spline's spans, eased between their points.
        for (size_t i = 0; i < s.path.size(); ++i) {
            const size_t span = i / static_cast<size_t>(per);
            const float t = static_cast<float>(i % static_cast<size_t>(per)) / static_cast<float>(per);
            const size_t next = params.closed ? (span + 1) % params.points.size()
                                              : std::min(span + 1, params.points.size() - 1);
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

Mesh Lathe(const LatheParams& params) {
    Mesh m;
    m.name = "Lathe";
    if (params.profile.size() < 2) return m;
    std::vector<Vector2> profile = params.profile;
    std::vector<Vector2> normals = params.normals;
    if (params.closedProfile && SignedArea(profile) < 0) {
        std::reverse(profile.begin(), profile.end());
        std::reverse(normals.begin(), normals.end());
    }
    const std::vector<LinePoint> line = BuildLine(profile, params.closedProfile, params.sharpAngle, normals);
    const float profileLength = std::max(line.back().s, 1e-6f);
    const int segments = std::clamp(params.segments, 3, 4096);
    const float sweep = params.endAngle - params.startAngle;
    const bool full = std::abs(std::abs(sweep) - 360.0f) < 1e-3f;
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
    CentrePoles(m, 0, cols, line, -1.0f / static_cast<float>(segments));
    AddGrid(m, 0, cols, static_cast<int>(line.size()));
    RemoveUnusedVertices(m);
    return m;
}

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
        if (hole.size() < 3) continue;
        Hole h;
        for (const Vector2& p : hole) {
            h.ring.push_back(static_cast<std::uint32_t>(pts.size()));
            pts.push_back(p);
        }
        if (SignedArea(hole) > 0) std::reverse(h.ring.begin(), h.ring.end());
        h.right = 0;
        for (std::uint32_t i = 1; i < h.ring.size(); ++i) {
            if (pts[h.ring[i]].x > pts[h.ring[h.right]].x) h.right = i;
        }
        hs.push_back(std::move(h));
    }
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
            if (Cross2(q - prev, next - q) >= 0 || i == pick) continue;
            const bool inside = pp.y < mp.y ? inTriangle(q, mp, pp, hit) : inTriangle(q, mp, hit, pp);
            if (!inside) continue;
            const float angle = std::abs(std::atan2(q.y - mp.y, q.x - mp.x));
            if (angle < bestAngle) {
                bestAngle = angle;
                pick = i;
            }
        }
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
                if (q == a || q == b || q == c) continue;
                if (inTriangle(q, a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        // Rounding can leave no clean ear; the most convex corner goes then.
        if (ear == n) ear = fallback;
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
        for (size_t t = 0; t < tris.size(); t += 3)
            AddTriangle(m, first + tris[t], first + tris[t + 1], first + tris[t + 2]);
    }
    // Sides: the outline faces out and the holes face into themselves.
    auto side = [&](std::vector<Vector2> loop, bool hole) {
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

Mesh Blob(const BlobParams& params) {
    Mesh m = IcoSphere(1.0f, params.subdivisions);
    m.name = "Blob";
    const Vector3 offset(17.31f, -5.17f, 9.73f);
    const Vector3 base = math::SafeNormalize(params.baseDirection);
    for (Vector3& p : m.vertices) {
        const float bump = Noise::Fractal(p * params.frequency + offset, params.seed, params.octaves);
        Vector3 q = p * (params.radius * (1.0f + params.roughness * bump)) * params.scale;
        if (params.flatBase && base != Vector3(0)) {
            const float h = glm::dot(q, base) - params.baseHeight * params.radius;
            if (h > 0) q -= base * h;
        }
        p = q;
    }
    RecalculateNormals(m, params.smoothingAngle);
    return m;
}

// ---- operations ----

void Append(Mesh& into, const Mesh& part, const Matrix4& transform) {
    Mesh copy = part;
    TransformMesh(copy, transform);
    const bool intoEmpty = into.vertices.empty();
    const bool wantNormals = !copy.normals.empty() || (!intoEmpty && !into.normals.empty());
    const bool wantUv = !copy.uv.empty() || (!intoEmpty && !into.uv.empty());
    const bool wantColors = !copy.colors.empty() || (!intoEmpty && !into.colors.empty());
    for (Mesh* mesh : {&into, &copy}) {
        if (wantNormals && mesh->normals.size() != mesh->vertices.size()) mesh->RecalculateNormals();
        if (wantUv) mesh->uv.resize(mesh->vertices.size(), Vector2(0));
        if (wantColors) mesh->colors.resize(mesh->vertices.size(), Color::white);
    }
    const auto offset = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), copy.vertices.begin(), copy.vertices.end());
    into.normals.insert(into.normals.end(), copy.normals.begin(), copy.normals.end());
    into.uv.insert(into.uv.end(), copy.uv.begin(), copy.uv.end());
    into.colors.insert(into.colors.end(), copy.colors.begin(), copy.colors.end());
    for (std::uint32_t i : copy.triangles) into.triangles.push_back(i + offset);
    into.MarkModified();
}

Mesh Merge(const std::vector<MeshPart>& parts) {
    Mesh m;
    m.name = "Merged";
    for (const MeshPart& part : parts) {
        if (part.mesh) Append(m, *part.mesh, part.transform);
    }
    return m;
}

void TransformMesh(Mesh& mesh, const Matrix4& transform) {
    const glm::mat3 linear(transform);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (Vector3& p : mesh.vertices) p = math::MultiplyPoint3x4(transform, p);
    for (Vector3& n : mesh.normals) n = math::SafeNormalize(normalMatrix * n);
    if (glm::determinant(linear) < 0) {
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    }
    mesh.MarkModified();
}

void RecalculateNormals(Mesh& mesh, float smoothingAngle) {
    const size_t corners = mesh.triangles.size() / 3 * 3;
    // Each face counts by its angle at the corner, so that the way quads are split into
    // triangles does not tilt the normals.
    std::vector<Vector3> face(corners / 3);
    std::vector<float> angle(corners);
    for (size_t t = 0; t < corners / 3; ++t) {
        const Vector3 p[3] = {mesh.vertices[mesh.triangles[t * 3]], mesh.vertices[mesh.triangles[t * 3 + 1]],
                              mesh.vertices[mesh.triangles[t * 3 + 2]]};
        face[t] = math::SafeNormalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int k = 0; k < 3; ++k) {
            const Vector3 e1 = math::SafeNormalize(p[(k + 1) % 3] - p[k]);
            const Vector3 e2 = math::SafeNormalize(p[(k + 2) % 3] - p[k]);
            angle[t * 3 + static_cast<size_t>(k)] = std::acos(std::clamp(glm::dot(e1, e2), -1.0f, 1.0f));
        }
    }
    // The corners around each place, across seams.
    const std::vector<std::uint32_t> place =
        FindTwins(mesh, 1e-5f * std::max(1.0f, glm::length(mesh.bounds().extents)),
                  [](std::uint32_t, std::uint32_t) { return true; });
    // Corners grouped by place: those of place v are at aroundStart[v] .. aroundStart[v + 1].
    std::vector<std::uint32_t> aroundStart(mesh.vertices.size() + 1, 0), around(corners);
    for (size_t c = 0; c < corners; ++c) ++aroundStart[place[mesh.triangles[c]] + 1];
    for (size_t v = 0; v < mesh.vertices.size(); ++v) aroundStart[v + 1] += aroundStart[v];
    {
        std::vector<std::uint32_t> fill(aroundStart.begin(), aroundStart.end() - 1);
        for (size_t c = 0; c < corners; ++c)
            around[fill[place[mesh.triangles[c]]]++] = static_cast<std::uint32_t>(c);
    }
    const float cosLimit = std::cos(std::clamp(smoothingAngle, 0.0f, 180.0f) * math::Deg2Rad);

    // A vertex keeps its place in the arrays for the first normal its corners ask for; corners
    // across a crease get copies at the end.
    const size_t original = mesh.vertices.size();
    std::vector<std::vector<std::uint32_t>> variants(original);
    mesh.normals.resize(original);
    const bool hasUv = mesh.uv.size() == original;
    const bool hasColors = mesh.colors.size() == original;
    for (size_t c = 0; c < corners; ++c) {
        const std::uint32_t v = mesh.triangles[c];
        const Vector3 own = face[c / 3];
        Vector3 sum(0);
        for (std::uint32_t k = aroundStart[place[v]]; k < aroundStart[place[v] + 1]; ++k) {
            const std::uint32_t other = around[k];
            const Vector3& f = face[other / 3];
            if (smoothingAngle >= 180.0f || own == Vector3(0) || glm::dot(own, f) >= cosLimit - 1e-6f) {
                sum += f * angle[other];
            }
        }
        Vector3 n = math::SafeNormalize(sum);
        if (n == Vector3(0)) n = own != Vector3(0) ? own : Vector3(0, 1, 0);
        std::uint32_t chosen = v;
        bool found = false;
        for (std::uint32_t candidate : variants[v]) {
            if (mesh.normals[candidate] == n) {
                chosen = candidate;
                found = true;
                break;
            }
        }
        if (!found) {
            if (!variants[v].empty()) {
                chosen = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.push_back(mesh.vertices[v]);
                mesh.normals.emplace_back();
                if (hasUv) mesh.uv.push_back(mesh.uv[v]);
                if (hasColors) mesh.colors.push_back(mesh.colors[v]);
            }
            mesh.normals[chosen] = n;
            variants[v].push_back(chosen);
        }
        mesh.triangles[c] = chosen;
    }
    RemoveUnusedVertices(mesh);
    mesh.MarkModified();
}

void Flip(Mesh& mesh) {
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        std::swap(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    for (Vector3& n : mesh.normals) n = -n;
    for (Vector2& uv : mesh.uv) uv.x = 1.0f - uv.x;
    mesh.MarkModified();
}

void FillColor(Mesh& mesh, const Color& color) {
    mesh.colors.assign(mesh.vertices.size(), color);
    mesh.MarkModified();
}

void GradientColor(Mesh& mesh, const Color& from, const Color& to, const Vector3& start, const Vector3& end) {
    const Vector3 axis = end - start;
    const float lengthSq = glm::dot(axis, axis);
    mesh.colors.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const float t = lengthSq > 0 ? glm::dot(mesh.vertices[i] - start, axis) / lengthSq : 0.0f;
        mesh.colors[i] = Color::Lerp(from, to, t);
    }
    mesh.MarkModified();
}

void Weld(Mesh& mesh, float tolerance, bool positionsOnly) {
    const bool hasN = mesh.normals.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasC = mesh.colors.size() == mesh.vertices.size();
    const std::vector<std::uint32_t> twin = FindTwins(mesh, tolerance, [&](std::uint32_t a, std::uint32_t b) {
        if (positionsOnly) return true;
        if (hasN && glm::dot(mesh.normals[a], mesh.normals[b]) < 0.9999f) return false;
        if (hasUv && glm::length(mesh.uv[a] - mesh.uv[b]) > 1e-5f) return false;
        if (hasC) {
            const Color d = mesh.colors[a] - mesh.colors[b];
            if (std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)}) > 1e-4f) return false;
        }
        return true;
    });
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.triangles.size());
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const std::uint32_t a = twin[mesh.triangles[t]], b = twin[mesh.triangles[t + 1]],
                            c = twin[mesh.triangles[t + 2]];
        if (a != b && b != c && a != c) kept.insert(kept.end(), {a, b, c});
    }
    mesh.triangles = std::move(kept);
    RemoveUnusedVertices(mesh);
}

void RemoveUnusedVertices(Mesh& mesh) {
    constexpr auto kUnused = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> remap(mesh.vertices.size(), kUnused);
    for (std::uint32_t i : mesh.triangles) {
        if (i < remap.size()) remap[i] = 0;
    }
    std::uint32_t next = 0;
    for (std::uint32_t& r : remap) {
        if (r != kUnused) r = next++;
    }
    if (next == mesh.vertices.size()) return;
    auto compact = [&](auto& values) {
        if (values.size() != remap.size()) return;
        for (size_t i = 0; i < remap.size(); ++i) {
            if (remap[i] != kUnused) values[remap[i]] = values[i];
        }
        values.resize(next);
    };
    compact(mesh.vertices);
    compact(mesh.normals);
    compact(mesh.uv);
    compact(mesh.colors);
    for (std::uint32_t& i : mesh.triangles) i = remap[i];
    mesh.MarkModified();
}

Bounds ComputeBounds(const Mesh& mesh, const Matrix4& transform) {
    if (mesh.vertices.empty()) return {};
    Vector3 lo = math::MultiplyPoint3x4(transform, mesh.vertices[0]);
    Vector3 hi = lo;
    for (const Vector3& v : mesh.vertices) {
        const Vector3 p = math::MultiplyPoint3x4(transform, v);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

float SignedVolume(const Mesh& mesh) {
    double volume = 0;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const glm::dvec3 a(mesh.vertices[mesh.triangles[t]]);
        const glm::dvec3 b(mesh.vertices[mesh.triangles[t + 1]]);
        const glm::dvec3 c(mesh.vertices[mesh.triangles[t + 2]]);
        volume += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(volume / 6.0);
}

std::string WriteObj(const Mesh& mesh) {
    std::string out;
    out.reserve(mesh.vertices.size() * 96 + mesh.triangles.size() * 12);
    auto number = [&](float f) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
        out.push_back(' ');
        out.append(buffer, result.ptr);
    };
    out += "# left-handed, +Y up; faces wind clockwise seen from the front\n";
    if (!mesh.name.empty()) out += "o " + mesh.name + "\n";
    const bool hasN = mesh.normals.size() == mesh.vertices.size();
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasC = mesh.colors.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        out += "v";
        number(mesh.vertices[i].x);
        number(mesh.vertices[i].y);
        number(mesh.vertices[i].z);
        if (hasC) {
            number(mesh.colors[i].r);
            number(mesh.colors[i].g);
            number(mesh.colors[i].b);
        }
        out += "\n";
    }
    if (hasUv) {
        for (const Vector2& t : mesh.uv) {
            out += "vt";
            number(t.x);
            number(t.y);
            out += "\n";
        }
    }
    if (hasN) {
        for (const Vector3& n : mesh.normals) {
            out += "vn";
            number(n.x);
            number(n.y);
            number(n.z);
            out += "\n";
        }
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        out += "f";
        for (size_t k = 0; k < 3; ++k) {
            const std::string i = std::to_string(mesh.triangles[t + k] + 1);
            out += " " + i;
            if (hasUv || hasN) out += "/" + (hasUv ? i : std::string());
            if (hasN) out += "/" + i;
        }
        out += "\n";
    }
    return out;
}

}  // namespace oto::procedural
