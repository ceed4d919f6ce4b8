// OBJ text and a mesh's blend-shape JSON, as the game reads them from its resources. The input is
// the OBJ text, then optionally a NUL byte and the blend-shape text. Whatever is read must hold
// together: a mesh that parses passes its own checks, the OBJ the content builder writes of it
// reads back to the same triangles, and the blend shapes that load fit its vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/ProceduralMesh.h"
#include "engine/core/Debug.h"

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
    const std::string_view input(reinterpret_cast<const char*>(pData), pSize);
    const std::size_t split = input.find('\0');
    const std::string_view obj = input.substr(0, split);
    const std::string_view blend = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    std::vector<std::uint32_t> sources;
    const std::shared_ptr<oto::Mesh> mesh = oto::Mesh::ParseObj(obj, "fuzz", &sources);
    if (!mesh) return 0;
    Check(mesh->Validate().empty());
    Check(sources.size() == mesh->vertices.size());

    // What the content builder writes of a mesh reads back to the same triangles.
    const std::shared_ptr<oto::Mesh> again = oto::Mesh::ParseObj(oto::procedural::WriteObj(*mesh), "fuzz again");
    Check(again != nullptr && again->triangles.size() == mesh->triangles.size());

    if (!blend.empty()) {
        oto::Mesh::LoadBlendShapes(*mesh, blend, "fuzz", sources);
        Check(mesh->Validate().empty());
    }
    return 0;
}
