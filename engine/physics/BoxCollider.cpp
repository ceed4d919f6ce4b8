/*
 * Answers ray, bounds and convex-shape queries for a box that its object may turn, stretch or
 * shear. All three start from the cached `WorldPose()` and halve `glm::abs(size)`, so a negative
 * size gives the same box as a positive one. The ray is taken into local space, where the box is
 * axis-aligned; the bounds and the shape are built in world space and need no inverse.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/FieldReader.h"
#include "engine/physics/TriangleBVH.h"

namespace oto {

void BoxCollider::Fields(FieldReader& f) {
    Collider::Fields(f);
    f("center", center)("size", size);
}

bool BoxCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                               bool /*hitBackfaces*/, RaycastHit& hit) const {
    const Pose& pose = WorldPose();
    if (!pose.invertible) return false;
    // In the box's space the ray keeps its parameter: t still counts world units.
    const Vector3 o = pose.inverse * (origin - Vector3(pose.toWorld[3]));
    const Vector3 d = pose.inverse * direction;
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 lo = center - half, hi = center + half;
    // The comparisons are strict: an origin exactly on a face is not inside, and a ray going in
    // from there hits at distance 0.
    if (o.x > lo.x && o.x < hi.x && o.y > lo.y && o.y < hi.y && o.z > lo.z && o.z < hi.z) return false;
    const Vector3 inv = SafeInverse(d);
    const Vector3 t0 = (lo - o) * inv, t1 = (hi - o) * inv;
    const Vector3 tmin = glm::min(t0, t1), tmax = glm::max(t0, t1);
    // The latest entry into the three slabs is the entry into the box. Unscaled, a box from -1 to
    // 1 and a ray from x = -5 along +X give enter 4, exit 6 and normal -X.
    int axis = 0;
    if (tmin.y > tmin[axis]) axis = 1;
    if (tmin.z > tmin[axis]) axis = 2;
    const float enter = tmin[axis];
    const float exit = std::min(std::min(tmax.x, tmax.y), tmax.z);
    if (!(enter <= exit) || enter < 0 || enter > maxDistance) return false;
    Vector3 n{0};
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    hit.distance = enter;
    hit.point = origin + direction * enter;
    hit.normal = math::SafeNormalize(pose.normalMatrix * n);
    return true;
}

Bounds BoxCollider::WorldBounds() const {
    const Pose& pose = WorldPose();
    const Vector3 half = glm::abs(size) * 0.5f;
    const Vector3 c = math::MultiplyPoint3x4(pose.toWorld, center);
    // Absolute columns add up the reach of the turned edges: a unit box turned 45 degrees about Z
    // reaches about 0.707 along X, not 0.5.
    const Vector3 e = glm::abs(pose.linear[0]) * half.x + glm::abs(pose.linear[1]) * half.y +
                      glm::abs(pose.linear[2]) * half.z;
    return Bounds{c, e};
}

bool BoxCollider::ConvexWorldShape(ConvexShape& out) const {
    const Pose& pose = WorldPose();
    const Vector3 half = glm::abs(size) * 0.5f;
    out = ConvexShape::Box(math::MultiplyPoint3x4(pose.toWorld, center), pose.linear[0] * half.x,
                           pose.linear[1] * half.y, pose.linear[2] * half.z);
    return true;
}

}  // namespace oto
