#pragma once
// A box in the object's space: `center` and `size` are scaled, turned and moved with it.
#include "engine/physics/Collider.h"

namespace oto {

class BoxCollider : public Collider {
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    void Fields(FieldReader& f) override;

    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance, bool hitBackfaces,
                      RaycastHit& hit) const override;
    [[nodiscard]] Bounds WorldBounds() const override;
    bool ConvexWorldShape(ConvexShape& out) const override;
};

}  // namespace oto
