/*
 * Tracks whether the filter's mesh is shared or its own: m_Owned makes mesh() copy at most once,
 * and replacing the mesh resets the flag.
 */
#include "engine/render/MeshFilter.h"

namespace oto {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    m_Owned = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (m_Mesh && !m_Owned) {
        auto copy = std::make_shared<Mesh>(*m_Mesh);
        copy->name = m_Mesh->name + " Instance";
        m_Mesh = std::move(copy);
        m_Owned = true;
    }
    return m_Mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    m_Owned = true;
}

void MeshFilter::Fields(FieldReader& r) {
    std::shared_ptr<Mesh> loaded;
    // Both keys fill one pointer; if neither yields a mesh, the current one stays.
    r("mesh", loaded)("sharedMesh", loaded);
    if (loaded) SetSharedMesh(std::move(loaded));
}

}  // namespace oto
