#include "engine/assets/EarMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Noise.h"
#include "engine/assets/ProceduralMesh.h"

namespace oto::procedural {
namespace {

constexpr float kTwoPi = 2.0f * math::PI;

float SmoothStep(float a, float b, float x) {
    const float t = math::Clamp01((x - a) / (b - a));
    return t * t * (3.0f - 2.0f * t);
}
float SmoothMax(float a, float b, float k) {
    const float h = math::Clamp01(0.5f + 0.5f * (a - b) / k);
    return math::LerpUnclamped(b, a, h) + k * h * (1.0f - h);
}
float SmoothMin(float a, float b, float k) {
    return -SmoothMax(-a, -b, k);
}
// A soft hump: 1 at the middle, 0 from x = 1 on.
float Bump(float x) {
    if (x >= 1.0f) return 0.0f;
    const float s = 1.0f - x * x;
    return s * s;
}

// The ear is drawn in the world's numbers (x toward the face, y up) and built around the opening.
Vector2 W(float x, float y) {
    return {x - kEarCanalOpening.x, y - kEarCanalOpening.y};
}

// A curve through control points, sampled, with values carried along it.
struct Curve {
    std::vector<Vector2> p;
    std::vector<Vector3> value;
    bool closed = false;
    Vector2 lo{0}, hi{0};  // the box around the points
    // The control points, and how far the curve strays from the lines between them.
    std::vector<Vector2> coarse;
    float deviation = 0;

    // A lower bound of the distance to the curve (0 inside its box).
    [[nodiscard]] float BoxDistance(const Vector2& q) const {
        return glm::length(glm::max(glm::max(lo - q, q - hi), Vector2(0)));
    }
};

float NearestSegment(const std::vector<Vector2>& p, bool closed, const Vector2& q, size_t& segment,
                     float& along);

struct ControlPoint {
    Vector2 p;
    Vector3 value;
};

Curve MakeCurve(const std::vector<ControlPoint>& controls, bool closed, int perSpan = 8) {
    std::vector<Vector3> points;
    for (const ControlPoint& c : controls) points.emplace_back(c.p.x, c.p.y, 0.0f);
    Curve curve;
    curve.closed = closed;
    const std::vector<Vector3> samples = CatmullRom(points, perSpan, closed);
    const size_t n = controls.size();
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t span = i / static_cast<size_t>(perSpan);
        const float t = SmoothStep(
            0, 1, static_cast<float>(i % static_cast<size_t>(perSpan)) / static_cast<float>(perSpan));
        const size_t next = closed ? (span + 1) % n : std::min(span + 1, n - 1);
        curve.p.emplace_back(samples[i].x, samples[i].y);
        curve.value.push_back(glm::mix(controls[span % n].value, controls[next].value, t));
    }
    curve.lo = curve.hi = curve.p[0];
    for (const Vector2& p : curve.p) {
        curve.lo = glm::min(curve.lo, p);
        curve.hi = glm::max(curve.hi, p);
    }
    for (const ControlPoint& c : controls) curve.coarse.push_back(c.p);
    for (const Vector2& p : curve.p) {
        size_t segment = 0;
        float t = 0;
        curve.deviation =
            std::max(curve.deviation, std::sqrt(NearestSegment(curve.coarse, closed, p, segment, t)));
    }
    return curve;
}

struct Nearest {
    float distance = math::Infinity;
    Vector3 value{0};
    Vector2 point{0};
};

// The squared distance from q to the polyline's nearest segment, which one and where on it.
float NearestSegment(const std::vector<Vector2>& p, bool closed, const Vector2& q, size_t& segment,
                     float& along) {
    const size_t n = p.size();
    const size_t segments = closed ? n : n - 1;
    float best = math::Infinity;
    segment = 0;
    along = 0;
    // Plain arithmetic: this loop is most of the ear's cost.
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = i + 1 == n ? 0 : i + 1;
        const float ax = p[i].x, ay = p[i].y;
        const float dx = p[j].x - ax, dy = p[j].y - ay;
        const float qx = q.x - ax, qy = q.y - ay;
        const float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? (qx * dx + qy * dy) / len2 : 0.0f;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const float ex = qx - dx * t, ey = qy - dy * t;
        const float d2 = ex * ex + ey * ey;
        if (d2 < best) {
            best = d2;
            segment = i;
            along = t;
        }
    }
    return best;
}

