/*
 * Looks up the game's activity over the Java bridge and remembers the outcome, failure included,
 * until the bridge changes or ResetStatics clears it. Finish relies on that lookup and falls back
 * to quitting the application.
 */
#include "src/platform/NuvAndroidActivity.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"

namespace NuvFramework {
namespace {

struct Cached {
    // Weak, so the cache never keeps a bridge alive; an expired one locks to null and cannot match
    // the current bridge.
    std::weak_ptr<oto::JavaBridge> bridge;
    oto::JavaObjectPtr activity;
    bool tried = false;
};

Cached& Cache() {
    static Cached cache;
    return cache;
}

}  // namespace

oto::JavaObjectPtr NuvAndroidActivity::Current() {
    std::shared_ptr<oto::JavaBridge> bridge = oto::JavaBridge::CurrentShared();
    Cached& cache = Cache();
    if (!bridge) return nullptr;
    if (cache.tried && cache.bridge.lock() == bridge) return cache.activity;
    // Marked as tried before the read, so a failure stays cached as null and is neither retried
    // nor logged again for this bridge.
    cache = Cached{bridge, nullptr, true};
    oto::JavaResult r = bridge->GetStatic(oto::kJavaPlayerClass, "currentActivity");
    if (!r || !r.object()) {
        oto::Debug::LogError("NuvAndroidActivity -> currentActivity 读取失败: " +
                             (r.ok() ? std::string("null") : r.error));
        return nullptr;
    }
    cache.activity = r.object();
    return cache.activity;
}

void NuvAndroidActivity::Finish() {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    oto::JavaObjectPtr activity = Current();
    if (bridge != nullptr && activity) {
        oto::JavaResult r = bridge->Call(activity, "finish", {});
        if (r) return;
        oto::Debug::LogError("NuvAndroidActivity -> finish 失败: " + r.error);
    }
    oto::Debug::LogWarning("NuvAndroidActivity -> 没有可关闭的 Activity，程序直接退出");
    oto::Application::Quit();
}

void NuvAndroidActivity::ResetStatics() {
    Cache() = Cached{};
}

}  // namespace NuvFramework
