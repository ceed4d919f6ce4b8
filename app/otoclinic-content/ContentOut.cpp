/*
 * Turns generated text, JSON, meshes and pictures into files below one root folder. The writers
 * end in WriteBytes, which first compares the new bytes with the file on disk. Meshes are
 * remembered by path during the run, so a JSON file that refers to one has to be written after it
 * for the collider check to apply. Scenes gather in memory through PutSceneRoots and reach the
 * disk only with WriteScenes.
 */
#include "ContentOut.h"

#include "PngEncoder.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/assets/MeshBinary.h"
#include "engine/physics/TriangleBVH.h"
#include "engine/core/Debug.h"

namespace content {

bool ContentOut::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path file = m_Root / path;
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            const std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The size test has to come first, since std::equal walks bytes as far as old reaches.
            // The cast matters where char is signed: byte 0xFF reads as -1 and would not equal
            // 255.
            if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                         [](char a, std::uint8_t b) {
                                                             return static_cast<std::uint8_t>(a) == b;
                                                         })) {
                ++m_Unchanged;
                return true;
            }
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The new bytes go to a neighbour file that then takes the old one's name, so an interrupted
    // write leaves the old file whole. The inner blocks close both streams before the rename,
    // which some platforms refuse on an open file.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            oto::Debug::LogError("Cannot write " + temp.string());
            ++m_Failed;
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        oto::Debug::LogError("Cannot rename " + temp.string() + ": " + ec.message());
        ++m_Failed;
        return false;
    }
    ++m_Written;
    return true;
}

bool ContentOut::WriteText(const std::string& path, std::string_view text) {
    return WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool ContentOut::WriteJson(const std::string& path, const Json& value) {
    if (!CheckColliderMeshes(path, value)) {
        ++m_Failed;
        return false;
    }
    return WriteText(path, value.dump(2) + "\n");
}

bool ContentOut::CheckColliderMeshes(const std::string& path, const Json& value) {
    bool ok = true;
    if (value.is_object() && value.value("type", "") == "MeshCollider" && value.contains("sharedMesh") &&
        value["sharedMesh"].is_string()) {
        const std::string mesh = value["sharedMesh"].get<std::string>();
        // A mesh this run has not written yet passes, because nothing is known about its tree.
        if (m_Meshes.contains(mesh) && !m_ColliderMeshes.contains(mesh)) {
            oto::Debug::LogError(path + ": a MeshCollider uses " + mesh + ", written without its collider tree");
            ok = false;
        }
    }
    if (value.is_structured()) {
        // The recursive call stands left of && so that it runs even after a failure and each bad
        // mesh gets logged.
        for (const Json& child : value) ok = CheckColliderMeshes(path, child) && ok;
    }
    return ok;
}

void ContentOut::PutSceneRoots(const std::string& path, const std::string& sceneName, std::vector<Json> roots,
                               bool inPlace) {
    auto [it, fresh] = m_Scenes.try_emplace(path);
    Json& scene = it->second;
    if (fresh) {
        scene = {{"name", sceneName}, {"objects", Json::array()}};
        if (std::ifstream in(m_Root / path); in) {
            // Parsing without exceptions gives a discarded value for a broken file; that is no
            // object, so the empty scene stays.
            Json old = Json::parse(in, nullptr, false);
            if (old.is_object() && old.contains("objects") && old["objects"].is_array()) scene = std::move(old);
        }
    }
    scene["name"] = sceneName;
    std::map<std::string, Json*> byName;
    for (Json& root : roots) byName[root.value("name", "")] = &root;
    Json objects = Json::array();
    // With old roots A, B, C and new roots B, D the result is A, new B, C, D in place, else A, C,
    // new B, D. A second old root named B is dropped in both cases.
    for (const Json& old : scene["objects"]) {
        auto mine = old.is_object() ? byName.find(old.value("name", "")) : byName.end();
        if (mine == byName.end()) {
            objects.push_back(old);
        } else if (inPlace && mine->second != nullptr) {
            objects.push_back(std::move(*mine->second));
            mine->second = nullptr;
        }
    }
    // What was not put in place (moved-from roots are null) goes to the end, in the given order.
    for (Json& root : roots) {
        if (!root.is_null()) objects.push_back(std::move(root));
    }
    scene["objects"] = std::move(objects);
}

bool ContentOut::WriteScenes() {
    bool ok = true;
    for (const auto& [path, scene] : m_Scenes) ok = WriteJson(path, scene) && ok;
    // Forgotten even after a failure; a later PutSceneRoots starts again from the file.
    m_Scenes.clear();
    return ok;
}

bool ContentOut::WriteMesh(const std::string& path, const oto::Mesh& mesh, MeshUse use) {
    const std::string problem = mesh.Validate();
    if (!problem.empty()) {
        oto::Debug::LogError("Mesh " + path + ": " + problem);
        ++m_Failed;
        return false;
    }
    std::optional<oto::MeshColliderTree> tree;
    if (use == MeshUse::Collider) {
        oto::MeshColliderTree built = oto::TriangleBVH(mesh).Export();
        if (!built.nodes.empty()) tree = std::move(built);
        // Marked even when the tree has no nodes and the file goes without one, so the collider
        // check accepts such a mesh.
        m_ColliderMeshes.insert(path);
    }
    m_Meshes.insert_or_assign(path, mesh);
    return WriteBytes(path + ".mesh", oto::MeshBinary::Write(mesh, tree ? &*tree : nullptr));
}

const oto::Mesh* ContentOut::WrittenMesh(const std::string& path) const {
    // Map entries stay where they are when others are added, so the pointer holds while this
    // ContentOut lives.
    const auto it = m_Meshes.find(path);
    return it != m_Meshes.end() ? &it->second : nullptr;
}

bool ContentOut::WritePng(const std::string& path, int width, int height, std::span<const oto::Color32> pixels) {
    const std::vector<std::uint8_t> png = EncodeCompactPng(width, height, pixels);
    if (png.empty()) {
        oto::Debug::LogError("Texture " + path + " has the wrong number of pixels");
        ++m_Failed;
        return false;
    }
    return WriteBytes(path, png);
}

double Num(float v) {
    // 0.1f is about 0.1000000015 as a double; times 10000 and rounded it is 1000, so the file
    // shows 0.1.
    const double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

Json Vec(const oto::Vector3& v) {
    return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}

Json Col(const oto::Color& c) {
    return Json::array({Num(c.r), Num(c.g), Num(c.b), Num(c.a)});
}

Json Node::ToJson() const {
    // Only the name is written without a test; fields at their default are left out, and
    // ordered_json keeps the keys in this order.
    Json j;
    j["name"] = name;
    if (!active) j["active"] = false;
    if (layer != 0) j["layer"] = layer;
    if (!tag.empty()) j["tag"] = tag;
    Json t = Json::object();
    if (position != oto::Vector3(0, 0, 0)) t["localPosition"] = Vec(position);
    if (euler != oto::Vector3(0, 0, 0)) t["localEulerAngles"] = Vec(euler);
    if (scale != oto::Vector3(1, 1, 1)) t["localScale"] = Vec(scale);
    if (!t.empty()) j["transform"] = t;
    if (!components.empty()) j["components"] = components;
    if (!children.empty()) j["children"] = children;
    return j;
}

Node MeshNode(const std::string& name, const std::string& meshPath, const std::string& materialPath) {
    Node n;
    n.name = name;
    n.Add({{"type", "MeshFilter"}, {"mesh", meshPath}});
    n.Add({{"type", "MeshRenderer"}, {"material", materialPath}});
    return n;
}

}  // namespace content