// The nearest point of the curve. Beyond `within`, an estimate from the control points will do.
Nearest NearestOn(const Curve& c, const Vector2& q, float within = math::Infinity) {
    Nearest best;
    size_t segment = 0;
    float t = 0;
    if (within < math::Infinity) {
        const float rough = std::sqrt(NearestSegment(c.coarse, c.closed, q, segment, t));
        if (rough - c.deviation > within) {
            best.distance = rough;
            return best;
        }
    }
    best.distance = std::sqrt(NearestSegment(c.p, c.closed, q, segment, t));
    const size_t j = (segment + 1) % c.p.size();
    best.value = glm::mix(c.value[segment], c.value[j], t);
    best.point = glm::mix(c.p[segment], c.p[j], t);
    return best;
}

bool Inside(const Curve& c, const Vector2& q) {
    bool inside = false;
    for (size_t i = 0, n = c.p.size(); i < n; ++i) {
        const Vector2 a = c.p[i], b = c.p[(i + 1) % n];
        if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// The shape of the auricle. Heights are above the skin of the head; the opening lies 0.5 below it.
struct Auricle {
    // Outline; values: helix strength, how much the edge merges into the face, edge rounding width.
    Curve outline = MakeCurve(
        {
            {W(6.6f, 72.3f), {0.45f, 1.0f, 2.0f}},  {W(5.6f, 76.0f), {0.9f, 0.3f, 1.3f}},
            {W(3.3f, 78.9f), {1.0f, 0.0f, 1.2f}},   {W(0.0f, 80.0f), {1.0f, 0.0f, 1.2f}},
            {W(-3.8f, 79.6f), {1.0f, 0.0f, 1.2f}},  {W(-7.0f, 77.6f), {1.0f, 0.0f, 1.2f}},
            {W(-9.1f, 74.2f), {1.0f, 0.0f, 1.2f}},  {W(-10.0f, 69.8f), {1.0f, 0.0f, 1.2f}},
            {W(-9.9f, 65.2f), {0.95f, 0.0f, 1.2f}}, {W(-9.2f, 60.8f), {0.85f, 0.0f, 1.3f}},
            {W(-8.1f, 57.0f), {0.55f, 0.0f, 1.6f}}, {W(-6.6f, 53.6f), {0.15f, 0.0f, 2.2f}},
            {W(-4.6f, 51.0f), {0.0f, 0.0f, 2.6f}},  {W(-2.0f, 50.0f), {0.0f, 0.0f, 2.6f}},
            {W(0.8f, 50.3f), {0.0f, 0.2f, 2.6f}},   {W(3.0f, 51.6f), {0.0f, 0.6f, 2.6f}},
            {W(4.3f, 53.8f), {0.0f, 1.0f, 2.6f}},   {W(5.0f, 56.6f), {0.0f, 1.0f, 2.4f}},
            {W(6.4f, 59.0f), {0.0f, 1.0f, 2.0f}},   {W(8.1f, 60.6f), {0.0f, 1.0f, 2.0f}},
            {W(9.0f, 63.2f), {0.0f, 1.0f, 2.2f}},   {W(8.9f, 66.2f), {0.0f, 1.0f, 2.2f}},
            {W(8.0f, 68.5f), {0.0f, 1.0f, 2.0f}},   {W(7.2f, 70.2f), {0.15f, 1.0f, 2.0f}},
        },
        true);
    // Ridges; values: crest height, half width.
    Curve antihelix = MakeCurve({{W(-1.4f, 58.2f), {4.4f, 1.6f, 0}},
                                 {W(-4.0f, 60.2f), {5.2f, 1.9f, 0}},
                                 {W(-5.3f, 63.0f), {5.4f, 2.0f, 0}},
                                 {W(-5.7f, 66.5f), {5.4f, 2.0f, 0}},
                                 {W(-5.5f, 69.6f), {5.3f, 1.9f, 0}},
                                 {W(-5.0f, 71.8f), {5.2f, 1.7f, 0}},
                                 {W(-4.5f, 74.2f), {5.0f, 1.5f, 0}},
                                 {W(-3.3f, 76.3f), {4.6f, 1.3f, 0}},
                                 {W(-1.6f, 77.4f), {3.6f, 1.0f, 0}}},
                                false);
    Curve inferiorCrus = MakeCurve({{W(-5.2f, 71.2f), {5.2f, 1.7f, 0}},
                                    {W(-3.0f, 72.5f), {5.0f, 1.6f, 0}},
                                    {W(-0.5f, 73.6f), {4.6f, 1.4f, 0}},
                                    {W(1.8f, 74.7f), {4.0f, 1.2f, 0}},
                                    {W(3.4f, 75.6f), {3.2f, 1.0f, 0}}},
                                   false);
    Curve helixCrus = MakeCurve({{W(7.2f, 71.0f), {4.4f, 2.0f, 0}},
                                 {W(5.0f, 69.3f), {3.9f, 1.8f, 0}},
                                 {W(2.6f, 68.3f), {3.0f, 1.6f, 0}},
                                 {W(0.2f, 67.9f), {2.2f, 1.4f, 0}},
                                 {W(-1.8f, 68.1f), {1.5f, 1.1f, 0}}},
                                false);
    Curve concha = MakeCurve({{W(4.9f, 61.2f), {}},
                              {W(5.0f, 64.0f), {}},
                              {W(4.6f, 67.2f), {}},
                              {W(4.4f, 70.0f), {}},
                              {W(2.5f, 71.9f), {}},
                              {W(-0.5f, 72.0f), {}},
                              {W(-2.9f, 71.0f), {}},
                              {W(-3.9f, 68.5f), {}},
                              {W(-4.1f, 65.0f), {}},
                              {W(-3.6f, 61.6f), {}},
                              {W(-2.4f, 59.6f), {}},
                              {W(0.0f, 58.8f), {}},
                              {W(2.4f, 59.0f), {}},
                              {W(4.0f, 59.8f), {}}},
                             true);

    float openingRadius = 1.7f;

    struct Sample {
        float height = 0;
        float inside = 0;  // distance inside the outline (negative outside)
        float attach = 0;
        Vector2 edgePoint{0};  // the nearest point of the outline
    };

    static float Ridge(const Curve& c, const Vector2& q, float base) {
        // No ridge is wider than 2.5 either side.
        if (c.BoxDistance(q) > 2.5f) return base;
        const Nearest n = NearestOn(c, q);
        return base + (n.value.x - base) * Bump(n.distance / n.value.y);
    }

    // An elliptic hump turned by `angle` degrees.
    static float Hump(const Vector2& q, const Vector2& centre, const Vector2& radii, float angle, float base,
                      float crest) {
        const float a = angle * math::Deg2Rad;
        const Vector2 d = q - centre;
        const Vector2 r(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
        return base + (crest - base) * Bump(glm::length(r / radii));
    }

    [[nodiscard]] Sample At(const Vector2& q) const {
        Sample s;
        // Past 3.5 inside or out only the side matters: no rim or skirt reaches that far.
        const Nearest edge = NearestOn(outline, q, 3.5f);
        s.inside = Inside(outline, q) ? edge.distance : -edge.distance;
        s.attach = edge.value.y;
        s.edgePoint = edge.point;
        if (s.inside <= 0) return s;
        const float helix = edge.value.x;
        const float y = q.y + kEarCanalOpening.y;  // world height, for the lobe

        // The plate between the ridges (scapha and fossa), softening into the lobe's pad.
        float e = math::LerpUnclamped(2.3f, 3.6f, SmoothStep(58.0f, 54.0f, y));
        // The lobe is a soft pad, fullest in its middle.
        e += 0.8f * Bump(glm::length((q - W(-1.8f, 53.8f)) / Vector2(4.5f, 3.5f)));
        // The helix: a rim rolled toward the front, round on top, its lip dropping steeply into
        // the scapha.
        const float over = std::max(0.0f, (s.inside - 1.2f) / 1.5f);
        const float tube = over < 1.0f ? std::pow(1.0f - over * over, 1.5f) : 0.0f;
        e = SmoothMax(e, 2.3f + 4.7f * helix * tube, 0.5f);
        e = SmoothMax(e, Ridge(antihelix, q, 2.0f), 1.0f);
        e = SmoothMax(e, Ridge(inferiorCrus, q, 2.0f), 1.0f);

        // The concha: a bowl with steep walls, deeper below the crus of the helix (the cavum)
        // than above it (the cymba), sinking toward the opening.
        // Far outside, the bowl stands so high that it changes nothing.
        const float far = concha.BoxDistance(q);
        const float sd =
            far > 4.0f ? far : (Inside(concha, q) ? -1.0f : 1.0f) * NearestOn(concha, q).distance;
        const float r = glm::length(q);
        const float floor = math::LerpUnclamped(-0.3f, 1.2f, SmoothStep(openingRadius, 7.5f, r)) +
                            0.6f * SmoothStep(67.5f, 70.5f, y);
        const float outside = std::max(sd - 0.4f, 0.0f);
        const float bowl = floor + 4.2f * SmoothStep(-2.4f, 0.4f, sd) + 4.0f * outside * outside;
        e = SmoothMin(e, bowl, 1.0f);

        // What rises out of the bowl: the crus of the helix, the tragus in front of the opening
        // and the antitragus behind the notch.
        e = SmoothMax(e, Ridge(helixCrus, q, 0.0f), 1.2f);
        e = SmoothMax(e, Hump(q, W(6.2f, 63.9f), {2.0f, 3.0f}, 8.0f, 0.0f, 5.8f), 1.0f);
        e = SmoothMax(e, Hump(q, W(-1.9f, 59.1f), {2.7f, 1.9f}, 35.0f, 0.0f, 5.0f), 1.0f);

        // The edge of the opening turns down to meet the canal's wall upright.
        const float x = std::max(0.0f, (r - openingRadius) / 1.0f);
        const float funnel = -0.5f + 0.8f * std::sqrt(x) + 1.2f * x * x;
        e = SmoothMin(e, funnel, 0.8f);

        // Free edges roll over (upright at the outline); attached ones flow into the face.
        const float w = math::Clamp01(s.inside / edge.value.z);
        const float roll =
            math::LerpUnclamped(std::sqrt(1.0f - (1.0f - w) * (1.0f - w)), SmoothStep(0, 1, w), s.attach);
        s.height = e * roll;
        return s;
    }
};

}  // namespace

Matrix4 EarPlacement() {
    return math::TRS(kEarCanalOpening, math::Identity(), math::kOne);
}

Mesh EarOuterMesh(const EarOuterParams& params) {
    const int canal = std::clamp(params.canalSegments, 3, 1024);
    const int around = canal * std::max(1, (std::clamp(params.collarSegments, 3, 4096) + canal - 1) / canal);
    const float h = std::clamp(params.spacing, 0.02f, 5.0f);
    const float opening = params.openingRadius;
    const float collar = opening + 1.2f;  // where the even grid takes over from the rings
    const float skirt = std::max(params.skirt, 0.0f);
    Auricle ear;
    ear.openingRadius = opening;

    Mesh m;
    m.name = "EarOuter";
    auto add = [&](const Vector2& q, float z) {
        m.vertices.emplace_back(q.x, q.y, z);
        return static_cast<std::uint32_t>(m.vertices.size() - 1);
    };
    // A triangle facing the camera (+Z); one that snapping folded over is left out.
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 &pa = m.vertices[a], &pb = m.vertices[b], &pc = m.vertices[c];
        const float z = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (z > 1e-3f * h * h) m.triangles.insert(m.triangles.end(), {a, b, c});
    };

    // Rings around the opening, closer together at its edge where the funnel turns upright.
    const int collarRings = std::max(3, static_cast<int>(std::ceil((collar - opening) / h)) + 2);
    for (int j = 0; j <= collarRings; ++j) {
        const float t = std::pow(static_cast<float>(j) / static_cast<float>(collarRings), 1.4f);
        for (int i = 0; i < around; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(around);
            float r = opening + (collar - opening) * t;
            if (j == 0) {
                // On the canal's polygon, so that the opening's edge lies on its first ring.
                const float step = kTwoPi / static_cast<float>(canal);
                const float centre = (std::floor(a / step) + 0.5f) * step;
                r = opening * std::cos(step * 0.5f) / std::cos(a - centre);
            }
            const Vector2 q(std::cos(a) * r, std::sin(a) * r);
            const Auricle::Sample s = ear.At(q);
            add(q, j == 0 ? 0.0f : s.height + 0.5f);
        }
    }
    const auto ringAt = [&](int i, int j) { return static_cast<std::uint32_t>(j * around + (i % around)); };
    for (int j = 0; j < collarRings; ++j) {
        for (int i = 0; i < around; ++i) {
            triangle(ringAt(i, j), ringAt(i + 1, j + 1), ringAt(i + 1, j));
            triangle(ringAt(i, j), ringAt(i, j + 1), ringAt(i + 1, j + 1));
        }
    }

    // An even grid over the rest, its lines off the opening's centre so that none runs through
    // it. Cells reaching past the skirt pull their outer corners onto the skirt's edge.
    Vector2 lo(math::Infinity), hi(-math::Infinity);
    for (const Vector2& p : ear.outline.p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int i0 = static_cast<int>(std::floor((lo.x - skirt) / h)) - 2;
    const int j0 = static_cast<int>(std::floor((lo.y - skirt) / h)) - 2;
    const int nx = static_cast<int>(std::ceil((hi.x + skirt) / h)) + 2 - i0;
    const int ny = static_cast<int>(std::ceil((hi.y + skirt) / h)) + 2 - j0;
    const float holeEdge = collar + 0.35f * h;
    std::vector<Auricle::Sample> samples(static_cast<size_t>((nx + 1) * (ny + 1)));
    std::vector<Vector2> points(samples.size());
    std::vector<std::uint32_t> index(samples.size(), static_cast<std::uint32_t>(-1));
    const auto gridAt = [&](int i, int j) { return static_cast<size_t>(j * (nx + 1) + i); };
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const Vector2 q((static_cast<float>(i0 + i) + 0.37f) * h,
                            (static_cast<float>(j0 + j) + 0.61f) * h);
            points[gridAt(i, j)] = q;
            samples[gridAt(i, j)] = ear.At(q);
        }
    }
    // Soften the heights a little: where two ridges meet the shape can crease more sharply than
    // the grid could show, and skin is soft anyway.
    {
        const float sigma = 0.22f;
        const int reach = std::max(1, static_cast<int>(std::ceil(2.5f * sigma / h)));
        std::vector<float> kernel;
        float total = 0;
        for (int k = -reach; k <= reach; ++k) {
            kernel.push_back(std::exp(-0.5f * std::pow(static_cast<float>(k) * h / sigma, 2.0f)));
            total += kernel.back();
        }
        for (float& w : kernel) w /= total;
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<float> blurred(samples.size());
            for (int j = 0; j <= ny; ++j) {
                for (int i = 0; i <= nx; ++i) {
                    float sum = 0;
                    for (int k = -reach; k <= reach; ++k) {
                        const int ii = pass == 0 ? std::clamp(i + k, 0, nx) : i;
                        const int jj = pass == 1 ? std::clamp(j + k, 0, ny) : j;
                        sum += kernel[static_cast<size_t>(k + reach)] * samples[gridAt(ii, jj)].height;
                    }
                    blurred[gridAt(i, j)] = sum;
                }
            }
            for (size_t k = 0; k < samples.size(); ++k) samples[k].height = blurred[k];
        }
    }
    const auto isHole = [&](int i, int j) { return glm::length(points[gridAt(i, j)]) < holeEdge; };
    const auto isIn = [&](int i, int j) { return samples[gridAt(i, j)].inside >= -skirt; };
    auto vertexAt = [&](int i, int j) {
        std::uint32_t& v = index[gridAt(i, j)];
        if (v != static_cast<std::uint32_t>(-1)) return v;
        const Auricle::Sample& s = samples[gridAt(i, j)];
        if (s.inside >= -skirt) {
            v = add(points[gridAt(i, j)], s.height + 0.5f);
        } else {
            const Vector2 away = points[gridAt(i, j)] - s.edgePoint;
            const float length = glm::length(away);
            const Vector2 q = s.edgePoint + (length > 0 ? away / length : Vector2(0)) * skirt;
            v = add(q, 0.5f);
        }
        return v;
    };
    std::vector<std::uint32_t> rim;  // the grid's vertices along the edge of the rings
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int ci[4] = {i, i + 1, i + 1, i};
            const int cj[4] = {j, j, j + 1, j + 1};
            bool hole = false, in = false;
            for (int k = 0; k < 4; ++k) {
                hole = hole || isHole(ci[k], cj[k]);
                in = in || isIn(ci[k], cj[k]);
            }
            if (hole || !in) continue;
            std::uint32_t v[4];
            for (int k = 0; k < 4; ++k) v[k] = vertexAt(ci[k], cj[k]);
            // Alternate diagonals, so that no direction is favoured.
            if ((i + j) % 2 == 0) {
                triangle(v[0], v[1], v[2]);
                triangle(v[0], v[2], v[3]);
            } else {
                triangle(v[0], v[1], v[3]);
                triangle(v[1], v[2], v[3]);
            }
        }
    }
    // Grid vertices that a hole cell shares with a kept one lie on the edge toward the rings.
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int ci[4] = {i, i + 1, i + 1, i};
            const int cj[4] = {j, j, j + 1, j + 1};
            bool hole = false;
            for (int k = 0; k < 4; ++k) hole = hole || isHole(ci[k], cj[k]);
            if (!hole) continue;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t v = index[gridAt(ci[k], cj[k])];
                if (v != static_cast<std::uint32_t>(-1) && !isHole(ci[k], cj[k])) rim.push_back(v);
            }
        }
    }
    std::sort(rim.begin(), rim.end());
    rim.erase(std::unique(rim.begin(), rim.end()), rim.end());
    auto angleOf = [&](std::uint32_t v) {
        const float a = std::atan2(m.vertices[v].y, m.vertices[v].x);
        return a < 0 ? a + kTwoPi : a;
    };
    std::sort(rim.begin(), rim.end(),
              [&](std::uint32_t a, std::uint32_t b) { return angleOf(a) < angleOf(b); });
    // Zip the outer ring to the grid's edge, both in order of angle around the opening.
    if (!rim.empty()) {
        const size_t na = static_cast<size_t>(around), nb = rim.size();
        auto ringAngle = [&](size_t k) { return kTwoPi * static_cast<float>(k) / static_cast<float>(na); };
        auto rimAngle = [&](size_t k) { return angleOf(rim[k % nb]) + (k >= nb ? kTwoPi : 0.0f); };
        size_t ia = 0, ib = 0;
        while (ia < na || ib < nb) {
            const std::uint32_t a = ringAt(static_cast<int>(ia), collarRings);
            const std::uint32_t b = rim[ib % nb];
            if (ib >= nb || (ia < na && ringAngle(ia + 1) < rimAngle(ib + 1))) {
                triangle(a, b, ringAt(static_cast<int>(ia + 1), collarRings));
                ++ia;
            } else {
                triangle(a, b, rim[(ib + 1) % nb]);
                ++ib;
            }
        }
    }
    if (params.shade) {
        // Ambient occlusion from the height field: how much of the sky each point sees past the
        // ridges around it. The bowl, the grooves and the skin by the free rim come out darker.
        auto heightAt = [&](const Vector2& q) {
            const float fx = q.x / h - 0.37f - static_cast<float>(i0);
            const float fy = q.y / h - 0.61f - static_cast<float>(j0);
            if (fx < 0 || fy < 0 || fx >= static_cast<float>(nx) || fy >= static_cast<float>(ny)) return 0.5f;
            const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            auto z = [&](int i, int j) { return samples[gridAt(i, j)].height + 0.5f; };
            return math::LerpUnclamped(math::LerpUnclamped(z(ix, iy), z(ix + 1, iy), tx),
                                       math::LerpUnclamped(z(ix, iy + 1), z(ix + 1, iy + 1), tx), ty);
        };
        constexpr int kDirections = 12;
        m.colors.resize(m.vertices.size());
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            const Vector3& p = m.vertices[v];
            const Vector2 q(p.x, p.y);
            // Measured above the surface's own slope, so that a plain slope is not darkened.
            const Vector2 slope((heightAt(q + Vector2(0.15f, 0)) - heightAt(q - Vector2(0.15f, 0))) / 0.3f,
                                (heightAt(q + Vector2(0, 0.15f)) - heightAt(q - Vector2(0, 0.15f))) / 0.3f);
            float occlusion = 0;
            for (int k = 0; k < kDirections; ++k) {
                const float a = kTwoPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(kDirections);
                const Vector2 dir(std::cos(a), std::sin(a));
                const float tangent = glm::dot(slope, dir);
                float horizon = tangent;
                for (float d = 0.3f; d <= 6.0f; d *= 1.3f)
                    horizon = std::max(horizon, (heightAt(q + dir * d) - p.z) / d);
                const auto sine = [](float t) { return t / std::sqrt(1.0f + t * t); };
                occlusion += std::max(0.0f, sine(horizon) - sine(tangent));
            }
            occlusion /= static_cast<float>(kDirections);
            m.colors[v] = Color::Lerp(params.skin, params.fold, math::Clamp01(occlusion * 1.6f));
        }
    }
    // Last, as it drops any vertex that no triangle kept.
    RecalculateNormals(m);

    // The front projection, one scale for both directions; u grows to the camera's right (-X).
    const Bounds box = m.bounds();
    const float size = std::max(box.size().x, box.size().y);
    for (const Vector3& p : m.vertices)
        m.uv.emplace_back((box.max().x - p.x) / size, (p.y - box.min().y) / size);

    return m;
}

