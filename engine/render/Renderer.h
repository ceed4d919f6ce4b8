#pragma once
// The base of everything drawn with materials (mesh renderers now; skinned meshes and particles
// share it). A renderer shares its materials until it asks for its own copy through material()
// or materials(); from then on changes to that copy show on this renderer only.
#include <memory>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"
#include "engine/render/Material.h"

namespace oto {

class Camera;

class Renderer : public Component {
  public:
    // The first material, or null.
    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material (shared).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const {
        return m_Materials;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copy of the first material, made on first use and named after the
    // shared one plus " (Instance)"; null when there is no material at all.
    [[nodiscard]] std::shared_ptr<Material> material();
    // Makes `material` this renderer's own first material (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every material.
    [[nodiscard]] std::vector<std::shared_ptr<Material>> materials();

    // Draw order among blended materials of the same render queue (higher draws later).
    int sortingOrder = 0;

    // The box around what is drawn, in world space (empty at the object's position with no mesh).
    [[nodiscard]] Bounds bounds() const;

    // What the render system draws: the mesh in object space and its object-to-world matrix.
    [[nodiscard]] virtual std::shared_ptr<Mesh> RenderMesh() const = 0;
    [[nodiscard]] virtual Matrix4 RenderMatrix() const;
    // Called by the render system for each camera before it reads RenderMesh, for renderers
    // whose mesh depends on the view (particles face the camera).
    virtual void PrepareForCamera(const Camera& /*camera*/) {}

    // Every renderer enabled on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Renderer*>& allRenderers();

  protected:
    // Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<Material> OwnCopy(size_t index);

    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_Owned;
};

}  // namespace oto
