#pragma once
// The base of every behaviour attached to a game object, with the common engine's
// life cycle: Awake when created on an active object, OnEnable, Start before the first
// Update, Update, LateUpdate, OnDisable, OnDestroy.
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace oto {

class GameObject;
class Transform;
class FieldReader;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return m_GameObject; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& name() const;

    [[nodiscard]] bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const;

    // Component look-ups on the same object, forwarded for convenience.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Coroutines owned by this component: they stop when it is destroyed or its object is
    // deactivated. The routine runs at once up to its first wait.
    Coroutine StartCoroutine(Co routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Serialized fields, set by name from object templates and scenes.
    virtual void Fields(FieldReader& /*reader*/) {}
    // The class name the component registry knows it by.
    [[nodiscard]] const std::string& TypeName() const { return m_TypeName; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;

    GameObject* m_GameObject = nullptr;
    std::string m_TypeName;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;  // OnEnable ran and OnDisable has not
    bool m_DestroyCalled = false;
};

using MonoBehaviour = Component;

}  // namespace oto
