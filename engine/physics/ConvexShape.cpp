/*
 * Builds convex shapes as a core (point, segment, triangle or box) plus a radius around it, and
 * finds when one moving shape first touches another. The cast copies both shapes into double
 * precision around a shared reference point, then alternates two steps: a support point either
 * proves a separating plane and moves the shape up to it, or refines a simplex of at most four
 * points. `Reduce` returns the vector from the simplex to the current position and drops unused
 * vertices. An overlap test is the same cast with no motion.
 */
#include "engine/physics/ConvexShape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace oto {

ConvexShape ConvexShape::Sphere(const Vector3& center, float radius) {
    ConvexShape s;
    s.kind = Kind::Point;
    s.p[0] = center;
    s.radius = radius;
    return s;
}

ConvexShape ConvexShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
    ConvexShape s;
    s.kind = Kind::Segment;
    s.p[0] = a;
    s.p[1] = b;
    s.radius = radius;
    return s;
}

ConvexShape ConvexShape::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    ConvexShape s;
    s.kind = Kind::Triangle;
    s.p[0] = a;
    s.p[1] = b;
    s.p[2] = c;
    return s;
}

ConvexShape ConvexShape::Box(const Vector3& center, const Vector3& axisX, const Vector3& axisY,
                             const Vector3& axisZ) {
    ConvexShape s;
    s.kind = Kind::Box;
    s.p[0] = center;
    s.axes[0] = axisX;
    s.axes[1] = axisY;
    s.axes[2] = axisZ;
    return s;
}

// Returns the core's farthest point along `d`, which need not be unit length. The radius is left
// out here; the cast accounts for it separately as a margin.
Vector3 ConvexShape::Support(const Vector3& d) const {
    switch (kind) {
        case Kind::Point:
            return p[0];
        case Kind::Segment:
            return glm::dot(p[1] - p[0], d) > 0 ? p[1] : p[0];
        case Kind::Triangle: {
            const float d0 = glm::dot(p[0], d), d1 = glm::dot(p[1], d), d2 = glm::dot(p[2], d);
            if (d0 >= d1 && d0 >= d2) return p[0];
            return d1 >= d2 ? p[1] : p[2];
        }
        case Kind::Box: {
            Vector3 s = p[0];
            // Each axis is a half edge, so choosing its sign by the dot product lands on a corner:
            // with unit axes and d = (1, -2, 3) that is center + (1, -1, 1).
            for (const Vector3& axis : axes) s += glm::dot(axis, d) >= 0 ? axis : -axis;
            return s;
        }
    }
    return p[0];
}

Vector3 ConvexShape::Center() const {
    switch (kind) {
        case Kind::Segment:
            return (p[0] + p[1]) * 0.5f;
        case Kind::Triangle:
            return (p[0] + p[1] + p[2]) / 3.0f;
        case Kind::Point:
        case Kind::Box:
            break;
    }
    return p[0];
}

Bounds ConvexShape::WorldBounds() const {
    Vector3 lo = p[0];
    Vector3 hi = p[0];
    switch (kind) {
        case Kind::Point:
            break;
        case Kind::Segment:
            lo = glm::min(p[0], p[1]);
            hi = glm::max(p[0], p[1]);
            break;
        case Kind::Triangle:
            lo = glm::min(glm::min(p[0], p[1]), p[2]);
            hi = glm::max(glm::max(p[0], p[1]), p[2]);
            break;
        case Kind::Box: {
            const Vector3 e = glm::abs(axes[0]) + glm::abs(axes[1]) + glm::abs(axes[2]);
            lo = p[0] - e;
            hi = p[0] + e;
            break;
        }
    }
    return Bounds::FromMinMax(lo - Vector3(radius), hi + Vector3(radius));
}

ConvexShape ConvexShape::Translated(const Vector3& offset) const {
    ConvexShape s = *this;
    // Only positions move. A box has a single one, its center, and its axes are directions that an
    // offset must not touch.
    const int n = kind == Kind::Triangle ? 3 : kind == Kind::Segment ? 2 : 1;
    for (int i = 0; i < n; ++i) s.p[i] += offset;
    return s;
}

namespace {

// GJK runs in double precision: with float, a gap of a millimetre under a triangle a few
// units wide drowns in the rounding of the closest-point steps.
using D3 = glm::dvec3;

struct Shape {
    ConvexShape::Kind kind;
    D3 p[3];
    D3 axes[3];
    double radius;

