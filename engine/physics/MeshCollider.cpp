/*
 * Tests rays, sweeps and overlaps against the triangles of a posed mesh. Each test fetches the
 * triangle hierarchy through bvh(), gives up when there is none or the pose cannot be inverted,
 * and carries the query into the mesh's space to pick candidates. Rays are solved there; sweeps
 * and overlaps bring each candidate back to world space for the exact convex test. Hierarchies
 * live in a cache shared behind a mutex, while each collider keeps its own reference and takes the
 * lock again only when its mesh or the mesh's version changes.
 */
#include "engine/physics/MeshCollider.h"

#include <map>
#include <mutex>

#include "engine/assets/FieldReader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/TriangleBVH.h"

namespace oto {

namespace {

// One hierarchy per mesh, shared by all its colliders (the clones of a template included).
struct BvhCache {
    // The map's key is a bare address that a later mesh may reuse, so an entry counts only if its
    // weak pointer still locks to the very mesh asked for and the version agrees.
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::shared_ptr<const TriangleBVH> bvh;
        std::uint64_t version = 0;
    };
    std::mutex mutex;
    std::map<const Mesh*, Entry> entries;

    static BvhCache& Instance() {
        static BvhCache cache;
        return cache;
    }

    // The lock is held through the build, so two callers wanting the same mesh cannot both build
    // it. A rebuilt entry replaces the old one, but colliders still holding the old hierarchy keep
    // it alive.
    std::shared_ptr<const TriangleBVH> Get(const std::shared_ptr<Mesh>& mesh, const std::string& owner) {
        std::lock_guard lock(mutex);
        auto it = entries.find(mesh.get());
        if (it != entries.end() && it->second.mesh.lock() == mesh && it->second.version == mesh->version) {
            return it->second.bvh;
        }
        // A miss is the moment to drop entries of meshes that are gone; the weak pointers do not
        // keep those meshes alive.
        std::erase_if(entries, [](const auto& e) { return e.second.mesh.expired(); });
        if (const std::string problem = mesh->Validate(); !problem.empty()) {
            Debug::LogWarning("MeshCollider on " + owner + ": mesh " + mesh->name + ": " + problem +
                              "; the triangles it spoils are left out");
        }
        auto bvh = std::make_shared<const TriangleBVH>(*mesh);
        entries[mesh.get()] = {mesh, bvh, mesh->version};
        return bvh;
    }
};

}  // namespace

void MeshCollider::Fields(FieldReader& f) {
    Collider::Fields(f);
    f("sharedMesh", sharedMesh);
}

void MeshCollider::OnEnable() {
    (void)bvh();
    Collider::OnEnable();
}

// The raw pointer is kept alive by m_Bvh, so do not hold it across a change of mesh or version
// followed by another call.
const TriangleBVH* MeshCollider::bvh() const {
    if (!sharedMesh) return nullptr;
    if (m_Bvh == nullptr || m_BvhMesh != sharedMesh.get() || m_BvhVersion != sharedMesh->version) {
        m_Bvh = BvhCache::Instance().Get(sharedMesh, gameObject() != nullptr ? gameObject()->name() : "?");
        m_BvhMesh = sharedMesh.get();
        m_BvhVersion = sharedMesh->version;
    }
    return m_Bvh.get();
}

bool MeshCollider::RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                                bool hitBackfaces, RaycastHit& hit) const {
    const TriangleBVH* tree = bvh();
    const Pose& pose = WorldPose();
    if (tree == nullptr || !pose.invertible) return false;
    // An affine map keeps the ray's parameter, so t in the mesh's space is the world distance.
    const Vector3 o = pose.inverse * (origin - Vector3(pose.toWorld[3]));
    const Vector3 d = pose.inverse * direction;
    TriangleBVH::Hit h;
    if (!tree->Raycast(o, d, maxDistance, hitBackfaces, h)) return false;
    const Mesh& mesh = *sharedMesh;
    // Three indices per triangle: triangle 4 reads entries 12, 13 and 14.
    const size_t base = 3 * static_cast<size_t>(h.triangle);
    // Data changed without MarkModified may no longer hold the triangle.
    if (base + 2 >= mesh.triangles.size()) return false;
    const std::uint32_t ia = mesh.triangles[base], ib = mesh.triangles[base + 1],
                        ic = mesh.triangles[base + 2];
    if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) return false;
    // The length does not matter here, since the normal is normalised after the normal matrix has
    // been applied.
    const Vector3 face =
        glm::cross(mesh.vertices[ib] - mesh.vertices[ia], mesh.vertices[ic] - mesh.vertices[ia]);
    hit.distance = h.t;
    hit.point = origin + direction * h.t;
    hit.normal = math::SafeNormalize(pose.normalMatrix * face);
    hit.triangleIndex = h.triangle;
    // u weighs the second corner and v the third, the first takes the rest: u = 0.25, v = 0.5
    // gives (0.25, 0.25, 0.5).
    hit.barycentricCoordinate = Vector3(1 - h.u - h.v, h.u, h.v);
    if (mesh.uv.size() == mesh.vertices.size()) {
        hit.textureCoord = mesh.uv[ia] * (1 - h.u - h.v) + mesh.uv[ib] * h.u + mesh.uv[ic] * h.v;
    }
    return true;
}

