// Mesh::Load: a mesh under the resources by path, from its binary file or else its OBJ, cached.
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/assets/MeshBinary.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace oto {

namespace {

// Opens the file at its end so that tellg gives the size, then reads it in one go. An empty file
// gives an empty vector; nullopt means that the open, the size or the read failed.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// The binary form when there is one, else the OBJ with its blend shapes.
std::shared_ptr<Mesh> ReadMeshFile(std::string_view path) {
    // A .mesh file wins over an .obj of the same path. When it exists but cannot be read the
    // result is null, with no fall back to the OBJ.
    if (auto file = Resources::Find(path, {".mesh"})) {
        const auto bytes = ReadBytes(*file);
        if (!bytes) {
            Debug::LogError("Resources: cannot read " + file->string());
            return nullptr;
        }
        std::string error;
        auto mesh = MeshBinary::Read(*bytes, error);
        if (!mesh) Debug::LogError("Resources: the mesh " + file->string() + " cannot be read: " + error);
        return mesh;
    }
    auto file = Resources::Find(path, {".obj"});
    if (!file) return nullptr;
    const auto text = ReadBytes(*file);
    if (!text) {
        Debug::LogError("Resources: cannot read " + file->string());
        return nullptr;
    }
    std::vector<std::uint32_t> sourcePositions;
    auto mesh = Mesh::ParseObj({reinterpret_cast<const char*>(text->data()), text->size()}, file->string(),
                               &sourcePositions);
    if (!mesh) return nullptr;
    // Blend shapes are optional: without this file, or when it cannot be read, the mesh is still
    // returned.
    if (auto blend = Resources::Find(path, {".blend.json"})) {
        const auto json = ReadBytes(*blend);
        if (!json) {
            Debug::LogError("Resources: cannot read " + blend->string());
        } else {
            Mesh::LoadBlendShapes(*mesh, {reinterpret_cast<const char*>(json->data()), json->size()},
                                  blend->string(), sourcePositions);
        }
    }
    return mesh;
}

std::mutex g_MeshCacheMutex;
std::map<std::string, std::shared_ptr<Mesh>, std::less<>> g_MeshCache;
}  // namespace

// Callers that find a path in the cache share one Mesh, so a change made through one pointer shows
// through the others. The lock is not held during the file read, so a slow load does not block
// lookups of other meshes. A failed load is not cached and is tried again on the next call.
std::shared_ptr<Mesh> Mesh::Load(std::string_view path) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        // Clearing drops only the cache's references; a mesh that someone still holds lives on.
        Resources::AddCacheClearer([] {
            std::lock_guard lock(g_MeshCacheMutex);
            g_MeshCache.clear();
        });
    });
    {
        std::lock_guard lock(g_MeshCacheMutex);
        if (auto it = g_MeshCache.find(path); it != g_MeshCache.end()) return it->second;
    }
    auto mesh = ReadMeshFile(path);
    if (!mesh) return nullptr;
    mesh->name = std::filesystem::path(std::string(path)).filename().string();
    std::lock_guard lock(g_MeshCacheMutex);
    g_MeshCache[std::string(path)] = mesh;
    return mesh;
}

}  // namespace oto