    Shape(const ConvexShape& s, const Vector3& offset) : kind(s.kind), radius(s.radius) {
        for (int i = 0; i < 3; ++i) {
            // The subtraction is done after widening to double, so no further rounding is added to
            // the float input.
            p[i] = D3(s.p[i]) - D3(offset);
            axes[i] = D3(s.axes[i]);
        }
    }
    [[nodiscard]] D3 Support(const D3& d) const {
        switch (kind) {
            case ConvexShape::Kind::Point:
                return p[0];
            case ConvexShape::Kind::Segment:
                return glm::dot(p[1] - p[0], d) > 0 ? p[1] : p[0];
            case ConvexShape::Kind::Triangle: {
                const double d0 = glm::dot(p[0], d), d1 = glm::dot(p[1], d), d2 = glm::dot(p[2], d);
                if (d0 >= d1 && d0 >= d2) return p[0];
                return d1 >= d2 ? p[1] : p[2];
            }
            case ConvexShape::Kind::Box: {
                D3 s = p[0];
                for (const D3& axis : axes) s += glm::dot(axis, d) >= 0 ? axis : -axis;
                return s;
            }
        }
        return p[0];
    }
    [[nodiscard]] D3 Center() const {
        switch (kind) {
            case ConvexShape::Kind::Segment:
                return (p[0] + p[1]) * 0.5;
            case ConvexShape::Kind::Triangle:
                return (p[0] + p[1] + p[2]) / 3.0;
            case ConvexShape::Kind::Point:
            case ConvexShape::Kind::Box:
                break;
        }
        return p[0];
    }
    // A length that the shape's core spans, for the tolerance.
    [[nodiscard]] double Size() const {
        switch (kind) {
            case ConvexShape::Kind::Point:
                return 0;
            case ConvexShape::Kind::Segment:
                return glm::length(p[1] - p[0]);
            case ConvexShape::Kind::Triangle:
                return glm::length(p[1] - p[0]) + glm::length(p[2] - p[0]);
            case ConvexShape::Kind::Box:
                return glm::length(axes[0]) + glm::length(axes[1]) + glm::length(axes[2]);
        }
        return 0;
    }
};

// GJK keeps points of the configuration space C = target - moving (p = a - b), remembering
// the target's part a so that the contact point can be read back.
struct Simplex {
    D3 p[4];
    D3 a[4];
    double weight[4];
    int n = 0;

