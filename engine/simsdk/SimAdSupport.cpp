/*
 * Carries calls between the game's main loop and the simulated runtime, and supplies the ad SDKs'
 * load settings and their error and list objects. Listener calls are queued on the runtime's
 * clock, while screen work runs at once or is posted to the main loop. Both take a weak runtime
 * reference, so pending ads don't keep the runtime alive.
 */
#include "engine/simsdk/SimAdSupport.h"

#include <algorithm>

#include "engine/core/MainLoop.h"
#include "engine/simsdk/SimSdkSettings.h"

namespace oto::simsdk {

void CallListenerLater(const RuntimeRef& runtime, JavaObjectPtr listener, std::string method, JavaArgs args,
                       double delay) {
    auto rt = runtime.lock();
    if (!rt || !listener) return;
    // Capturing the shared pointer instead would make the runtime's own queue keep the runtime
    // alive.
    SimJavaRuntime* raw = rt.get();  // the scheduled work lives inside the runtime
    rt->After(delay, [raw, listener = std::move(listener), method = std::move(method),
                      args = std::move(args)] { raw->Call(listener, method, args); });
}

void OnMainLoop(const RuntimeRef& runtime, std::function<void()> work) {
    auto rt = runtime.lock();
    // With the runtime gone, only the main thread test decides.
    const bool offMain = (rt && (rt->OnJavaThread() || rt->OnUiThread())) || !MainLoop::IsMainThread();
    if (offMain) {
        MainLoop::Post(std::move(work));
    } else {
        work();
    }
}

double LoadLatency() {
    // A negative latency setting counts as no delay.
    return std::max(0.0, SimSdkSettings::Current().adLatency);
}

bool LoadFills(SimJavaRuntime& runtime) {
    // The comparison is strict: at a fill of 0.25 a draw of 0.2 fills and a draw of 0.25 doesn't.
    return runtime.Chance() < SimSdkSettings::Current().adFill;
}

SimAdError::SimAdError(std::string className, std::int32_t code, std::string message)
    : SimJavaObject(std::move(className)), m_Code(code), m_Message(std::move(message)) {
    const auto getCode = [this](const JavaArgs&) -> JavaResult { return {m_Code, {}}; };
    const auto getMessage = [this](const JavaArgs&) -> JavaResult { return {m_Message, {}}; };
    DefineMethod("getCode", getCode);
    DefineMethod("getErrorCode", getCode);
    DefineMethod("getMsg", getMessage);
    DefineMethod("getErrorMessage", getMessage);
}

std::string SimAdError::ToString() const {
    std::string name = className();
    // Without a dot, npos + 1 wraps to 0 and the whole name is kept.
    name = name.substr(name.find_last_of('.') + 1);
    return name + "{errorCode=" + std::to_string(m_Code) + ", errorMessage=" + m_Message + "}";
}

SimAdList::SimAdList(JavaArgs initial) : SimJavaList(std::move(initial)) {}

std::string SimAdList::ToString() const {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        const auto* object = std::get_if<JavaObjectPtr>(&items[i]);
        // A null object or one of another type leaves sim null and is printed by JavaValueText.
        const auto sim = object != nullptr ? std::dynamic_pointer_cast<SimJavaObject>(*object) : nullptr;
        out += sim ? sim->ToString() : JavaValueText(items[i]);
    }
    return out + "]";
}

}  // namespace oto::simsdk
