// The binary mesh files the game loads from its resources. Whatever is read must hold together:
// the mesh passes its own checks, its blend shapes fit its vertices, a stored collider tree can
// be walked by rays and boxes, and what is written of the mesh reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/MeshBinary.h"
#include "engine/core/Debug.h"
#include "engine/physics/TriangleBVH.h"

namespace {

void Check(bool pCondition) {
    if (!pCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string error;
    const auto mesh = oto::MeshBinary::Read(std::span<const std::uint8_t>(pData, pSize), error);
    if (!mesh) {
        Check(!error.empty());
        return 0;
    }
    Check(mesh->Validate().empty());
    for (const oto::BlendShape& shape : mesh->blendShapes) {
        Check(shape.deltaVertices.size() == mesh->vertices.size());
        Check(shape.deltaNormals.empty() || shape.deltaNormals.size() == mesh->vertices.size());
    }

    // A stored tree is taken as it is; rays and boxes walk it without leaving it.
    const oto::MeshColliderTree* stored = mesh->colliderTree.For(mesh->version);
    const oto::TriangleBVH tree(*mesh);
    Check(tree.fromStoredTree() == (stored != nullptr));
    const oto::Bounds box = tree.bounds();
    oto::TriangleBVH::Hit hit;
    tree.Raycast(box.center + oto::Vector3(0, 0, -10), {0, 0.01f, 1}, 100, true, hit);
    tree.Raycast(box.center + oto::Vector3(-10, 0.1f, 0), {1, 0, 0}, 100, false, hit);
    int visited = 0;
    tree.QueryBox(box, [&](int i) {
        Check(i >= 0 && i < tree.triangleCount());
        ++visited;
    });
    const float far = 100;
    tree.QuerySweep(box.center - oto::Vector3(0, 10, 0), {0, 1, 0}, far, {0.1f, 0.1f, 0.1f}, [&](int i) {
        Check(i >= 0 && i < tree.triangleCount());
    });

    // What is written of it reads back the same.
    const std::vector<std::uint8_t> again = oto::MeshBinary::Write(*mesh, stored);
    const auto back = oto::MeshBinary::Read(again, error);
    Check(back != nullptr);
    Check(back->vertices == mesh->vertices && back->triangles == mesh->triangles);
    Check(back->blendShapeCount() == mesh->blendShapeCount());
    return 0;
}