    void Keep(std::initializer_list<int> which, std::initializer_list<double> weights) {
        // The kept vertices are gathered in temporaries first, so `which` may name them in any
        // order without one overwriting another still to be read.
        D3 np[4], na[4];
        double nw[4];
        int k = 0;
        auto w = weights.begin();
        for (int i : which) {
            np[k] = p[i];
            na[k] = a[i];
            nw[k] = *w++;
            ++k;
        }
        for (int i = 0; i < k; ++i) {
            p[i] = np[i];
            a[i] = na[i];
            weight[i] = nw[i];
        }
        n = k;
    }
};

// Gives the position from 0 (`a`) to 1 (`b`) of the segment's point closest to the origin. For a =
// (-1, 1, 0) and b = (3, 1, 0) that is 4 / 16 = 0.25, the point (0, 1, 0). Two equal points give
// 0.
double SegmentParameter(const D3& a, const D3& b) {
    const D3 ab = b - a;
    const double len2 = glm::dot(ab, ab);
    if (!(len2 > 0)) return 0;
    return std::clamp(-glm::dot(a, ab) / len2, 0.0, 1.0);
}

// The point of triangle abc closest to the origin, with the weights of a, b and c
// (after Ericson, Real-Time Collision Detection, 5.1.5).
D3 ClosestOnTriangle(const D3& a, const D3& b, const D3& c, double w[3]) {
    const D3 ab = b - a, ac = c - a;
    const double d1 = glm::dot(ab, -a), d2 = glm::dot(ac, -a);
    // The origin is tested against the corner regions and the edge regions in turn, and the face
    // comes last. Vertices that don't contribute get a weight of exactly 0, which `Reduce` relies
    // on to drop them.
    if (d1 <= 0 && d2 <= 0) {
        w[0] = 1, w[1] = 0, w[2] = 0;
        return a;
    }
    const double d3 = glm::dot(ab, -b), d4 = glm::dot(ac, -b);
    if (d3 >= 0 && d4 <= d3) {
        w[0] = 0, w[1] = 1, w[2] = 0;
        return b;
    }
    const double vc = d1 * d4 - d3 * d2;
    // `d1 - d3` equals the squared length of `ab`, so requiring it to be positive keeps a
    // collapsed edge from causing a division by zero.
    if (vc <= 0 && d1 >= 0 && d3 <= 0 && d1 - d3 > 0) {
        const double t = d1 / (d1 - d3);
        w[0] = 1 - t, w[1] = t, w[2] = 0;
        return a + ab * t;
    }
    const double d5 = glm::dot(ab, -c), d6 = glm::dot(ac, -c);
    if (d6 >= 0 && d5 <= d6) {
        w[0] = 0, w[1] = 0, w[2] = 1;
        return c;
    }
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0 && d2 - d6 > 0) {
        const double t = d2 / (d2 - d6);
        w[0] = 1 - t, w[1] = 0, w[2] = t;
        return a + ac * t;
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0 && (d4 - d3) + (d5 - d6) > 0) {
        const double t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        w[0] = 0, w[1] = 1 - t, w[2] = t;
        return b + (c - b) * t;
    }
    const double sum = va + vb + vc;
    // The sum is the squared length of the cross product of `ab` and `ac`, so it is zero when the
    // three points lie on one line and there is no face to project onto.
    if (sum > 0) {
        const double v = vb / sum, u = vc / sum;
        w[0] = 1 - v - u, w[1] = v, w[2] = u;
        return a + ab * v + ac * u;
    }
    // A flat triangle: the best of its edges.
    const D3 edges[3][2] = {{a, b}, {b, c}, {c, a}};
    double best = std::numeric_limits<double>::infinity();
    D3 out = a;
    for (int e = 0; e < 3; ++e) {
        const double t = SegmentParameter(edges[e][0], edges[e][1]);
        const D3 q = edges[e][0] + (edges[e][1] - edges[e][0]) * t;
        if (glm::dot(q, q) < best) {
            best = glm::dot(q, q);
            out = q;
            double ew[3] = {0, 0, 0};
            // Edge `e` runs from vertex `e` to the next one, wrapping from c back to a, so the two
            // weights go to those slots.
            ew[e] = 1 - t;
            ew[(e + 1) % 3] = t;
            w[0] = ew[0], w[1] = ew[1], w[2] = ew[2];
        }
    }
    return out;
}

