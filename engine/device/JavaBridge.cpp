/*
 * Keeps the process-wide current bridge behind a mutex, reads typed values out of call results,
 * and moves Java listener calls onto the main loop. JavaValueText also depends on the current
 * bridge, which it asks for the text of objects.
 */
#include "engine/device/JavaBridge.h"

#include <mutex>

#include "engine/core/MainLoop.h"

namespace oto {
namespace {

std::mutex g_BridgeMutex;
std::shared_ptr<JavaBridge> g_Bridge;

}  // namespace

JavaObjectPtr JavaResult::object() const {
    if (const auto* o = std::get_if<JavaObjectPtr>(&value)) return *o;
    return nullptr;
}

std::string JavaResult::text() const {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

std::int64_t JavaResult::integer(std::int64_t fallback) const {
    // An int is widened to 64 bits. Other types, including bool and floating point, give the
    // fallback, as does a failed call, whose value is null.
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    return fallback;
}

bool JavaResult::boolean(bool fallback) const {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    return fallback;
}

JavaBridge* JavaBridge::Current() {
    std::lock_guard lock(g_BridgeMutex);
    // The lock covers only reading the pointer. A caller that may overlap with SetCurrent should
    // hold CurrentShared's result instead, which keeps the bridge alive.
    return g_Bridge.get();
}

std::shared_ptr<JavaBridge> JavaBridge::CurrentShared() {
    std::lock_guard lock(g_BridgeMutex);
    return g_Bridge;
}

void JavaBridge::SetCurrent(std::shared_ptr<JavaBridge> bridge) {
    // Declared outside the locked block because a destructor that asked for Current() while the
    // mutex was held would deadlock.
    std::shared_ptr<JavaBridge> old;
    {
        std::lock_guard lock(g_BridgeMutex);
        old = std::move(g_Bridge);
        g_Bridge = std::move(bridge);
    }
    // The old bridge (and its threads) goes outside the lock.
    old.reset();
}

JavaResult MainLoopProxy(JavaBridge& bridge, std::string_view interfaceName,
                         std::function<void(const std::string& method, const JavaArgs& args)> handler) {
    // Posted calls share one handler, so state it keeps carries over between calls, and it lives
    // until the last queued call has run.
    auto shared = std::make_shared<decltype(handler)>(std::move(handler));
    return bridge.NewProxy(interfaceName, [shared](const std::string& method, const JavaArgs& args) -> JavaValue {
        // Method and arguments are captured by copy, because the references may be gone by the
        // time the main loop runs this.
        MainLoop::Post([shared, method, args] { (*shared)(method, args); });
        return JavaNull{};
    });
}

std::string JavaValueText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(const JavaNull&) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t l) const { return std::to_string(l); }
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const std::vector<std::string>& list) const {
            std::string out = "[";
            // The separator goes before each item but the first: "a" and "b" give "[a, b]", and an
            // empty list gives "[]".
            for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + list[i];
            return out + "]";
        }
        std::string operator()(const JavaObjectPtr& o) const {
            if (!o) return "null";
            JavaBridge* bridge = JavaBridge::Current();
            return bridge != nullptr ? bridge->ToString(o) : o->className();
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace oto
