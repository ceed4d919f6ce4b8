#pragma once
// Draws the particles of the ParticleSystem on the same object as squares that face the camera
// (in its view plane, turned by each particle's rotation), coloured and sized as the particles
// are now. They go through the renderer's blended pass: an alpha-blended material is drawn far
// to near, an additive one in any order.
//
// With no material the renderer uses a soft round dot, alpha-blended and unlit; a material
// without a texture gets the same dot as its texture (in the renderer's own copy).
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/render/Renderer.h"

namespace oto {

class Texture2D;

class ParticleSystemRenderer : public Renderer {
  public:
    ParticleSystemRenderer();

    // The squares for the camera last drawn with (in world space).
    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override { return m_Mesh; }
    [[nodiscard]] Matrix4 RenderMatrix() const override { return Matrix4(1.0f); }
    void PrepareForCamera(const Camera& camera) override;

    // "material" / "materials" and "sortingOrder", as for MeshRenderer.
    void Fields(FieldReader& r) override;

    // A white dot that fades out towards its rim (64 x 64), made once.
    [[nodiscard]] static const std::shared_ptr<Texture2D>& defaultTexture();
    // A new unlit material showing the dot: alpha-blended, or additive.
    [[nodiscard]] static std::shared_ptr<Material> CreateDefaultMaterial(bool additive = false);

  private:
    std::shared_ptr<Mesh> m_Mesh;
};

}  // namespace oto
