#pragma once
// A triangle mesh as a surface (not a volume): rays hit its front faces, boxes sweep against
// its triangles, triggers overlap its triangles. Two meshes never touch each other.
// The mesh's hierarchy is built at the first query and shared by every collider on that mesh;
// it is built again after the mesh's MarkModified.
#include <memory>

#include "engine/physics/Collider.h"

namespace oto {

class TriangleBVH;

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;

    void Fields(FieldReader& f) override;

    // The hierarchy of the current mesh, built on first use; null without a mesh.
    [[nodiscard]] const TriangleBVH* bvh() const;

    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance, bool hitBackfaces,
                      RaycastHit& hit) const override;
    [[nodiscard]] Bounds WorldBounds() const override;
    bool ConvexWorldShape(ConvexShape& /*out*/) const override { return false; }
    bool Sweep(const ConvexShape& shape, const Vector3& direction, float maxDistance, bool hitBackfaces,
               SweepHit& hit) const override;
    [[nodiscard]] bool Overlaps(const ConvexShape& shape) const override;
    using Collider::Overlaps;

protected:
    // Builds the hierarchy now, while the scene loads, rather than at the first ray.
    void OnEnable() override;

private:
    // A box in world space seen from the mesh's space.
    [[nodiscard]] Bounds LocalBounds(const Bounds& world) const;

    mutable std::shared_ptr<const TriangleBVH> m_Bvh;
    mutable const Mesh* m_BvhMesh = nullptr;
    mutable std::uint64_t m_BvhVersion = 0;
};

}  // namespace oto
