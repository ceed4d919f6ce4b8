/*
 * Blends weighted shape offsets into a private copy of the shared mesh and caches the result.
 * Setters only record the change and mark the cache dirty; RenderMesh does the work when it is
 * next asked for a mesh. The cache also remembers the source mesh and its version, so edits to the
 * shared mesh trigger a rebuild too. BakeMesh runs the same Morph into a mesh of the caller's and
 * leaves the cache alone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace oto {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    m_Dirty = true;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view shapeName) const {
    return m_Mesh ? m_Mesh->GetBlendShapeIndex(shapeName) : -1;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // The weight list grows on demand and outlives a mesh change, so it can be shorter or longer
    // than the mesh's shape list; both limits are checked.
    if (index < 0 || index >= blendShapeCount() || static_cast<size_t>(index) >= m_Weights.size())
        return 0.0f;
    return m_Weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Debug::LogError("SkinnedMeshRenderer " + name() + ": blend shape index " + std::to_string(index) +
                        " is out of bounds (size=" + std::to_string(blendShapeCount()) + ")");
        return;
    }
    // Checked before the clamp, which would let NaN through; NaN also differs from itself, so the
    // equality test below would never stop a rebuild.
    if (std::isnan(weight)) {
        Debug::LogError("SkinnedMeshRenderer " + name() + ": blend shape weight is not a number");
        return;
    }
    weight = std::clamp(weight, 0.0f, 100.0f);
    // Setting index 3 on an empty list makes four weights, the first three 0.
    if (m_Weights.size() <= static_cast<size_t>(index))
        m_Weights.resize(static_cast<size_t>(index) + 1, 0.0f);
    float& slot = m_Weights[static_cast<size_t>(index)];
    // An unchanged weight leaves the cached mesh valid, which spares a morph and an upload.
    if (slot == weight) return;
    slot = weight;
    m_Dirty = true;
}

void SkinnedMeshRenderer::Morph(Mesh& out) const {
    const Mesh& base = *m_Mesh;
    // Starts from the base each time, so that repeated morphs into the same mesh do not add up.
    out.vertices = base.vertices;
    out.normals = base.normals;
    const size_t n = base.vertices.size();
    bool normalsMoved = false;
    const size_t shapes = std::min(base.blendShapes.size(), m_Weights.size());
    for (size_t s = 0; s < shapes; ++s) {
        // A weight of 50 gives 0.5, so an offset of 0.2 moves the vertex by 0.1.
        const float w = m_Weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = base.blendShapes[s];
        // A shape that does not fit the mesh (edited by hand since) adds nothing.
        if (shape.deltaVertices.size() == n) {
            for (size_t v = 0; v < n; ++v) out.vertices[v] += shape.deltaVertices[v] * w;
        }
        if (shape.deltaNormals.size() == n && out.normals.size() == n) {
            for (size_t v = 0; v < n; ++v) out.normals[v] += shape.deltaNormals[v] * w;
            normalsMoved = true;
        }
    }
    // Added offsets change the length of normals, so they are brought back to unit length;
    // untouched normals stay exactly as in the base.
    if (normalsMoved) {
        for (Vector3& normal : out.normals) normal = math::SafeNormalize(normal);
    }
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::RenderMesh() const {
    if (!m_Mesh) return nullptr;
    const bool weighted = std::any_of(m_Weights.begin(), m_Weights.end(), [](float w) { return w != 0.0f; });
    // The dirty flag is left as it is here, so a change made meanwhile still forces a rebuild once
    // a weight is above zero.
    if (!weighted || m_Mesh->blendShapes.empty()) return m_Mesh;
    const bool stale =
        m_Dirty || !m_Morphed || m_MorphedFrom != m_Mesh.get() || m_MorphedFromVersion != m_Mesh->version;
    if (!stale) return m_Morphed;
    if (!m_Morphed) {
        m_Morphed = std::make_shared<Mesh>();
        m_Morphed->name = m_Mesh->name + " (Skinned)";
    }
    Mesh& out = *m_Morphed;
    // What the morph leaves alone is copied only when the shared mesh is a new one or changed.
    if (m_MorphedFrom != m_Mesh.get() || m_MorphedFromVersion != m_Mesh->version) {
        out.uv = m_Mesh->uv;
        out.colors = m_Mesh->colors;
        out.triangles = m_Mesh->triangles;
    }
    Morph(out);
    // Marks the reused mesh object as changed, since its address alone does not show that its
    // content is new.
    out.MarkModified();
    m_MorphedFrom = m_Mesh.get();
    m_MorphedFromVersion = m_Mesh->version;
    m_Dirty = false;
    return m_Morphed;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!m_Mesh) {
        out = Mesh{};
        return;
    }
    out = *m_Mesh;
    // The shapes are already baked in; keeping them would let them be applied a second time.
    out.blendShapes.clear();
    Morph(out);
    out.MarkModified();
}

void SkinnedMeshRenderer::Fields(FieldReader& r) {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> one;
    std::vector<std::shared_ptr<Material>> list;
    std::vector<float> weights;
    r("mesh", mesh)("sharedMesh", mesh)("material", one)("sharedMaterial", one)("materials", list)(
        "sharedMaterials", list)("sortingOrder", sortingOrder)("blendShapeWeights", weights);
    // The mesh goes in before the weights, because SetBlendShapeWeight rejects indices the current
    // mesh has no shape for. Without a mesh, each weight is logged and dropped.
    if (mesh) SetSharedMesh(std::move(mesh));
    // A non-empty list wins over a single material.
    if (!list.empty()) {
        SetSharedMaterials(std::move(list));
    } else if (one) {
        SetSharedMaterial(std::move(one));
    }
    for (size_t i = 0; i < weights.size(); ++i) SetBlendShapeWeight(static_cast<int>(i), weights[i]);
}

}  // namespace oto
