/*
 * Turns meshes into interleaved vertex and index buffers under a vertex array, and keeps them in a
 * map keyed by the mesh's address. Get finds or makes the entry, has Upload refill it when it no
 * longer matches the mesh, and returns a pointer into it. A weak pointer in the entry shows when
 * the mesh has gone, so the cache does not keep meshes alive. Collect then drops such entries, and
 * their GL objects go with them.
 */
#include "engine/render/MeshGpuCache.h"

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Color32.h"
#include "engine/render/LitShader.h"

namespace oto::gles {
namespace {

// Colour as four bytes keeps a vertex at 12 + 12 + 8 + 4 = 36 bytes without padding.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};
static_assert(sizeof(Vertex) == 36);

struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t version = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    GpuName vertexArray;
    GpuName vertexBuffer;
    GpuName indexBuffer;
    GpuMesh drawable;
    bool usable = false;

    // Runs before each upload and on destruction, so it has to cope with an entry that never got
    // its objects: an id of 0 skips the delete.
    void Free() {
        if (GLuint id = vertexArray.Take(); id != 0) glDeleteVertexArrays(1, &id);
        if (GLuint id = vertexBuffer.Take(); id != 0) glDeleteBuffers(1, &id);
        if (GLuint id = indexBuffer.Take(); id != 0) glDeleteBuffers(1, &id);
        usable = false;
    }
    ~Entry() { Free(); }
};

// Entries sit behind unique_ptr so that the pointers Get returned stay good when the map grows and
// rehashes.
std::unordered_map<const Mesh*, std::unique_ptr<Entry>>& Entries() {
    static std::unordered_map<const Mesh*, std::unique_ptr<Entry>> entries;
    return entries;
}

// Normals for a mesh that has none, so that lighting has something to work with.
std::vector<Vector3> FaceNormals(const Mesh& mesh) {
    Mesh copy;
    copy.vertices = mesh.vertices;
    copy.triangles = mesh.triangles;
    copy.RecalculateNormals();
    // The move is needed because normals is a member of a local, which a plain return would copy.
    return std::move(copy.normals);
}

// The smallest dot product of a triangle's corner normals belongs to the widest angle. With two
// normals equal and the third at right angles the dots are 1, 0 and 0, giving acos(0), about
// 1.571; averaged with a flat triangle that makes 0.785.
float NormalSpread(const std::vector<Vector3>& normals, const std::vector<std::uint32_t>& triangles) {
    double sum = 0;
    size_t counted = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = math::SafeNormalize(normals[triangles[t]]);
        const Vector3 b = math::SafeNormalize(normals[triangles[t + 1]]);
        const Vector3 c = math::SafeNormalize(normals[triangles[t + 2]]);
        const float least = std::min({glm::dot(a, b), glm::dot(b, c), glm::dot(c, a)});
        // Rounding can push the dot of two equal normals just past 1, where acos gives NaN and
        // would spoil the whole sum.
        sum += std::acos(std::clamp(least, -1.0f, 1.0f));
        ++counted;
    }
    return counted > 0 ? static_cast<float>(sum / static_cast<double>(counted)) : 0.0f;
}

void Upload(Entry& e, const Mesh& mesh) {
    e.Free();
    // Recorded before the early returns, so that a mesh that fails validation is not tried and
    // logged again until its version or sizes change.
    e.version = mesh.version;
    e.vertexCount = mesh.vertices.size();
    e.indexCount = mesh.triangles.size();
    if (mesh.triangles.empty()) return;
    if (const std::string problem = mesh.Validate(); !problem.empty()) {
        Debug::LogError("Mesh " + mesh.name + " cannot be drawn: " + problem);
        return;
    }
    const std::vector<Vector3> madeNormals =
        mesh.normals.empty() ? FaceNormals(mesh) : std::vector<Vector3>{};
    const std::vector<Vector3>& normals = mesh.normals.empty() ? madeNormals : mesh.normals;
    // Texture coordinates and colours count only with one per vertex; otherwise zero and white
    // stand in, white leaving the shader's product unchanged.
    const bool hasUv = mesh.uv.size() == mesh.vertices.size();
    const bool hasColors = mesh.colors.size() == mesh.vertices.size();
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        std::memcpy(v.position, &mesh.vertices[i].x, sizeof v.position);
        std::memcpy(v.normal, &normals[i].x, sizeof v.normal);
        const Vector2 uv = hasUv ? mesh.uv[i] : Vector2(0);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const Color32 c = hasColors ? Color32::FromColor(mesh.colors[i]) : Color32{255, 255, 255, 255};
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
    }
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    e.vertexArray.Set(vao);
    e.vertexBuffer.Set(vbo);
    e.indexBuffer.Set(ibo);
    // Bound before the buffers, because the vertex array records the index buffer binding and the
    // attribute pointers made while it is bound.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kAttribUv);
    glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kAttribColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    e.drawable.vertexArray = vao;
    // The indices are 32 bits wide, so the draw call has to use GL_UNSIGNED_INT.
    e.drawable.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    e.drawable.localBounds = mesh.bounds();
    e.drawable.normalSpread = NormalSpread(normals, mesh.triangles);
    e.usable = true;
}

}  // namespace

const GpuMesh* MeshGpuCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || !Available()) return nullptr;
    auto& slot = Entries()[mesh.get()];
    // A new mesh at the address of a gone one starts afresh.
    if (slot && slot->mesh.expired()) slot.reset();
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->mesh = mesh;
        slot->version = 0;
    }
    Entry& e = *slot;
    // A new entry has zero counts, so a mesh with vertices is stale at once. Values edited in
    // place with the same counts go unnoticed unless the version changes. The Live() test is
    // limited to usable entries, as one that failed has no vertex array and would upload on every
    // call.
    const bool stale = e.version != mesh->version || e.vertexCount != mesh->vertices.size() ||
                       e.indexCount != mesh->triangles.size() || (e.usable && !e.vertexArray.Live());
    if (stale) Upload(e, *mesh);
    return e.usable ? &e.drawable : nullptr;
}

void MeshGpuCache::Collect() {
    auto& entries = Entries();
    // Erasing an entry ends the life of the GpuMesh that Get handed out for it.
    std::erase_if(entries, [](const auto& kv) { return !kv.second || kv.second->mesh.expired(); });
}

int MeshGpuCache::Count() {
    // Includes entries with nothing drawable, and those of gone meshes until Collect runs.
    return static_cast<int>(Entries().size());
}

}  // namespace oto::gles
