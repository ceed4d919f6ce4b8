/*
 * Turns JSON nodes into live objects in two passes. Builder::Build walks the nodes recursively,
 * creates each object with its lifecycle suspended, attaches its components and queues their
 * fields in `pending`; Builder::Finish then sets the fields, lifts the suspension and activates
 * the built roots. The split lets a field refer to an object that comes later in the JSON. Each
 * template gets its own BuildScope, which decides where the references in its components are
 * looked up. The queue points into the templates' JSON, so that JSON must stay alive and unchanged
 * until Finish is done.
 */
#include "engine/assets/Prefab.h"

#include <algorithm>
#include <set>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonAssetCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// One template being built: its root and its pending field assignments.
struct BuildScope {
    GameObject* root = nullptr;
    std::string rootName;            // the root's name as its template writes it: a copy is
                                     // renamed ("(Clone)", or a nested node's override)
    std::vector<GameObject*> roots;  // for scenes: several roots
    std::string context;
};

// One component whose fields Finish will set. `json` is not owned: it points at the component's
// entry inside its template or scene. The scope is shared because it must outlive the Build call
// that made it.
struct PendingFields {
    Component* component;
    const nlohmann::json* json;
    std::shared_ptr<BuildScope> scope;
};

struct Builder {
    std::vector<PendingFields> pending;
    std::vector<GameObject*> created;
    std::vector<std::shared_ptr<Prefab>> keepAlive;  // nested templates whose JSON is referenced
    std::vector<std::string> templates;              // the templates being built, outermost first
    // Counts the Build calls now open, for children as well as templates, and the 65th is refused.
    // A "prefab" node takes two levels, one for itself and one for its template's root. Every
    // return from Build must undo its increment.
    int depth = 0;

    GameObject* Build(const nlohmann::json& node, Transform* parent, const std::shared_ptr<BuildScope>& scope);
    void ApplyOverrides(GameObject* go, const nlohmann::json& node, const std::shared_ptr<BuildScope>& scope);
    void Finish();
};

