#pragma once
// A capsule around `center` along the object's X, Y or Z axis (`direction` 0, 1 or 2).
// `height` is the whole length, caps included; it scales with that axis, the radius with the
// larger of the other two.
#include "engine/physics/Collider.h"

namespace oto {

class CapsuleCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void Fields(FieldReader& f) override;

    // The capsule in world space: the segment between the caps' centres, and the radius.
    void WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const;

    bool RaycastWorld(const Vector3& origin, const Vector3& dir, float maxDistance, bool hitBackfaces,
                      RaycastHit& hit) const override;
    [[nodiscard]] Bounds WorldBounds() const override;
    bool ConvexWorldShape(ConvexShape& out) const override;
};

}  // namespace oto