// Each half axis adds its absolute reach on each world axis. A quarter turn about z turns extents
// (2, 1, 3) into (1, 2, 3).
Bounds MeshCollider::WorldBounds() const {
    const Pose& pose = WorldPose();
    const TriangleBVH* tree = bvh();
    const Bounds local = tree != nullptr ? tree->bounds() : Bounds();
    const Vector3 c = math::MultiplyPoint3x4(pose.toWorld, local.center);
    const Vector3 e = glm::abs(pose.linear[0]) * local.extents.x +
                      glm::abs(pose.linear[1]) * local.extents.y + glm::abs(pose.linear[2]) * local.extents.z;
    return Bounds{c, e};
}

// The result encloses the turned box and may be larger than it, which costs extra candidates but
// loses none. Callers check pose.invertible first.
Bounds MeshCollider::LocalBounds(const Bounds& world) const {
    const Pose& pose = WorldPose();
    const Vector3 c = pose.inverse * (world.center - Vector3(pose.toWorld[3]));
    const Vector3 e = glm::abs(pose.inverse[0]) * world.extents.x +
                      glm::abs(pose.inverse[1]) * world.extents.y +
                      glm::abs(pose.inverse[2]) * world.extents.z;
    return Bounds{c, e};
}

bool MeshCollider::Sweep(const ConvexShape& shape, const Vector3& direction, float maxDistance,
                         bool hitBackfaces, SweepHit& hit) const {
    const TriangleBVH* tree = bvh();
    const Pose& pose = WorldPose();
    // Written as a negation so that a NaN distance is refused too.
    if (tree == nullptr || !pose.invertible || !(maxDistance >= 0)) return false;
    // The shape's box, carried along the sweep through the mesh's space.
    const Bounds local = LocalBounds(shape.WorldBounds());
    const Vector3 d = pose.inverse * direction;
    float reach = maxDistance;
    bool found = false;
    tree->QuerySweep(local.center, d, reach, local.extents, [&](int i) {
        // A touch at the start cannot be beaten, so the remaining candidates are skipped.
        if (found && hit.startsInside) return;
        Vector3 a, b, c;
        tree->Corners(i, a, b, c);
        const Vector3 wa = math::MultiplyPoint3x4(pose.toWorld, a);
        const Vector3 wb = math::MultiplyPoint3x4(pose.toWorld, b);
        const Vector3 wc = math::MultiplyPoint3x4(pose.toWorld, c);
        // Only the sign counts: a face looking along the motion, or edge-on to it, is passed over.
        if (!hitBackfaces && glm::dot(pose.normalMatrix * tree->FaceNormal(i), direction) >= 0) return;
        CastHit ch;
        // The test runs in world space because a scaled pose would distort the shape's radius in
        // the mesh's space. The motion covers only the reach left: with reach 10 a fraction of 0.4
        // is distance 4, and the next triangle is then cast over 4.
        if (!ConvexCast(ConvexShape::Triangle(wa, wb, wc), shape, direction * reach, ch)) return;
        const float distance = ch.fraction * reach;
        // A tie keeps the earlier triangle, but a touch at the start replaces any hit found so
        // far.
        if (found && !(distance < hit.distance) && !ch.startsInside) return;
        found = true;
        hit.distance = ch.startsInside ? 0.0f : distance;
        hit.point = ch.point;
        hit.normal = ch.normal;
        hit.startsInside = ch.startsInside;
        reach = hit.distance;
    });
    return found;
}

bool MeshCollider::Overlaps(const ConvexShape& shape) const {
    const TriangleBVH* tree = bvh();
    const Pose& pose = WorldPose();
    if (tree == nullptr || !pose.invertible) return false;
    bool touching = false;
    tree->QueryBox(LocalBounds(shape.WorldBounds()), [&](int i) {
        // One touching triangle settles the answer; later candidates return at once.
        if (touching) return;
        Vector3 a, b, c;
        tree->Corners(i, a, b, c);
        touching = ConvexOverlap(ConvexShape::Triangle(math::MultiplyPoint3x4(pose.toWorld, a),
                                                       math::MultiplyPoint3x4(pose.toWorld, b),
                                                       math::MultiplyPoint3x4(pose.toWorld, c)),
                                 shape);
    });
    return touching;
}

}  // namespace oto
