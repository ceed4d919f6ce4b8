#pragma once
// A sphere around `center` (in the object's space); its radius grows with the object's
// largest scale, so it stays round under any scale.
#include "engine/physics/Collider.h"

namespace oto {

class SphereCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    float radius = 0.5f;

    void Fields(FieldReader& f) override;

    // The sphere in world space.
    [[nodiscard]] Vector3 WorldCenter() const;
    [[nodiscard]] float WorldRadius() const;

    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance, bool hitBackfaces,
                      RaycastHit& hit) const override;
    [[nodiscard]] Bounds WorldBounds() const override;
    bool ConvexWorldShape(ConvexShape& out) const override;
};

}  // namespace oto
