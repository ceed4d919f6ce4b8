#pragma once
// A multicast event. Listeners are added by identity (target object and member operation, or a
// free function) and removed by the same identity; raising calls every listener in the order
// it subscribed, synchronously. Adding the same listener twice calls it twice; one removal
// removes one subscription (the latest). A listener removed while the event is being raised is
// not called afterwards in that raise.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace oto {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Identity id = MakeIdentity(target, method);
        Push(std::move(id), [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Erase(MakeIdentity(target, method));
    }
    void Add(void (*fn)(Args...)) { Push(MakeIdentity(fn), fn); }
    void Remove(void (*fn)(Args...)) { Erase(MakeIdentity(fn)); }

    // A listener without an operation to name it by (a lambda): `owner` and `key` identify it.
    void Add(const void* owner, int key, Callback callback) {
        Identity id;
        id.target = owner;
        id.type = typeid(void);
        std::memcpy(id.method, &key, sizeof key);
        Push(std::move(id), std::move(callback));
    }
    void Remove(const void* owner, int key) {
        Identity id;
        id.target = owner;
        id.type = typeid(void);
        std::memcpy(id.method, &key, sizeof key);
        Erase(id);
    }

    void Invoke(Args... args) const {
        if (m_Entries.empty()) return;
        const auto snapshot = m_Entries;
        for (const auto& e : snapshot) {
            if (!e->removed) e->callback(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    [[nodiscard]] bool HasListeners() const { return !m_Entries.empty(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Entries.size()); }
    void Clear() {
        for (auto& e : m_Entries) e->removed = true;
        m_Entries.clear();
    }

private:
    struct Identity {
        const void* target = nullptr;
        std::type_index type = typeid(void);
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const Identity& o) const {
            return target == o.target && type == o.type && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };
    struct Entry {
        Identity id;
        Callback callback;
        bool removed = false;
    };

    template <class T, class M>
    static Identity MakeIdentity(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(Identity::method));
        Identity id;
        id.target = target;
        id.type = typeid(M);
        std::memcpy(id.method, &method, sizeof(M));
        return id;
    }
    template <class F>
    static Identity MakeIdentity(F* fn) {
        Identity id;
        id.type = typeid(F*);
        std::memcpy(id.method, &fn, sizeof fn);
        return id;
    }
    void Push(Identity id, Callback cb) {
        auto e = std::make_shared<Entry>();
        e->id = std::move(id);
        e->callback = std::move(cb);
        m_Entries.push_back(std::move(e));
    }
    void Erase(const Identity& id) {
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_Entries.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> m_Entries;
};

}  // namespace oto
