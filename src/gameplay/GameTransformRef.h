#pragma once
// A weak reference to a transform. A transform is not an object of its own (it lives inside its
// game object), so the reference holds the game object's handle and reads null once that object
// is destroyed.
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class GameTransformRef {
  public:
    GameTransformRef() = default;
    GameTransformRef(std::nullptr_t) {}           // NOLINT(google-explicit-constructor)
    GameTransformRef(oto::Transform* pTransform)  // NOLINT(google-explicit-constructor)
        : m_Object(pTransform != nullptr ? pTransform->gameObject() : nullptr) {}

    [[nodiscard]] oto::Transform* get() const {
        oto::GameObject* go = m_Object.get();
        return go != nullptr ? go->transform() : nullptr;
    }
    [[nodiscard]] oto::GameObject* gameObject() const { return m_Object.get(); }
    oto::Transform* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const GameTransformRef& a, std::nullptr_t) { return a.get() == nullptr; }

    // For the field reader: the object whose transform this is.
    [[nodiscard]] oto::Handle<oto::GameObject>& objectHandle() { return m_Object; }

  private:
    oto::Handle<oto::GameObject> m_Object;
};