// The point of the simplex {x - p_i} closest to the origin; the simplex keeps only the
// vertices that point needs, with their weights.
D3 Reduce(Simplex& s, const D3& x) {
    D3 q[4];
    // The simplex stores points of C, not differences, because `x` moves between iterations. The
    // differences are rebuilt here for the current `x`.
    for (int i = 0; i < s.n; ++i) q[i] = x - s.p[i];
    switch (s.n) {
        case 1:
            s.weight[0] = 1;
            return q[0];
        case 2: {
            const double t = SegmentParameter(q[0], q[1]);
            // At either end a single vertex is enough, so the other is dropped to make room for a
            // new support point.
            if (t <= 0) {
                s.Keep({0}, {1});
                return q[0];
            }
            if (t >= 1) {
                s.Keep({1}, {1});
                return q[1];
            }
            s.weight[0] = 1 - t, s.weight[1] = t;
            return q[0] + (q[1] - q[0]) * t;
        }
        case 3: {
            double w[3];
            const D3 v = ClosestOnTriangle(q[0], q[1], q[2], w);
            if (w[0] > 0 && w[1] > 0 && w[2] > 0) {
                s.weight[0] = w[0], s.weight[1] = w[1], s.weight[2] = w[2];
            } else if (w[0] > 0 && w[1] > 0) {
                s.Keep({0, 1}, {w[0], w[1]});
            } else if (w[0] > 0 && w[2] > 0) {
                s.Keep({0, 2}, {w[0], w[2]});
            } else if (w[1] > 0 && w[2] > 0) {
                s.Keep({1, 2}, {w[1], w[2]});
            } else {
                s.Keep({w[0] > 0 ? 0 : w[1] > 0 ? 1 : 2}, {1});
            }
            return v;
        }
        default:
            break;
    }
    // A tetrahedron: the origin is inside unless it lies beyond one of the faces.
    static constexpr int kFaces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    bool inside = true;
    double best = std::numeric_limits<double>::infinity();
    D3 bestPoint{0};
    int bestFace = 0;
    double bestW[3] = {1, 0, 0};
    for (int f = 0; f < 4; ++f) {
        const int i = kFaces[f][0], j = kFaces[f][1], k = kFaces[f][2], l = kFaces[f][3];
        const D3 normal = glm::cross(q[j] - q[i], q[k] - q[i]);
        const double sideOrigin = glm::dot(-q[i], normal);
        const double sideOther = glm::dot(q[l] - q[i], normal);
        // The fourth index of each row is the vertex opposite that face. When it lies almost in
        // the face's plane, its side is only rounding noise, so the face is examined anyway. This
        // also keeps a flat tetrahedron from counting as inside, where its volume would be a
        // divisor near zero.
        const bool flat = std::abs(sideOther) <= 1e-12 * glm::length(normal) * glm::length(q[l] - q[i]);
        // Equal signs put the origin on the same side as the opposite vertex, so this face does
        // not separate it from the tetrahedron.
        if (!flat && sideOrigin * sideOther >= 0) continue;
        inside = false;
        double w[3];
        const D3 v = ClosestOnTriangle(q[i], q[j], q[k], w);
        if (glm::dot(v, v) < best) {
            best = glm::dot(v, v);
            bestPoint = v;
            bestFace = f;
            bestW[0] = w[0], bestW[1] = w[1], bestW[2] = w[2];
        }
    }
    if (inside) {
        const D3 e1 = q[1] - q[0], e2 = q[2] - q[0], e3 = q[3] - q[0];
        // The weights are ratios of signed volumes, with the origin standing in for one vertex at
        // a time. The same orientation is used above and below the line, so its sign cancels out.
        const double volume = glm::dot(e1, glm::cross(e2, e3));
        const double w1 = glm::dot(-q[0], glm::cross(e2, e3)) / volume;
        const double w2 = glm::dot(e1, glm::cross(-q[0], e3)) / volume;
        const double w3 = glm::dot(e1, glm::cross(e2, -q[0])) / volume;
        s.weight[0] = 1 - w1 - w2 - w3, s.weight[1] = w1, s.weight[2] = w2, s.weight[3] = w3;
        return D3(0);
    }
    // Keep the vertices of the best face that its closest point needs.
    const int* face = kFaces[bestFace];
    Simplex t = s;
    int k = 0;
    for (int i = 0; i < 3; ++i) {
        if (bestW[i] <= 0) continue;
        t.p[k] = s.p[face[i]];
        t.a[k] = s.a[face[i]];
        t.weight[k] = bestW[i];
        ++k;
    }
    // At least one vertex always remains, so the simplex never becomes empty.
    if (k == 0) {
        t.p[0] = s.p[face[0]];
        t.a[0] = s.a[face[0]];
        t.weight[0] = 1;
        k = 1;
    }
    t.n = k;
    s = t;
    return bestPoint;
}