// The node's "name" when it is a string, else the fallback (value() would throw on another kind).
std::string NameOf(const nlohmann::json& node, const std::string& fallback) {
    const auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Resolves a reference within one scope: an empty path or "." is the first root, then each root is
// tried with the path relative to it and with its own name in front, and last comes a plain name
// at any depth. Exact paths under any root therefore win over a loose name match. Null when
// nothing fits.
GameObject* FindInScope(const BuildScope& scope, const std::string& path) {
    auto searchFrom = [&](GameObject* root) -> GameObject* {
        if (path.empty() || path == ".") return root;
        if (Transform* t = root->transform()->Find(path)) return t->gameObject();
        // A path may start with the root's own name, as it is now or as the template wrote it.
        for (const std::string* rootName : {&root->name(), root == scope.root ? &scope.rootName : nullptr}) {
            if (rootName == nullptr || rootName->empty()) continue;
            if (path == *rootName) return root;
            // For a root "Lamp", "Lamp/Bulb" is looked up as "Bulb". The check for '/' keeps
            // "Lamp2/Bulb" from matching, as its character at index 4 is '2'.
            if (path.size() > rootName->size() && path.compare(0, rootName->size(), *rootName) == 0 &&
                path[rootName->size()] == '/') {
                if (Transform* t = root->transform()->Find(path.substr(rootName->size() + 1))) {
                    return t->gameObject();
                }
            }
        }
        return nullptr;
    };
    std::vector<GameObject*> roots = scope.roots;
    if (scope.root != nullptr) roots.insert(roots.begin(), scope.root);
    for (GameObject* r : roots) {
        if (GameObject* g = searchFrom(r)) return g;
    }
    // Finally a plain name anywhere in the tree, depth first.
    if (path.find('/') == std::string::npos) {
        for (GameObject* r : roots) {
            GameObject* found = nullptr;
            r->Walk(true, [&](GameObject* g) {
                if (g->name() == path) found = g;
                return found == nullptr;
            });
            if (found != nullptr) return found;
        }
    }
    return nullptr;
}

void ReadTransform(GameObject* go, const nlohmann::json& t, const std::string& context) {
    if (!t.is_object()) return;
    FieldReader reader(t, nullptr, context + "/" + go->name() + ".transform");
    // Starting from the current values lets a partial override keep the rest: one that gives only
    // localPosition leaves the nested template's scale as it was.
    Vector3 p = go->transform()->localPosition();
    Vector3 e = go->transform()->localEulerAngles();
    Vector3 s = go->transform()->localScale();
    bool hasEuler = t.contains("localEulerAngles");
    reader("localPosition", p)("localEulerAngles", e)("localScale", s);
    go->transform()->SetLocalPosition(p);
    // Without angles in the JSON the rotation is left untouched, not read as Euler angles and
    // written back.
    if (hasEuler) go->transform()->SetLocalEulerAngles(e);
    go->transform()->SetLocalScale(s);
    for (const auto& key : reader.UnusedKeys({})) {
        Debug::LogWarning(reader.context() + " has no field " + key);
    }
}

// Applies a node's values to its object, for plain nodes and on top of a nested template alike.
// Components and children are added to what the template built, not matched against it. A name,
// active, layer or tag of the wrong kind is silently ignored.
void Builder::ApplyOverrides(GameObject* go, const nlohmann::json& node, const std::shared_ptr<BuildScope>& scope) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) go->SetName(it->get<std::string>());
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) {
        go->SetActiveWithoutLifecycle(it->get<bool>());
    }
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
    if (auto it = node.find("transform"); it != node.end()) ReadTransform(go, *it, scope->context);
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Debug::LogWarning(scope->context + "/" + go->name() + ": components should be a list");
        } else {
            for (const auto& cj : *it) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    Debug::LogWarning(scope->context + "/" + go->name() + ": a component without a type is skipped");
                    continue;
                }
                const std::string type = cj["type"].get<std::string>();
                auto c = ComponentRegistry::Instance().Create(type);
                if (!c) {
                    Debug::LogError(scope->context + "/" + go->name() + ": unknown component type " + type);
                    continue;
                }
                if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
                Component* raw = go->Attach(std::move(c), false);
                // The scope is that of the node being applied. A component added to a nested
                // template's root from outside thus finds its references in the outer template,
                // while the nested template's own components look only inside their copy.
                pending.push_back({raw, &cj, scope});
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Debug::LogWarning(scope->context + "/" + go->name() + ": children should be a list");
        } else {
            for (const auto& child : *it) Build(child, go->transform(), scope);
        }
    }
}

GameObject* Builder::Build(const nlohmann::json& node, Transform* parent, const std::shared_ptr<BuildScope>& scope) {
    if (!node.is_object()) {
        Debug::LogWarning(scope->context + ": an object node should be a JSON object; skipped");
        return nullptr;
    }
    if (++depth > 64) {
        Debug::LogError(scope->context + ": templates nested too deep (a template that contains itself?)");
        --depth;
        return nullptr;
    }
    GameObject* go = nullptr;
    if (auto it = node.find("prefab"); it != node.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        // A template inside itself would be built without end (twice inside itself: 2^depth).
        const bool cycle = std::find(templates.begin(), templates.end(), path) != templates.end();
        auto nested = cycle ? nullptr : Prefab::Load(path);
        if (cycle) {
            Debug::LogError(scope->context + ": template " + path + " contains itself; the copy inside is left empty");
        } else if (!nested) {
            Debug::LogError(scope->context + ": no template " + path + " for " + NameOf(node, path));
        } else {
            // The pending fields will point into this template's JSON, so it must live until
            // Finish even if the cache lets it go.
            keepAlive.push_back(nested);
            auto nestedScope = std::make_shared<BuildScope>();
            nestedScope->context = path;
            templates.push_back(path);
            go = Build(nested->root(), parent, nestedScope);
            // Only templates still being built count as a cycle, so the same one may be used again
            // by a sibling.
            templates.pop_back();
        }
        // A cycle, a missing template or an unusable template root still gets an empty object, so
        // that the node's own overrides and children have somewhere to go.
        if (go == nullptr) {
            go = World::Current().CreateGameObject(NameOf(node, path));
            go->SuspendLifecycle(true);
            created.push_back(go);
            if (parent != nullptr) go->transform()->SetParent(parent, false);
        }
        if (scope->root == nullptr) scope->root = go;
        ApplyOverrides(go, node, scope);
    } else {
        go = World::Current().CreateGameObject(NameOf(node, "GameObject"));
        go->SuspendLifecycle(true);
        created.push_back(go);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        const bool isRoot = scope->root == nullptr;
        // The root is set before ApplyOverrides builds the children; otherwise the first child
        // would take itself for the scope's root.
        if (isRoot) scope->root = go;
        ApplyOverrides(go, node, scope);
        if (isRoot) scope->rootName = go->name();
    }
    --depth;
    return go;
}

