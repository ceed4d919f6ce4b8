// Start-up's mesh work side by side: the meshes the game scene loads first (the two ear meshes,
// met by colliders, and a seated patient's parts) read from OBJ text and given their collider
// trees by building them, against the same meshes read from their binary files, which carry
// the trees. Both run from memory, so only the reading and tree work is measured; both must give
// the same vertices and the same ray answers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/MeshBinary.h"
#include "engine/assets/ProceduralMesh.h"
#include "engine/physics/TriangleBVH.h"

namespace {

struct Source {
    std::string path;
    bool collider = false;
    std::string obj;
    std::vector<std::uint8_t> binary;
    size_t vertices = 0;
};

std::vector<Source>& Sources() {
    static std::vector<Source> sources = [] {
        std::vector<Source> s;
        s.push_back({"_Models/Ear/EarOutMode", true});
        s.push_back({"_Models/Ear/EarInModel", true});
        for (const char* part : {"Skin_1", "Top_1", "Bottom_1", "Hair_1", "Shoes_1", "EyeWhite_1", "EyeDark_1", "Lips_1"}) {
            s.push_back({std::string("_Models/Patients/") + part, false});
        }
        for (Source& source : s) {
            const auto mesh = oto::Mesh::Load(source.path);
            if (!mesh) continue;
            source.vertices = mesh->vertices.size();
            source.obj = oto::procedural::WriteObj(*mesh);
            const oto::MeshColliderTree* tree = mesh->colliderTree.For(mesh->version);
            source.binary = oto::MeshBinary::Write(*mesh, tree);
        }
        return s;
    }();
    return sources;
}

bool Loaded(benchmark::State& state) {
    for (const Source& s : Sources()) {
        if (s.vertices == 0) {
            state.SkipWithError(("no mesh " + s.path + " under the resources").c_str());
            return false;
        }
    }
    return true;
}

// A ray down the canal's opening: what the first tool does; the two ways must agree.
int Probe(const oto::TriangleBVH& tree) {
    oto::TriangleBVH::Hit hit;
    return tree.Raycast({0.3f, -0.2f, 5}, {0, 0, -1}, 100, true, hit) ? hit.triangle : -1;
}

void BM_StartupMeshesFromObj(benchmark::State& state) {
    if (!Loaded(state)) return;
    size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const Source& s : Sources()) {
            std::vector<std::uint32_t> positions;
            const auto mesh = oto::Mesh::ParseObj(s.obj, s.path, &positions);
            if (!mesh) {
                state.SkipWithError("an OBJ did not parse");
                return;
            }
            vertices += mesh->vertices.size();
            if (s.collider) {
                const oto::TriangleBVH tree(*mesh);
                benchmark::DoNotOptimize(Probe(tree));
            }
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_StartupMeshesFromObj)->Unit(benchmark::kMillisecond);

void BM_StartupMeshesFromBinary(benchmark::State& state) {
    if (!Loaded(state)) return;
    size_t vertices = 0;
    int stored = 0;
    for (auto _ : state) {
        vertices = 0;
        stored = 0;
        for (const Source& s : Sources()) {
            std::string error;
            const auto mesh = oto::MeshBinary::Read(s.binary, error);
            if (!mesh) {
                state.SkipWithError(error.c_str());
                return;
            }
            vertices += mesh->vertices.size();
            if (s.collider) {
                const oto::TriangleBVH tree(*mesh);
                stored += tree.fromStoredTree() ? 1 : 0;
                benchmark::DoNotOptimize(Probe(tree));
            }
        }
    }
    size_t expected = 0;
    for (const Source& s : Sources()) expected += s.vertices;
    if (vertices != expected || stored != 2) state.SkipWithError("the binary meshes are not the ones loaded");
    // The same answer as a tree built from the OBJ.
    for (const Source& s : Sources()) {
        if (!s.collider) continue;
        std::string error;
        const auto fromBinary = oto::MeshBinary::Read(s.binary, error);
        const auto fromObj = oto::Mesh::ParseObj(s.obj, s.path);
        if (Probe(oto::TriangleBVH(*fromBinary)) != Probe(oto::TriangleBVH(*fromObj))) {
            state.SkipWithError("the stored tree answers a ray differently");
        }
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_StartupMeshesFromBinary)->Unit(benchmark::kMillisecond);

}  // namespace
