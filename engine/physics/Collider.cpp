/*
 * Holds what the collider shapes share: registration with the physics world, the cached world
 * pose, and default sweep and overlap tests. The defaults ask the derived class for a
 * `ConvexShape` and pass it to the convex cast, so a shape that cannot supply one gets no result
 * from them. Enabling registers the collider, and `m_Registered` tells the destructor whether the
 * world still has to forget it.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace oto {

Collider::~Collider() {
    if (m_Registered) PhysicsWorld::Instance().Forget(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() != nullptr ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                       float maxDistance) const {
    const float len = glm::length(direction);
    // The negated comparisons also turn away NaN, which a plain `len <= 0` would let through.
    if (!(len > 0) || !(maxDistance >= 0) || gameObject() == nullptr) return false;
    RaycastHit h;
    // The result goes into a local first, so the caller's `hit` stays unchanged on a miss. The
    // collider is filled in here because the shape tests need not set it.
    if (!RaycastWorld(origin, direction / len, maxDistance, Physics::queriesHitBackfaces, h)) return false;
    h.collider = const_cast<Collider*>(this);
    hit = h;
    return true;
}

void Collider::Fields(FieldReader& f) {
    f("isTrigger", isTrigger);
}

bool Collider::Sweep(const ConvexShape& shape, const Vector3& direction, float maxDistance,
                     bool /*hitBackfaces*/, SweepHit& hit) const {
    ConvexShape self;
    if (!ConvexWorldShape(self)) return false;
    CastHit c;
    // This collider is the target and `shape` moves, so the cast returns a fraction of the whole
    // motion: 0.25 of a `maxDistance` of 8 is a distance of 2.
    if (!ConvexCast(self, shape, direction * maxDistance, c)) return false;
    hit.distance = c.fraction * maxDistance;
    hit.point = c.point;
    hit.normal = c.normal;
    hit.startsInside = c.startsInside;
    return true;
}

bool Collider::Overlaps(const ConvexShape& shape) const {
    ConvexShape self;
    return ConvexWorldShape(self) && ConvexOverlap(self, shape);
}

bool Collider::Overlaps(const Collider& other) const {
    ConvexShape shape;
    // Either side may be the convex one. The call on the other collider is virtual, so a surface
    // without a convex form can supply its own test.
    if (ConvexWorldShape(shape)) return other.Overlaps(shape);
    if (other.ConvexWorldShape(shape)) return Overlaps(shape);
    return false;
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Register(this);
    m_Registered = true;
}

void Collider::OnDisable() {
    m_Registered = false;
    PhysicsWorld::Instance().Unregister(this);
}

const Collider::Pose& Collider::WorldPose() const {
    const Matrix4& m = transform()->localToWorldMatrix();
    // Comparing matrices replaces any change notice from the transform. The returned reference is
    // to the cache itself, so a later call after a move overwrites what it shows.
    if (m_PoseValid && m == m_Pose.toWorld) return m_Pose;
    m_Pose.toWorld = m;
    m_Pose.linear = glm::mat3(m);
    const float det = glm::determinant(m_Pose.linear);
    m_Pose.invertible = std::isfinite(det) && std::abs(det) > 1e-18f;
    m_Pose.inverse = m_Pose.invertible ? glm::inverse(m_Pose.linear) : glm::mat3(0.0f);
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scale. It
    // is all zeros when the pose is not invertible.
    m_Pose.normalMatrix = glm::transpose(m_Pose.inverse);
    m_PoseValid = true;
    return m_Pose;
}

float Collider::AxisScale(int axis) const {
    return glm::length(WorldPose().linear[axis]);
}

}  // namespace oto
