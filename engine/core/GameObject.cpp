/*
 * Tracks whether an object is active and turns changes of that into component callbacks. SetActive
 * and OnHierarchyChanged compare the active state before and after a change and, when it differs,
 * call ActivationChanged, which runs Awake and OnEnable or OnDisable on this object and then
 * descends into its children. The active answer is cached against an epoch counter shared by all
 * game objects. Component callbacks go through Guarded, so one that throws is logged and the rest
 * still run.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

namespace oto {

using detail::Guarded;

GameObject* GameObject::Create(std::string name) { return World::Current().CreateGameObject(std::move(name)); }

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

GameObject::~GameObject() = default;

// The cached answer holds until a hierarchy change bumps the shared epoch. The epoch starts at 1
// and an object's own at 0, so the first call walks the parents.
bool GameObject::activeInHierarchy() const {
    if (m_ActiveEpoch == s_HierarchyEpoch) return m_ActiveInHierarchy;
    bool active = true;
    for (const Transform* t = &m_Transform; t != nullptr; t = t->parent()) {
        if (!t->gameObject()->m_ActiveSelf) {
            active = false;
            break;
        }
    }
    m_ActiveInHierarchy = active;
    m_ActiveEpoch = s_HierarchyEpoch;
    return active;
}

void GameObject::SetActive(bool value) {
    if (m_ActiveSelf == value) return;
    // Read before the flag is written. Under an inactive parent both answers are false, so only
    // the flag changes and no callback runs.
    const bool was = activeInHierarchy();
    m_ActiveSelf = value;
    HierarchyChanged();
    const bool now = activeInHierarchy();
    if (was != now) ActivationChanged(now);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object's layer must be 0 to 31: " + std::to_string(layer) + " on " + m_Name);
        return;
    }
    m_Layer = layer;
}

int GameObject::sceneIndex() const {
    // Only the root's m_Scene counts; a child's own value may be stale.
    const Transform* t = &m_Transform;
    while (t->parent() != nullptr) t = t->parent();
    return t->gameObject()->m_Scene;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* c = component.get();
    c->m_GameObject = this;
    if (c->m_TypeName.empty()) {
        std::string registered = ComponentRegistry::Instance().NameOf(*c);
        c->m_TypeName = registered.empty() ? std::string("Component") : std::move(registered);
    }
    m_Components.push_back(std::move(component));
    if (World* w = World::CurrentOrNull()) w->RegisterComponent(c);
    if (runLifecycle && !m_LifecycleSuspended && activeInHierarchy()) AwakeAndEnable(c);
    return c;
}

void GameObject::AwakeAndEnable(Component* c) {
    if (!c->m_Awoken) {
        // Set before the call, so a callback that re-enters cannot run Awake twice and one that
        // throws is not retried.
        c->m_Awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have disabled the component or switched the object off, so this is checked afresh.
    if (c->m_Enabled && !c->m_EnableCalled && !c->m_DestroyCalled && activeInHierarchy()) {
        c->m_EnableCalled = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void GameObject::RunAwakeAndEnable() {
    // Callbacks may add components; only those present now are run here (new ones run
    // their own life cycle when attached).
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n && i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (c->m_DestroyCalled || !activeInHierarchy()) continue;
        AwakeAndEnable(c);
    }
}

void GameObject::RunDisable() {
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n && i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (c->m_EnableCalled) {
            c->m_EnableCalled = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (World* w = World::CurrentOrNull()) w->StopCoroutinesOf(c);
    }
}

void GameObject::ActivationChanged(bool nowActive) {
    if (m_LifecycleSuspended) return;
    if (nowActive) {
        RunAwakeAndEnable();
    } else {
        RunDisable();
    }
    // Copied because callbacks may re-parent children while this loop runs.
    const std::vector<Transform*> children = m_Transform.children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // A child that is itself switched off was inactive before and stays so, hence it gets no
        // callback.
        if (go->m_ActiveSelf && go->activeInHierarchy() == nowActive) go->ActivationChanged(nowActive);
    }
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy, int oldScene) {
    if (World* w = World::CurrentOrNull()) {
        const bool isRoot = m_Transform.parent() == nullptr;
        const bool listed = w->RootIndex(this) >= 0;
        if (isRoot && !listed) {
            // Its own m_Scene went unused while it was a child: leaving a root of scene 2, it
            // takes 2 here, before the world lists it.
            m_Scene = oldScene;
            w->RootAdded(this);
        } else if (!isRoot && listed) {
            // A root that joins a hierarchy takes its new root's scene.
            w->RootRemoved(this);
        }
    }
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) ActivationChanged(now);
}

int GameObject::RootSiblingIndex() const {
    World* w = World::CurrentOrNull();
    return w != nullptr ? w->RootIndex(this) : 0;
}

void GameObject::SetRootSiblingIndex(int index) {
    if (World* w = World::CurrentOrNull()) w->MoveRoot(this, index);
}

}  // namespace oto
