#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials. With more materials
// than the mesh has parts, the mesh is drawn once with each (a second pass).
#include "engine/assets/FieldReader.h"
#include "engine/render/Renderer.h"

namespace oto {

class MeshRenderer : public Renderer {
  public:
    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;

    // "material": one path, or "materials": a list of paths (".mat.json" under the resources).
    void Fields(FieldReader& r) override;
};

}  // namespace oto