bool Finite(const D3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// GJK ray cast (van den Bergen, "Ray Casting against General Convex Objects with Application
// to Continuous Collision Detection", 2004), with the radii of both shapes as a margin.
bool ConvexCast(const ConvexShape& targetIn, const ConvexShape& movingIn, const Vector3& motionIn,
                CastHit& hit) {
    // Work near the origin: coordinates far out (the ear sits 60 units away) lose precision.
    const Vector3 ref = movingIn.Center();
    const Shape target(targetIn, ref);
    const Shape moving(movingIn, ref);
    const D3 motion(motionIn);
    // The cores are cast as if they had no radius, and contact is declared when they come within
    // the sum of the radii.
    const double margin = target.radius + moving.radius;
    const D3 c0 = target.Center() - moving.Center();
    // Tolerances grow with the sizes and distances involved, as rounding errors do. The leading 1
    // keeps them above zero even for two coincident points.
    const double scale = 1.0 + glm::length(c0) + glm::length(motion) + target.Size() + moving.Size() + margin;
    const double tol = 1e-9 * scale;

    double lambda = 0;
    // `x` is the moving shape's displacement so far, `motion * lambda`. The cores meet exactly
    // when `x` lies in C, and `v` points from the closest known point of C to `x`.
    D3 x{0};
    D3 normal{0};
    Simplex s;
    D3 v = x - c0;
    bool advanced = false;
    bool converged = false;
    double lastLength = std::numeric_limits<double>::infinity();
    for (int iteration = 0; iteration < 64; ++iteration) {
        const double vlen = glm::length(v);
        // Coincident centers end the loop here at once with an empty simplex. Because `tol` is
        // positive, the division by `vlen` below never sees zero.
        if (vlen <= margin + tol) {
            converged = true;
            break;
        }
        const D3 d = v / vlen;
        const D3 a = target.Support(d);
        // The target's farthest point along `d` minus the mover's farthest point against it is the
        // farthest point of C along `d`. All of C therefore lies behind the plane through `p`.
        const D3 p = a - moving.Support(-d);
        const double vw = glm::dot(d, x - p);
        bool movedNow = false;
        if (vw > margin) {
            // A plane separates x from C: move x along the motion up to it, or give up.
            const double vr = glm::dot(d, motion);
            // Motion along the plane or away from it can never close the gap. Zero motion also
            // ends here, which is how an overlap test reports shapes that are apart.
            if (vr >= 0) return false;
            // `vr` is negative, so lambda grows. With vw = 3, margin = 1 and vr = -4 it advances
            // by 0.5. Stopping at a separating plane cannot overshoot the first contact, and past
            // 1 the contact lies beyond the motion.
            lambda -= (vw - margin) / vr;
            if (lambda > 1) return false;
            x = motion * lambda;
            normal = d;
            advanced = movedNow = true;
        } else if (vlen >= lastLength) {
            // No separating plane, yet no progress either: only rounding is left; the
            // check after the loop decides.
            break;
        }
        bool duplicate = false;
        // Adding a vertex twice would make the simplex degenerate. If `x` has just moved, the old
        // vertices still need reducing for the new position; otherwise a repeated point brings
        // nothing new and the search ends.
        for (int i = 0; i < s.n; ++i) duplicate = duplicate || glm::length(s.p[i] - p) <= tol;
        if (!duplicate) {
            // There is room for this vertex: `Reduce` keeps four only when they enclose the
            // origin, and the zero `v` it then returns ends the loop at the next check.
            s.p[s.n] = p;
            s.a[s.n] = a;
            ++s.n;
        } else if (!movedNow) {
            break;
        }
        // GJK shrinks v at every step for a fixed x; the first v (from the centres) is no step.
        lastLength = movedNow || iteration == 0 ? std::numeric_limits<double>::infinity() : vlen;
        v = Reduce(s, x);
        if (!Finite(v)) return false;
    }
    // A search that stalled or used up its iterations is still accepted if the gap is within a
    // looser tolerance, a thousand times `tol`.
    if (!converged && glm::length(v) > margin + 1e-6 * scale) return false;

    hit.fraction = static_cast<float>(lambda);
    // Without a single advance, no plane ever separated the shapes at the start, so they already
    // touched at fraction 0.
    hit.startsInside = !advanced;
    const double vlen = glm::length(v);
    // While the radii hold the cores apart, `v` gives the contact direction. When the cores nearly
    // meet its direction is mostly rounding, so the normal of the last separating plane is kept.
    if (margin > 0 && vlen > 0.5 * margin) normal = v / vlen;
    if (hit.startsInside) {
        // A normal only while the cores are apart (the shapes touch through their radii).
        hit.point = Vector3(0);
        hit.normal = margin > 0 && vlen > 0.5 * margin ? Vector3(normal) : Vector3(0);
        return true;
    }
    D3 core{0};
    // The simplex weights applied to the target's own support points give the contact on its core.
    // The target stands still, so the point needs no shift by lambda.
    for (int i = 0; i < s.n; ++i) core += s.a[i] * s.weight[i];
    if (s.n == 0) core = target.Support(normal);
    hit.normal = Vector3(normal);
    // The normal points from the target towards the moving shape. The target's radius carries the
    // point from the core to the surface, and `ref` brings it back to world space.
    hit.point = Vector3(core + normal * target.radius) + ref;
    return true;
}

bool ConvexOverlap(const ConvexShape& a, const ConvexShape& b) {
    CastHit hit;
    // With zero motion the cast succeeds only if the shapes touch where they are, including
    // through their radii. The contact details are discarded.
    return ConvexCast(a, b, Vector3(0), hit);
}

}  // namespace oto
