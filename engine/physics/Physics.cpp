/*
 * Answers scene queries by walking the colliders registered with PhysicsWorld, in their
 * registration order. Each query refuses unusable input, filters colliders by layer and trigger
 * setting, rejects by world box, and only then asks the collider for an exact answer. Casts share
 * one helper for rays and one for boxes, which normalise the direction so that distances are in
 * world units. The table of ignored layer pairs is also kept here; the simulation step reads it,
 * the queries do not.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleBVH.h"

namespace oto {

namespace {

// Bit j of entry i: layers i and j ignore each other.
std::uint32_t g_IgnoredLayers[32] = {};

// Ignore falls through both tests and gives false whatever the global setting is.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// The range test comes before the shift, because shifting by a negative count or by 32 and more is
// undefined. With the default ray mask ~(1 << 2), layer 2 finds its bit clear and is rejected.
bool Accepts(const Collider* c, int layerMask, bool triggers) {
    if (c->isTrigger && !triggers) return false;
    const int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where origin + t * dir runs through the box: false when it misses it.
bool Slab(const Bounds& b, const Vector3& origin, const Vector3& dir, float& enter, float& exit) {
    // Each axis gives the span of t between its two planes, and the box is crossed where the three
    // spans overlap. For planes at x = 2 and x = 4 with direction +x, an origin at x = 0 gives the
    // span 2 to 4, and one at x = 3 gives -1 to 1. So enter is negative when the origin is inside,
    // and exit < 0 means the box lies behind.
    const Vector3 inv = SafeInverse(dir);
    const Vector3 t0 = (b.min() - origin) * inv, t1 = (b.max() - origin) * inv;
    const Vector3 lo = glm::min(t0, t1), hi = glm::max(t0, t1);
    enter = std::max(std::max(lo.x, lo.y), lo.z);
    exit = std::min(std::min(hi.x, hi.y), hi.z);
    return enter <= exit && exit >= 0;
}

// A negative enter passes as well, so a ray starting inside the box still goes on to the exact
// test.
bool RayMeetsBox(const Bounds& b, const Vector3& origin, const Vector3& dir, float maxDistance) {
    float enter = 0, exit = 0;
    return Slab(b, origin, dir, enter, exit) && enter <= maxDistance;
}

// Calls found(hit) with each accepted collider's nearest hit; found returns the distance
// that later colliders must beat (the nearest so far, or maxDistance to see them all).
template <class F>
void CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggerMode, F&& found) {
    const float len = glm::length(direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance is allowed, an infinite
    // origin or direction is not.
    if (!(len > 0) || !(maxDistance >= 0) || !Finite(origin) || !Finite(direction)) return;
    const Vector3 dir = direction / len;
    const bool triggers = HitsTriggers(triggerMode);
    float reach = maxDistance;
    for (Collider* c : PhysicsWorld::Instance().colliders()) {
        // The box test uses the current reach, so once a near hit is known, colliders whose boxes
        // begin beyond it cost no exact test.
        if (!Accepts(c, layerMask, triggers) || !RayMeetsBox(c->WorldBounds(), origin, dir, reach)) continue;
        RaycastHit h;
        if (!c->RaycastWorld(origin, dir, reach, Physics::queriesHitBackfaces, h)) continue;
        h.collider = c;
        reach = found(h);
    }
}

// Sweeps a turned box past the colliders. With nearestOnly it returns at most one hit and leaves
// out colliders touched at the start; otherwise it returns one hit per collider, those included.
std::vector<RaycastHit> CastBox(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                const Quaternion& orientation, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggerMode, bool nearestOnly) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    if (!(len > 0) || !(maxDistance >= 0) || !Finite(center) || !Finite(direction) || !Finite(halfExtents)) {
        return hits;
    }
    const Vector3 dir = direction / len;
    // A quaternion that is not of unit length would scale the half axes, so it is normalised
    // first.
    const Quaternion q = math::Normalize(orientation);
    // Negative half extents count by their size.
    const Vector3 half = glm::abs(halfExtents);
    const ConvexShape box = ConvexShape::Box(center, q * Vector3(half.x, 0, 0), q * Vector3(0, half.y, 0),
                                             q * Vector3(0, 0, half.z));
    // These are the extents of the axis-aligned box around the turned one. Adding them to a
    // collider's box reduces the sweep to a ray: extents 1 and 0.5 on an axis mean the centre must
    // come within 1.5 of the collider's centre on that axis.
    const Vector3 boxExtents = box.WorldBounds().extents;
    const bool triggers = HitsTriggers(triggerMode);
    float nearest = maxDistance;
    for (Collider* c : PhysicsWorld::Instance().colliders()) {
        if (!Accepts(c, layerMask, triggers)) continue;
        // The collider's box grown by the cast box: the centre's path must cross it.
        const Bounds b = c->WorldBounds();
        float enter = 0, exit = 0;
        if (!Slab(Bounds{b.center, b.extents + boxExtents}, center, dir, enter, exit)) continue;
        // The limit shrinks with the best hit only when one hit is wanted; the full list needs
        // each collider tested over the whole distance.
        const float limit = nearestOnly ? nearest : maxDistance;
        if (enter > limit) continue;
        // Past the far side of that box nothing more can be touched, which also keeps an
        // endless cast finite.
        const float reach = std::max(0.0f, std::min(limit, exit + 1e-4f));
        SweepHit s;
        if (!c->Sweep(box, dir, reach, Physics::queriesHitBackfaces, s)) continue;
        // Skipping here leaves nearest alone, so a collider overlapped at the start does not hide
        // those farther along.
        if (s.startsInside && nearestOnly) continue;
        RaycastHit h;
        h.collider = c;
        // The sweep gives no point for a touch at the start, so the hit gets fixed values instead.
        if (s.startsInside) {
            h.distance = 0;
            h.point = Vector3(0);
            h.normal = -dir;
        } else {
            h.distance = s.distance;
            h.point = s.point;
            h.normal = s.normal;
        }
        if (!nearestOnly) {
            hits.push_back(h);
        } else if (hits.empty() || h.distance < hits[0].distance) {
            // Keeps the list at one element, so hits[0] is the nearest so far; an equal distance
            // keeps the earlier collider.
            hits.assign(1, h);
            nearest = h.distance;
        }
    }
    // The stable sort leaves hits at equal distance in the order of the collider list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The tests run from cheapest to dearest: filter, then world boxes, then the exact overlap. The
// result keeps the order of the collider list.
std::vector<Collider*> Overlap(const ConvexShape& shape, int layerMask, QueryTriggerInteraction triggerMode) {
    std::vector<Collider*> out;
    const Bounds sb = shape.WorldBounds();
    const bool triggers = HitsTriggers(triggerMode);
    for (Collider* c : PhysicsWorld::Instance().colliders()) {
        if (Accepts(c, layerMask, triggers) && c->WorldBounds().Intersects(sb) && c->Overlaps(shape))
            out.push_back(c);
    }
    return out;
}

// Logs an error, which suits the setter; the getter checks the range by itself and stays silent.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogError("Physics: layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// On a miss the caller's hit keeps its former contents. The distance returned by the callback
// becomes the reach for the colliders that follow.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    bool any = false;
    CastRay(origin, direction, maxDistance, layerMask, triggers, [&](const RaycastHit& h) {
        // A tie keeps the collider enabled first.
        if (!any || h.distance < hit.distance) hit = h;
        any = true;
        return hit.distance;
    });
    return any;
}

// The callback hands back maxDistance unchanged, so a near hit does not cut off the colliders
// behind it.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastRay(origin, direction, maxDistance, layerMask, triggers, [&](const RaycastHit& h) {
        hits.push_back(h);
        return maxDistance;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask, triggers);
}

// The direction may go in unnormalised, since the ray helper divides by its length; len alone
// bounds the ray. From (0, 0, 0) to (0, 0, 5) it is cast over 5. Equal end points give no hit.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    const float len = glm::length(d);
    if (!(len > 0)) return false;
    return Raycast(start, d, hit, len, layerMask, triggers);
}

// As with Raycast, hit is written only on success.
bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = CastBox(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return false;
    hit = hits[0];
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return CastBox(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers, false);
}

// A radius of 0 is valid and tests a single point; a negative or NaN radius gives an empty list.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    if (!Finite(position) || !(radius >= 0)) return {};
    return Overlap(ConvexShape::Sphere(position, radius), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    if (!Finite(center) || !Finite(halfExtents)) return {};
    const Quaternion q = math::Normalize(orientation);
    const Vector3 half = glm::abs(halfExtents);
    return Overlap(ConvexShape::Box(center, q * Vector3(half.x, 0, 0), q * Vector3(0, half.y, 0),
                                    q * Vector3(0, 0, half.z)),
                   layerMask, triggers);
}

// Both entries change together, so the table stays symmetric and can be asked in either order. For
// layers 3 and 5, entry 3 gets bit 5 (value 32) and entry 5 gets bit 3 (value 8). The two layers
// may be the same.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    const auto bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        g_IgnoredLayers[layer1] |= bit2;
        g_IgnoredLayers[layer2] |= bit1;
    } else {
        g_IgnoredLayers[layer1] &= ~bit2;
        g_IgnoredLayers[layer2] &= ~bit1;
    }
}

// A layer out of range ignores nothing, so colliders on it still meet the others in the
// simulation.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    return ((g_IgnoredLayers[layer1] >> layer2) & 1u) != 0;
}

// Leaves the time stored up for frame steps as it is, so this step comes on top of those.
void Physics::Simulate(float step) {
    PhysicsWorld::Instance().Simulate(step);
}

// Also empties the world's stored time and trigger pairs, without exit calls. Colliders and bodies
// stay registered.
void Physics::ResetToDefaults() {
    gravity = Vector3(0, -9.81f, 0);
    queriesHitTriggers = true;
    queriesHitBackfaces = false;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    std::fill(std::begin(g_IgnoredLayers), std::end(g_IgnoredLayers), 0u);
    PhysicsWorld::Instance().Reset();
}

}  // namespace oto
