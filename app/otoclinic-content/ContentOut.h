#pragma once
// Where the content builder writes: files under the resource folder, each written only when its
// bytes change, so a second run leaves every file (and its time stamp) as it was.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"
#include "engine/render/Color32.h"

namespace content {

using Json = nlohmann::ordered_json;

class ContentOut {
  public:
    explicit ContentOut(std::filesystem::path root) : m_Root(std::move(root)) {}
    [[nodiscard]] const std::filesystem::path& root() const { return m_Root; }

    // `path` is a resource path with its extension; false (logged) when it cannot be written.
    bool WriteText(const std::string& path, std::string_view text);
    bool WriteJson(const std::string& path, const Json& value);
    // What a mesh is used for: drawn only, or met by a MeshCollider too (its file then carries
    // the collider's tree, so the game does not build it while loading).
    enum class MeshUse { Drawn, Collider };
    // "path" without extension: path.mesh, the binary form the game loads, with the mesh's blend
    // shapes inside.
    bool WriteMesh(const std::string& path, const oto::Mesh& mesh, MeshUse use = MeshUse::Drawn);
    // A mesh written in this run by its path (for parts that measure what others made); null
    // when none was.
    [[nodiscard]] const oto::Mesh* WrittenMesh(const std::string& path) const;
    bool WritePng(const std::string& path, int width, int height, std::span<const oto::Color32> pixels);

    // Scenes are assembled by several parts and written once, by WriteScenes. A part puts its
    // roots into the scene (read from the resource folder on first use, so roots of other
    // origin stay): roots of the same names are replaced, in their place when `inPlace`, else
    // they move to the end (after everything they refer to); new roots are appended.
    void PutSceneRoots(const std::string& path, const std::string& sceneName, std::vector<Json> roots,
                       bool inPlace);
    bool WriteScenes();

    [[nodiscard]] int written() const { return m_Written; }
    [[nodiscard]] int unchanged() const { return m_Unchanged; }
    [[nodiscard]] int failed() const { return m_Failed; }

  private:
    bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    // Every MeshCollider in `value` must name a mesh written with its tree (or one not written in
    // this run); false (logged) for one that was written without.
    bool CheckColliderMeshes(const std::string& path, const Json& value);
    std::filesystem::path m_Root;
    std::map<std::string, oto::Mesh> m_Meshes;
    std::set<std::string> m_ColliderMeshes;
    std::map<std::string, Json> m_Scenes;
    int m_Written = 0;
    int m_Unchanged = 0;
    int m_Failed = 0;
};

// JSON numbers rounded to 4 decimals, so the files read as designers write them.
double Num(float v);
Json Vec(const oto::Vector3& v);
Json Col(const oto::Color& c);

// A template node: name, layer, transform and components.
struct Node {
    std::string name;
    oto::Vector3 position{0, 0, 0};
    oto::Vector3 euler{0, 0, 0};
    oto::Vector3 scale{1, 1, 1};
    int layer = 0;
    std::string tag;
    bool active = true;
    Json components = Json::array();
    Json children = Json::array();

    Node& At(const oto::Vector3& p) { position = p; return *this; }
    Node& Turn(const oto::Vector3& e) { euler = e; return *this; }
    Node& Scale(const oto::Vector3& s) { scale = s; return *this; }
    Node& Layer(int l) { layer = l; return *this; }
    Node& Add(Json component) { components.push_back(std::move(component)); return *this; }
    Node& Child(const Node& child) { children.push_back(child.ToJson()); return *this; }
    Node& ChildJson(Json child) { children.push_back(std::move(child)); return *this; }
    [[nodiscard]] Json ToJson() const;
};

// A drawn mesh: MeshFilter and MeshRenderer with one material.
Node MeshNode(const std::string& name, const std::string& meshPath, const std::string& materialPath);

}  // namespace content
