/*
 * Turns analytics calls into static Java calls on the SDK's configure and agent classes. Most go
 * through CallStatic, which fetches the current bridge on every call and logs a failure instead of
 * returning it, so callers never learn whether an event was recorded. The event with parameters
 * first builds a Java map over the same bridge. The only state kept here is the flag that limits
 * the missing-bridge warning to one.
 */
#include "src/analytics/UmengSdk.h"

#include "engine/core/Debug.h"
#include "engine/device/JavaBridge.h"
#include "src/platform/NuvAndroidActivity.h"

namespace NuvAnalysis {
namespace {

bool g_WarnedNoBridge = false;

// Looked up anew each time, so a bridge that appears later is used from the next call on.
oto::JavaBridge* Bridge() {
    oto::JavaBridge* bridge = oto::JavaBridge::Current();
    if (bridge == nullptr && !g_WarnedNoBridge) {
        g_WarnedNoBridge = true;
        oto::Debug::LogWarning("UmengSdk: 没有 Java 桥，统计事件不会被记录");
    }
    return bridge;
}

oto::JavaValue Context() {
    // Without a current activity the SDK receives Java null as its context.
    if (oto::JavaObjectPtr activity = NuvFramework::NuvAndroidActivity::Current()) return activity;
    return oto::JavaNull{};
}

void CallStatic(const char* className, const char* method, const oto::JavaArgs& args) {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return;
    oto::JavaResult r = bridge->CallStatic(className, method, args);
    if (!r) oto::Debug::LogWarning(std::string("UmengSdk -> ") + method + ": " + r.error);
}

}  // namespace

void UmengSdk::Start(const std::string& appKey, const std::string& channelId) {
    // No push service: the push secret stays empty.
    CallStatic(kConfigureClass, "init",
               {Context(), appKey, channelId, std::int32_t{kDeviceTypePhone}, std::string()});
}

void UmengSdk::SetLogEnabled(bool enabled) {
    CallStatic(kConfigureClass, "setLogEnabled", {enabled});
}

void UmengSdk::Event(const std::string& name) {
    CallStatic(kAgentClass, "onEvent", {Context(), name});
}

// All or nothing: if the map or one of its entries cannot be made, the event is dropped rather
// than sent with part of its parameters.
void UmengSdk::Event(const std::string& name, const std::map<std::string, std::string>& params) {
    oto::JavaBridge* bridge = Bridge();
    if (bridge == nullptr) return;
    oto::JavaResult map = bridge->NewObject("java.util.HashMap", {});
    if (!map || !map.object()) {
        oto::Debug::LogWarning("UmengSdk -> onEventObject: " +
                               (map.ok() ? std::string("no map") : map.error));
        return;
    }
    for (const auto& [key, value] : params) {
        if (oto::JavaResult put = bridge->Call(map.object(), "put", {key, value}); !put) {
            oto::Debug::LogWarning("UmengSdk -> onEventObject: " + put.error);
            return;
        }
    }
    CallStatic(kAgentClass, "onEventObject", {Context(), name, map.object()});
}

void UmengSdk::Event(const std::string& name, const std::string& value) {
    CallStatic(kAgentClass, "onEvent", {Context(), name, value});
}

void UmengSdk::PageBegin(const std::string& page) {
    CallStatic(kAgentClass, "onPageStart", {page});
}

void UmengSdk::PageEnd(const std::string& page) {
    CallStatic(kAgentClass, "onPageEnd", {page});
}

// Allows the missing-bridge warning to appear once more.
void UmengSdk::Reset() {
    g_WarnedNoBridge = false;
}

}  // namespace NuvAnalysis