void Builder::Finish() {
    for (auto& p : pending) {
        const auto scope = p.scope;
        FieldReader reader(*p.json, [scope](const std::string& path) { return FindInScope(*scope, path); },
                           scope->context + "/" + p.component->name() + "." + p.component->TypeName());
        p.component->Fields(reader);
        // ApplyOverrides has already used these two keys and the component does not read them as
        // fields, so they are exempt from the warning.
        for (const auto& key : reader.UnusedKeys({"type", "enabled"})) {
            Debug::LogWarning(reader.context() + " has no field " + key);
        }
    }
    // Every object is released before the first one is activated, so code that runs on activation
    // does not meet a built object that is still suspended.
    for (GameObject* go : created) go->SuspendLifecycle(false);
    // Wake every root of what was built (a child of an existing parent counts as a root here).
    for (GameObject* go : created) {
        Transform* parent = go->transform()->parent();
        const bool builtRoot = parent == nullptr ||
                               std::find(created.begin(), created.end(), parent->gameObject()) == created.end();
        if (builtRoot && go->activeInHierarchy()) go->RunActivation();
    }
}

}  // namespace

std::string Prefab::name() const {
    // "props/Lamp" gives "Lamp"; a path without a slash is returned whole.
    const size_t slash = m_Path.find_last_of('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

std::shared_ptr<Prefab> Prefab::Load(std::string_view path) {
    static constexpr detail::JsonAssetKind kKind{".prefab.json", "Template", true};
    return detail::JsonAssetCache<Prefab>::Load(path, kKind, [path](nlohmann::json root) {
        return std::make_shared<Prefab>(std::string(path), std::move(root));
    });
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Builder builder;
    auto scope = std::make_shared<BuildScope>();
    scope->context = prefab.path();
    // Build adds only nested templates to this list, so the outermost one is entered here for a
    // direct self-reference to be caught at once.
    builder.templates.push_back(prefab.path());
    GameObject* go = builder.Build(prefab.root(), parent, scope);
    // Renamed before Finish, so fields and activation already see the final name. The name comes
    // from the path, not from the template's "name".
    if (go != nullptr) go->SetName(prefab.name() + "(Clone)");
    builder.Finish();
    return go;
}

// A null template gives null, so the result of Prefab::Load can be passed on unchecked.
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    return Instantiate(*prefab, parent);
}

std::vector<GameObject*> BuildObjects(const nlohmann::json& nodes, const std::string& context) {
    std::vector<GameObject*> roots;
    if (!nodes.is_array()) {
        Debug::LogError(context + ": objects should be a list");
        return roots;
    }
    Builder builder;
    auto scope = std::make_shared<BuildScope>();
    scope->context = context;
    for (const auto& node : nodes) {
        GameObject* go = builder.Build(node, nullptr, scope);
        if (go != nullptr) {
            // All nodes share one scope, so its root is cleared for the next node to become a root
            // of its own. By the time Finish runs, the objects are found through `roots`, and any
            // of them can refer to any other.
            if (scope->root == go) scope->root = nullptr;
            scope->roots.push_back(go);
            roots.push_back(go);
        }
    }
    builder.Finish();
    return roots;
}

}  // namespace oto
