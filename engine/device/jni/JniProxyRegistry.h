#pragma once
// The C++ handlers behind the bridge's Java proxies, by id. Java holds only the id, so a proxy
// that outlives its handler (its bridge went first) finds nothing instead of freed memory; a
// handler that is running while it is removed stays alive until its call returns.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "engine/device/JavaBridge.h"

namespace oto {

class JniProxyRegistry {
  public:
    static JniProxyRegistry& Instance();

    // `owner` is the bridge the proxy belongs to. Ids are never reused.
    std::int64_t Add(const void* owner, JavaProxyHandler handler);
    [[nodiscard]] std::shared_ptr<JavaProxyHandler> Find(std::int64_t id) const;
    void Remove(std::int64_t id);
    void RemoveOwner(const void* owner);
    [[nodiscard]] std::size_t Count() const;

  private:
    struct Entry {
        const void* owner;
        std::shared_ptr<JavaProxyHandler> handler;
    };

    mutable std::mutex m_Mutex;
    std::map<std::int64_t, Entry> m_Entries;
    std::int64_t m_NextId = 1;
};

}  // namespace oto