std::vector<Vector3> EarCanalAxis(const EarCanalParams& params) {
    // A gentle S: up a little past the opening, then down toward the drum.
    const float k = params.length / 16.5f;
    // The first stretch runs straight along -Z, so that the first ring lies flat in the
    // opening, on the auricle's edge.
    const std::vector<Vector3> controls = {{0, 0, 0},
                                           {0, 0, -1.0f * k},
                                           {0, 0, -2.0f * k},
                                           {0.07f * params.bend, 0.33f * params.bend, -4.74f * k},
                                           {0.06f * params.bend, 0.26f * params.bend, -8.5f * k},
                                           {-0.03f * params.bend, -0.12f * params.bend, -12.5f * k},
                                           {-0.1f * params.bend, -0.4f * params.bend, -16.5f * k}};
    const int per = std::max(1, std::clamp(params.lengthSegments, 6, 4096) / 6);
    return CatmullRom(controls, per, false);
}

Mesh EarCanalMesh(const EarCanalParams& params) {
    const int radial = std::clamp(params.radialSegments, 3, 1024);
    const std::vector<Vector3> axis = EarCanalAxis(params);
    std::vector<float> along(axis.size(), 0.0f);
    for (size_t i = 1; i < axis.size(); ++i) along[i] = along[i - 1] + glm::length(axis[i] - axis[i - 1]);
    const float length = along.back();

    TubeParams tube;
    tube.points = axis;
    tube.radialSegments = radial;
    tube.inward = true;
    tube.up = {1, 0, 0};
    for (float s : along) {
        const float t = s / length;
        // Narrowing from the opening's flare to the drum.
        tube.radii.push_back(math::LerpUnclamped(params.endRadius, params.openingRadius,
                                                 std::pow(1.0f - t, 2.5f) * 0.55f + (1.0f - t) * 0.45f));
    }
    Mesh m = Tube(tube);
    m.name = "EarCanal";

    // The tube's vertices lie ring by ring, radial + 1 to a ring.
    const auto ringSize = static_cast<size_t>(radial + 1);
    const Vector3 endCentre = axis.back();
    const Vector3 endTangent = glm::normalize(axis.back() - axis[axis.size() - 2]);
    // The drum leans back: its lower edge lies deeper than its upper one.
    const Vector3 lowDown = -glm::normalize(Vector3(0, 1, 0) - endTangent * endTangent.y);
    const float leanSlope = std::tan(params.eardrumTilt * math::Deg2Rad);
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        const size_t ring = v / ringSize;
        const float s = along[std::min(ring, along.size() - 1)];
        Vector3& p = m.vertices[v];
        const Vector3 centre = axis[std::min(ring, axis.size() - 1)];
        const float fadeIn = SmoothStep(0.0f, 3.0f, s);
        const float wobble = params.wallNoise * fadeIn * Noise::Fractal(p * 0.9f, params.seed, 2);
        p = centre + (p - centre) * (1.0f + wobble);
        // The last stretch leans with the drum, so that its rim lies in the drum's plane.
        const float lean01 = SmoothStep(length - 2.5f, length, s);
        p += endTangent * (lean01 * leanSlope * glm::dot(p - centre, lowDown));
    }
    const float drumRadius = params.endRadius;
    const float total = length + (params.eardrum ? drumRadius : 0.0f);
    for (Vector2& uv : m.uv) uv.y *= length / total;

    if (params.eardrum) {
        const auto rimStart = static_cast<std::uint32_t>(m.vertices.size() - ringSize);
        const int drumRings = std::max(3, radial / 6);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (int r = 0; r <= drumRings; ++r) {
            const float f = static_cast<float>(r) / static_cast<float>(drumRings);
            for (size_t c = 0; c < ringSize; ++c) {
                const Vector3 rim = m.vertices[rimStart + c];
                // Toward the middle (a little off it, like the umbo), bowing away from the canal.
                const Vector3 middle = endCentre + Vector3(0.12f, -0.1f, 0) * drumRadius;
                Vector3 p = glm::mix(rim, middle, f);
                p += endTangent * (params.eardrumDepth * (1.0f - (1.0f - f) * (1.0f - f)));
                float u = m.uv[rimStart + c].x;
                // The middle serves each quad once, through the copy on the quad's far side: that
                // copy takes the quad's middle.
                if (r == drumRings && c > 0) u = 0.5f * (u + m.uv[rimStart + c - 1].x);
                m.vertices.push_back(p);
                m.normals.push_back(-endTangent);
                m.uv.emplace_back(u, (length + f * drumRadius) / total);
            }
        }
        AddGrid(m, base, static_cast<int>(ringSize), drumRings + 1);
        RemoveUnusedVertices(m);
    }
    RecalculateNormals(m, 50.0f);

    if (params.shade) {
        m.colors.resize(m.vertices.size());
        const Color drumEdge = Color::Lerp(params.drum, params.deep, 0.45f);
        const Color handle = Color::Lerp(params.drum, Color{1.0f, 0.96f, 0.84f, 1}, 0.7f);
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            const float t = m.uv[v].y * total;
            if (t <= length + 1e-3f && glm::dot(m.normals[v], endTangent) > -0.8f) {
                m.colors[v] = Color::Lerp(params.wall, params.deep, SmoothStep(2.0f, length, t));
                continue;
            }
            // The drum: pearly toward its middle, pinker at its edge, with the pale handle of
            // the hammer bone running from the top edge down to the middle.
            const Vector3 fromMiddle = m.vertices[v] - endCentre;
            const float edge = math::Clamp01(glm::length(fromMiddle) / drumRadius);
            Color c = Color::Lerp(params.drum, drumEdge, edge * edge);
            const float across = std::abs(fromMiddle.x - 0.25f * fromMiddle.y);
            if (fromMiddle.y > -0.1f && across < 0.14f * drumRadius)
                c = Color::Lerp(c, handle, 1.0f - across / (0.14f * drumRadius));
            m.colors[v] = c;
        }
    }
    return m;
}

}  // namespace oto::procedural
