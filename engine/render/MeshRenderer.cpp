/*
 * Takes the mesh to draw from the MeshFilter on the same object, and reads the renderer's
 * materials and sorting order from its fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace oto {

std::shared_ptr<Mesh> MeshRenderer::RenderMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

void MeshRenderer::Fields(FieldReader& r) {
    std::shared_ptr<Material> one;
    std::vector<std::shared_ptr<Material>> list;
    r("material", one)("sharedMaterial", one)("materials", list)("sharedMaterials", list)("sortingOrder",
                                                                                          sortingOrder);
    // A non-empty list wins over a single material; with neither given, the current materials
    // stay.
    if (!list.empty()) {
        SetSharedMaterials(std::move(list));
    } else if (one) {
        SetSharedMaterial(std::move(one));
    }
}

}  // namespace oto
