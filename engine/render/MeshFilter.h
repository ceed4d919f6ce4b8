#pragma once
// Holds the mesh that the MeshRenderer on the same object draws. The mesh is shared until one
// asks for its own copy through mesh().
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"

namespace oto {

class MeshFilter : public Component {
  public:
    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own copy, made on first use and named after the shared one plus
    // " Instance"; null when there is no mesh.
    [[nodiscard]] std::shared_ptr<Mesh> mesh();
    // Makes `mesh` this filter's own (no copy is made of it).
    void SetMesh(std::shared_ptr<Mesh> mesh);

    void Fields(FieldReader& r) override;

  private:
    std::shared_ptr<Mesh> m_Mesh;
    bool m_Owned = false;
};

}  // namespace oto
