#include "engine/device/jni/JniProxyRegistry.h"

#include <vector>

namespace oto {

JniProxyRegistry& JniProxyRegistry::Instance() {
    // Never destroyed: Java threads may call proxies until the process is gone.
    static auto* registry = new JniProxyRegistry;
    return *registry;
}

std::int64_t JniProxyRegistry::Add(const void* owner, JavaProxyHandler handler) {
    std::lock_guard lock(m_Mutex);
    const std::int64_t id = m_NextId++;
    m_Entries.emplace(id, Entry{owner, std::make_shared<JavaProxyHandler>(std::move(handler))});
    return id;
}

std::shared_ptr<JavaProxyHandler> JniProxyRegistry::Find(std::int64_t id) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Entries.find(id);
    return it != m_Entries.end() ? it->second.handler : nullptr;
}

void JniProxyRegistry::Remove(std::int64_t id) {
    std::shared_ptr<JavaProxyHandler> gone;  // destroyed outside the lock: its captures may call back
    std::lock_guard lock(m_Mutex);
    if (auto it = m_Entries.find(id); it != m_Entries.end()) {
        gone = std::move(it->second.handler);
        m_Entries.erase(it);
    }
}

void JniProxyRegistry::RemoveOwner(const void* owner) {
    std::vector<std::shared_ptr<JavaProxyHandler>> gone;
    std::lock_guard lock(m_Mutex);
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.owner == owner) {
            gone.push_back(std::move(it->second.handler));
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t JniProxyRegistry::Count() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries.size();
}

}  // namespace oto
