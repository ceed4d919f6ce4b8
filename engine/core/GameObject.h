#pragma once
// A named object in the scene: a transform, an active flag, a layer and a tag, and its
// components. Game objects are owned by the World; code holds raw pointers within a frame
// and Handle<GameObject> across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace oto {

class World;

class GameObject : public Object {
public:
    // Creates an empty active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] Transform* transform() { return &m_Transform; }
    [[nodiscard]] const Transform* transform() const { return &m_Transform; }

    [[nodiscard]] bool activeSelf() const { return m_ActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool value);

    [[nodiscard]] int layer() const { return m_Layer; }
    void SetLayer(int layer);
    [[nodiscard]] const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    // The scene the object belongs to (its root's), or kDontDestroyOnLoad.
    static constexpr int kDontDestroyOnLoad = -1;
    [[nodiscard]] int sceneIndex() const;
    [[nodiscard]] bool IsMarkedForDestroy() const { return m_DestroyPending; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), true);
        return raw;
    }
    // Attaches an already built component; runs its life cycle when `runLifecycle` is set.
    Component* Attach(std::unique_ptr<Component> component, bool runLifecycle);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->m_DestroyCalled) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->m_DestroyCalled) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Walk(includeInactive, [&](GameObject* go) {
            found = go->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Walk(includeInactive, [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = transform(); t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Visits this object and its descendants depth first; `visit` returns false to stop.
    // Inactive objects (and their subtrees) are skipped unless `includeInactive`.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(this)) return false;
        for (Transform* child : m_Transform.children()) {
            if (!child->gameObject()->Walk(includeInactive, visit)) return false;
        }
        return true;
    }

    // Used by the template builder: set flags without running the life cycle, then run it.
    void SetActiveWithoutLifecycle(bool value) {
        m_ActiveSelf = value;
        HierarchyChanged();
    }
    void SuspendLifecycle(bool suspended) { m_LifecycleSuspended = suspended; }
    void RunActivation() { ActivationChanged(true); }

    // Used by Transform and World.
    void OnHierarchyChanged(bool wasActiveInHierarchy, int oldScene);
    // Every change that can change which objects are active in their hierarchy (an object
    // switched on or off, re-parented, or a parent gone) calls this: the objects' cached
    // answers of activeInHierarchy are then worked out again on their next use.
    static void HierarchyChanged() { ++s_HierarchyEpoch; }
    [[nodiscard]] int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);

private:
    friend class World;
    explicit GameObject(std::string name);

    void ActivationChanged(bool nowActive);
    void RunAwakeAndEnable();
    void AwakeAndEnable(Component* c);
    void RunDisable();

    std::string m_Name;
    Transform m_Transform{this};
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    // activeInHierarchy as last worked out, and the hierarchy's epoch it holds for.
    static inline std::uint64_t s_HierarchyEpoch = 1;
    mutable std::uint64_t m_ActiveEpoch = 0;
    mutable bool m_ActiveInHierarchy = false;
    int m_Layer = 0;
    std::string m_Tag = "Untagged";
    int m_Scene = 0;
    bool m_DestroyPending = false;
    bool m_LifecycleSuspended = false;  // while a template is being built
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace oto
