#pragma once
// Convex shapes in world space, for box casts, trigger overlaps and rigid-body contacts.
// Each is a core (point, segment, triangle or parallelepiped) rounded by a radius: a sphere is
// a point with a radius, a capsule a segment with one. Casts and overlaps run GJK on the cores
// and add the radii, which keeps spheres and capsules exact.
#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"

namespace oto {

struct ConvexShape {
    enum class Kind { Point, Segment, Triangle, Box };

    Kind kind = Kind::Point;
    Vector3 p[3]{};     // point: p[0]; segment: p[0], p[1]; triangle: p[0..2]; box: p[0] is the centre
    Vector3 axes[3]{};  // box: its three half axes (scaled, possibly sheared)
    float radius = 0;

    static ConvexShape Sphere(const Vector3& center, float radius);
    static ConvexShape Capsule(const Vector3& a, const Vector3& b, float radius);
    static ConvexShape Triangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // The box center + sum of s_i * axes[i] for s_i in [-1, 1].
    static ConvexShape Box(const Vector3& center, const Vector3& axisX, const Vector3& axisY,
                           const Vector3& axisZ);

    // The farthest point of the core along d.
    [[nodiscard]] Vector3 Support(const Vector3& d) const;
    // A point inside the core.
    [[nodiscard]] Vector3 Center() const;
    [[nodiscard]] Bounds WorldBounds() const;
    [[nodiscard]] ConvexShape Translated(const Vector3& offset) const;
};

struct CastHit {
    float fraction = 0;       // of the motion, in [0, 1]
    Vector3 point{0, 0, 0};   // on the target's surface
    Vector3 normal{0, 0, 0};  // the target's outward normal there, unit
    // The shapes touch before any motion. The point is then unset, and the normal too unless
    // only the radii overlap (the cores apart), when it is the direction that separates them.
    bool startsInside = false;
};

// The first fraction f in [0, 1] at which `moving`, moved by f * motion, touches `target`.
bool ConvexCast(const ConvexShape& target, const ConvexShape& moving, const Vector3& motion, CastHit& hit);
// Touching counts as overlapping.
bool ConvexOverlap(const ConvexShape& a, const ConvexShape& b);

}  // namespace oto
