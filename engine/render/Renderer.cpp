/*
 * Keeps each renderer's material slots, works out its world-space box and maintains the list of
 * enabled renderers. A parallel flag per slot tells whether the material is this renderer's own;
 * OwnCopy clones a shared one on first request and later returns the same clone.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"

namespace oto {
namespace {

std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_Materials.empty()) {
        // Both arrays grow together, since OwnCopy uses one index for both. A null material still
        // makes a slot.
        m_Materials.push_back(std::move(material));
        m_Owned.push_back(false);
    } else {
        m_Materials.front() = std::move(material);
        m_Owned.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_Materials = std::move(materials);
    m_Owned.assign(m_Materials.size(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t index) {
    std::shared_ptr<Material>& slot = m_Materials[index];
    if (slot && !m_Owned[index]) {
        auto copy = std::make_shared<Material>(*slot);
        copy->name = slot->name + " (Instance)";
        slot = std::move(copy);
        m_Owned[index] = true;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::material() {
    return m_Materials.empty() ? nullptr : OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has just made sure that slot 0 exists and cleared its flag; setting it
    // keeps OwnCopy from cloning this material.
    m_Owned.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < m_Materials.size(); ++i) OwnCopy(i);
    return m_Materials;
}

Matrix4 Renderer::RenderMatrix() const {
    return transform()->localToWorldMatrix();
}

Bounds Renderer::bounds() const {
    const std::shared_ptr<Mesh> mesh = RenderMesh();
    const Matrix4 m = RenderMatrix();
    if (!mesh || mesh->vertices.empty()) return Bounds{Vector3(m[3]), Vector3(0)};
    const Bounds local = mesh->bounds();
    // The box of the transformed box: centre moves, extents grow by the absolute axes.
    const Vector3 center = math::MultiplyPoint3x4(m, local.center);
    const Vector3 e = local.extents;
    // Turned 90 degrees about z, extents (2, 1, 0) become (1, 2, 0); without the absolute values
    // the y axis (-1, 0, 0) would give a negative extent.
    const Vector3 extents =
        glm::abs(Vector3(m[0])) * e.x + glm::abs(Vector3(m[1])) * e.y + glm::abs(Vector3(m[2])) * e.z;
    return Bounds{center, extents};
}

const std::vector<Renderer*>& Renderer::allRenderers() {
    return Renderers();
}

void Renderer::OnEnable() {
    // The list holds plain pointers and owns nothing, so OnDisable must run before a renderer is
    // destroyed. Code looping over allRenderers must not enable or disable renderers meanwhile.
    Renderers().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(Renderers(), this);
}

}  // namespace oto
