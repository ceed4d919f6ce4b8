/*
 * Places a sphere in world space and answers ray, bounds and shape queries from that one centre
 * and radius. Both are worked out from the collider's pose and scale at each call, so nothing here
 * is cached.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/assets/FieldReader.h"

namespace oto {

void SphereCollider::Fields(FieldReader& f) {
    Collider::Fields(f);
    f("center", center)("radius", radius);
}

Vector3 SphereCollider::WorldCenter() const {
    return math::MultiplyPoint3x4(WorldPose().toWorld, center);
}

float SphereCollider::WorldRadius() const {
    return std::abs(radius) * std::max(std::max(AxisScale(0), AxisScale(1)), AxisScale(2));
}

// Solves the ray against the sphere as a quadratic whose leading term is taken as 1, so
// `direction` must be unit length. From (0, 0, -5) along +z to a sphere of radius 0.5 at the
// origin: b = -5, cc = 24.75, disc = 0.25, t = 4.5.
bool SphereCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  bool /*hitBackfaces*/, RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    if (!(r > 0)) return false;
    const Vector3 oc = origin - c;
    const float b = glm::dot(oc, direction);
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0) return false;  // starts inside
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    // Only the nearer root is used; it is negative when the sphere lies behind the origin.
    if (t < 0 || t > maxDistance) return false;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = math::SafeNormalize(hit.point - c);
    return true;
}

Bounds SphereCollider::WorldBounds() const {
    return Bounds{WorldCenter(), Vector3(WorldRadius())};
}

bool SphereCollider::ConvexWorldShape(ConvexShape& out) const {
    out = ConvexShape::Sphere(WorldCenter(), WorldRadius());
    return true;
}

}  // namespace oto
