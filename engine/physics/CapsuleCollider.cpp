/*
 * Reduces a capsule to a world-space segment and a radius, then answers ray, bounds and
 * convex-shape queries from those alone. `WorldSegment` is the one place where scale and direction
 * are applied, so the three queries agree on the shape. The ray test takes the nearest entry among
 * the two cap spheres and the cylinder between them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/assets/FieldReader.h"

namespace oto {

void CapsuleCollider::Fields(FieldReader& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius)("height", height)("direction", direction);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const {
    // A direction outside 0 to 2 falls back to Y, which keeps the column index in range.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    worldRadius = std::abs(radius) * std::max(AxisScale(o1), AxisScale(o2));
    // The caps are part of the height: unscaled, height 2 and radius 0.5 leave a half segment of
    // 0.5. A height below the diameter gives 0, so the capsule becomes a sphere and is never
    // shorter than its diameter.
    const float halfSegment = std::max(0.0f, std::abs(height) * AxisScale(axis) * 0.5f - worldRadius);
    const Pose& pose = WorldPose();
    const Vector3 c = math::MultiplyPoint3x4(pose.toWorld, center);
    const Vector3 along = math::SafeNormalize(pose.linear[axis]) * halfSegment;
    a = c - along;
    b = c + along;
}

namespace {

// The first t >= 0 at which origin + t * dir (unit) enters the sphere, or infinity.
float EnterSphere(const Vector3& origin, const Vector3& dir, const Vector3& c, float r) {
    const Vector3 oc = origin - c;
    const float b = glm::dot(oc, dir);
    const float disc = b * b - (glm::dot(oc, oc) - r * r);
    if (disc < 0) return math::Infinity;
    // The smaller root is the entry. It is negative when the sphere lies behind the origin or
    // contains it, and neither counts as an entry.
    const float t = -b - std::sqrt(disc);
    return t >= 0 ? t : math::Infinity;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length, as in a capsule that is only a sphere, yields `a` instead of
    // dividing by zero.
    const float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return a + ab * t;
}

}  // namespace

bool CapsuleCollider::RaycastWorld(const Vector3& origin, const Vector3& dir, float maxDistance,
                                   bool /*hitBackfaces*/, RaycastHit& hit) const {
    Vector3 pa, pb;
    float r = 0;
    WorldSegment(pa, pb, r);
    if (!(r > 0)) return false;
    if (glm::length(origin - ClosestOnSegment(origin, pa, pb)) < r) return false;  // starts inside
    // The capsule is the union of its two cap spheres and the cylinder between them; from
    // outside, the first entry into the union is the first entry into any of them.
    float best = std::min(EnterSphere(origin, dir, pa, r), EnterSphere(origin, dir, pb, r));
    const Vector3 ba = pb - pa, oa = origin - pa;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
    // This is the squared segment length times the squared sine of its angle to the ray. Near zero
    // the ray runs along the axis and can only enter through a cap, so the division by `a` is
    // skipped.
    const float a = baba - bard * bard;
    if (baba > 0 && a > 1e-9f * baba) {
        const float b = baba * glm::dot(dir, oa) - baoa * bard;
        const float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
        const float h = b * b - a * c;
        if (h >= 0) {
            const float t = (-b - std::sqrt(h)) / a;
            // `y` is the hit's position along the axis, scaled so that 0 is `pa` and `baba` is
            // `pb`. Outside that range the infinite cylinder was hit beyond the segment, where the
            // caps decide.
            const float y = baoa + t * bard;
            if (t >= 0 && y > 0 && y < baba) best = std::min(best, t);
        }
    }
    if (!(best <= maxDistance)) return false;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = math::SafeNormalize(hit.point - ClosestOnSegment(hit.point, pa, pb));
    return true;
}

Bounds CapsuleCollider::WorldBounds() const {
    Vector3 a, b;
    float r = 0;
    WorldSegment(a, b, r);
    return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
}

bool CapsuleCollider::ConvexWorldShape(ConvexShape& out) const {
    Vector3 a, b;
    float r = 0;
    WorldSegment(a, b, r);
    out = ConvexShape::Capsule(a, b, r);
    return true;
}

}  // namespace oto
