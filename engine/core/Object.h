#pragma once
// The base of everything that can be destroyed (game objects, components), and the weak
// handle that reads null once its object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace oto {

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t GetInstanceID() const { return m_Id; }
    [[nodiscard]] const std::weak_ptr<const void>& LifeToken() const { return m_WeakLife; }

private:
    std::uint64_t m_Id;
    std::shared_ptr<const void> m_Life;
    std::weak_ptr<const void> m_WeakLife;
};

// A weak reference: compares equal to null after its object was destroyed (destruction
// happens at the end of the frame in which Destroy was called).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Handle(T* object)          // NOLINT(google-explicit-constructor)
        : m_Ptr(object) {
        if (object != nullptr) m_Life = object->LifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other)  // NOLINT(google-explicit-constructor)
        : Handle(other.get()) {}

    [[nodiscard]] T* get() const { return (m_Ptr != nullptr && !m_Life.expired()) ? m_Ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* m_Ptr = nullptr;
    std::weak_ptr<const void> m_Life;
};

}  // namespace oto
