#pragma once
// Draws a mesh morphed by its blend shapes: each shape's offsets are added to the mesh in
// proportion to the shape's weight (0..100, as artists set them; 100 reaches the shape fully).
// The morph runs on the CPU into this renderer's own copy of the mesh, rebuilt (and so uploaded
// again) only when a weight or the shared mesh changed; with every weight at zero the shared
// mesh is drawn as it is.
//
// There is no bone skinning: the game's skinned meshes only morph (swellings that go down,
// tweezers that close). The mesh moves with the object's transform like any mesh renderer.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/render/Renderer.h"

namespace oto {

class SkinnedMeshRenderer : public Renderer {
  public:
    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    // A new mesh keeps the weights of the shapes it shares indices with.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    [[nodiscard]] int blendShapeCount() const { return m_Mesh ? m_Mesh->blendShapeCount() : 0; }
    // The shape's index in the shared mesh, or -1.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view shapeName) const;
    // 0 for an index the mesh has no shape for.
    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    // Clamped to 0..100; an index out of range (or a weight that is not a number) is logged
    // and ignored.
    void SetBlendShapeWeight(int index, float weight);

    // The morphed mesh (the shared one while nothing is weighted); null without a mesh.
    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;
    // Writes the morphed mesh into `out` (a snapshot: later weight changes do not reach it).
    void BakeMesh(Mesh& out) const;

    // "mesh" (or "sharedMesh"): a mesh path; "material" / "materials" as for MeshRenderer;
    // "blendShapeWeights": a list of weights by shape index.
    void Fields(FieldReader& r) override;

  private:
    void Morph(Mesh& out) const;

    std::shared_ptr<Mesh> m_Mesh;
    std::vector<float> m_Weights;
    // The morphed copy and what it was made from.
    mutable std::shared_ptr<Mesh> m_Morphed;
    mutable std::uint64_t m_MorphedFromVersion = 0;
    mutable const Mesh* m_MorphedFrom = nullptr;
    mutable bool m_Dirty = true;
};

}  // namespace oto
