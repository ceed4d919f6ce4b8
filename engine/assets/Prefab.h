#pragma once
// Object templates (".prefab.json") and the builder that turns a template node into live
// objects. A node: name, active, layer, tag, transform {localPosition, localEulerAngles,
// localScale}, components [{type, enabled, ...fields}], children [...], or "prefab": path to
// build another template in its place (the node's own values override the template's).
// Fields are set after the whole tree exists, so references may point anywhere in it; Awake and
// OnEnable run after every field is set.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"

namespace oto {

class Prefab {
public:
    Prefab(std::string path, nlohmann::json root) : m_Path(std::move(path)), m_Root(std::move(root)) {}
    [[nodiscard]] const std::string& path() const { return m_Path; }
    [[nodiscard]] const nlohmann::json& root() const { return m_Root; }
    [[nodiscard]] std::string name() const;

    // A template by resource path (cached), or null with nothing logged when there is none;
    // a file that does not parse is logged and gives null.
    static std::shared_ptr<Prefab> Load(std::string_view path);

private:
    std::string m_Path;
    nlohmann::json m_Root;
};

template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<Prefab> Load(std::string_view path) { return Prefab::Load(path); }
};

// Builds one template's copy: named after the template plus "(Clone)", under `parent` when
// given (local values kept as in the template).
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr);

// Builds the given nodes as roots of the active scene (a scene's "objects"). `context` names
// the source in log lines.
std::vector<GameObject*> BuildObjects(const nlohmann::json& nodes, const std::string& context);

}  // namespace oto
