#pragma once
// The base of the box, sphere, capsule and mesh colliders. A collider takes part in the
// physics while it is enabled on an active object; it lies on its object's layer.
#include <glm/mat3x3.hpp>

#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"
#include "engine/math/Ray.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/RaycastHit.h"

namespace oto {

class Rigidbody;

// A sweep's nearest contact with one collider.
struct SweepHit {
    float distance = 0;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    bool startsInside = false;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    ~Collider() override;

    // The rigid body on this object or the nearest one above it, if any.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // The box around the collider in world space.
    [[nodiscard]] Bounds bounds() const { return WorldBounds(); }
    // A ray against this collider alone, whatever its layer or state. A ray that starts
    // inside a box, sphere or capsule does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
        return Raycast(ray.origin, ray.direction, hit, maxDistance);
    }

    void Fields(FieldReader& f) override;

    // ---- used by the physics world ----
    // `direction` is unit; fills point, normal, distance and the mesh fields.
    virtual bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                              bool hitBackfaces, RaycastHit& hit) const = 0;
    [[nodiscard]] virtual Bounds WorldBounds() const = 0;
    // The collider as one convex shape in world space; false for a mesh, which is a surface.
    virtual bool ConvexWorldShape(ConvexShape& out) const = 0;
    // The nearest contact of `shape` moved along unit `direction` by up to `maxDistance`.
    virtual bool Sweep(const ConvexShape& shape, const Vector3& direction, float maxDistance,
                       bool hitBackfaces, SweepHit& hit) const;
    [[nodiscard]] virtual bool Overlaps(const ConvexShape& shape) const;
    // Whether two colliders touch; two meshes never do.
    [[nodiscard]] bool Overlaps(const Collider& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The transform's matrix, kept with its inverse until the transform moves.
    struct Pose {
        Matrix4 toWorld{1.0f};
        glm::mat3 linear{1.0f};
        glm::mat3 inverse{1.0f};
        glm::mat3 normalMatrix{1.0f};  // turns local normals into world ones
        bool invertible = true;
    };
    [[nodiscard]] const Pose& WorldPose() const;
    // The largest absolute scale of the transform along the given local axes (0 x, 1 y, 2 z).
    [[nodiscard]] float AxisScale(int axis) const;

private:
    mutable Pose m_Pose;
    mutable bool m_PoseValid = false;
    bool m_Registered = false;
};

}  // namespace oto
