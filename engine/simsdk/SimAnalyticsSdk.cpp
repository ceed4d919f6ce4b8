// The analytics SDK on the simulated runtime: com.umeng.commonsdk.UMConfigure starts it and
// com.umeng.analytics.MobclickAgent records. Once started, each record is one JSON line appended
// to analytics.jsonl in the data folder:
//   {"event": name, "time": t}                    an event by name
//   {"event": name, "value": v, "time": t}        an event with one value (the label)
//   {"event": name, "params": {...}, "time": t}   an event with a parameter map
//   {"pageBegin": name, "time": t} / {"pageEnd": name, "time": t}
// t is the game time in seconds, to the millisecond. Records before the start are dropped, as the real SDK
// drops them.
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/simsdk/SimSdks.h"

namespace oto::simsdk {
namespace {

constexpr const char* kConfigureClass = "com.umeng.commonsdk.UMConfigure";
constexpr const char* kAgentClass = "com.umeng.analytics.MobclickAgent";

struct AnalyticsState {
    std::mutex mutex;
    bool started = false;
    bool log = false;
    std::string path;
};

JavaResult Done() {
    return {JavaNull{}, {}};
}

void Append(AnalyticsState& s, nlohmann::json line) {
    std::lock_guard lock(s.mutex);
    if (!s.started) return;
    // Game seconds to the millisecond, as the record is read by people too.
    line["time"] = std::round(Time::timeAsDouble() * 1000.0) / 1000.0;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(s.path, std::ios::app | std::ios::binary);
    out << text << '\n';
    if (!out) {
        Debug::LogWarning("UMConfigure: cannot append to " + s.path);
        return;
    }
    if (s.log) Debug::Log("UMLog: " + text);
}

// The event id, the second argument of every MobclickAgent.onEvent form.
bool EventId(const JavaArgs& args, std::string& id) {
    if (args.size() < 2 || !std::holds_alternative<std::string>(args[1])) return false;
    id = std::get<std::string>(args[1]);
    return !id.empty();
}

}  // namespace

void RegisterAnalyticsSdk(SimJavaRuntime& runtime) {
    auto state = std::make_shared<AnalyticsState>();

    // init(Context, String appKey, String channel, int deviceType, String pushSecret)
    runtime.RegisterStaticMethod(kConfigureClass, "init", [state](const JavaArgs& args) -> JavaResult {
        if (args.size() != 5) return sim::IllegalArgument("UMConfigure.init takes five arguments");
        const std::string appKey = sim::Text(args, 1);
        if (appKey.empty()) {
            Debug::LogWarning("UMConfigure: init without an app key; nothing is recorded");
            return Done();
        }
        std::lock_guard lock(state->mutex);
        state->started = true;
        state->path = Application::persistentDataPath() + "/analytics.jsonl";
        return Done();
    });
    runtime.RegisterStaticMethod(kConfigureClass, "setLogEnabled",
                                 [state](const JavaArgs& args) -> JavaResult {
                                     std::lock_guard lock(state->mutex);
                                     state->log = sim::Bool(args, 0);
                                     return Done();
                                 });

    // onEvent(Context, String id) and onEvent(Context, String id, String label)
    runtime.RegisterStaticMethod(kAgentClass, "onEvent", [state](const JavaArgs& args) -> JavaResult {
        std::string id;
        if (!EventId(args, id) || args.size() > 3)
            return sim::IllegalArgument("onEvent(Context, String[, String])");
        if (args.size() == 3) {
            Append(*state, {{"event", id}, {"value", sim::Text(args, 2)}});
        } else {
            Append(*state, {{"event", id}});
        }
        return Done();
    });
    // onEventObject(Context, String id, Map<String, Object>)
    runtime.RegisterStaticMethod(kAgentClass, "onEventObject", [state](const JavaArgs& args) -> JavaResult {
        std::string id;
        auto map = std::dynamic_pointer_cast<SimJavaMap>(sim::Object(args, 2));
        if (!EventId(args, id) || map == nullptr)
            return sim::IllegalArgument("onEventObject(Context, String, Map)");
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [key, value] : map->entries) params[key] = JavaValueText(value);
        Append(*state, {{"event", id}, {"params", params}});
        return Done();
    });
    runtime.RegisterStaticMethod(kAgentClass, "onPageStart", [state](const JavaArgs& args) -> JavaResult {
        Append(*state, {{"pageBegin", sim::Text(args, 0)}});
        return Done();
    });
    runtime.RegisterStaticMethod(kAgentClass, "onPageEnd", [state](const JavaArgs& args) -> JavaResult {
        Append(*state, {{"pageEnd", sim::Text(args, 0)}});
        return Done();
    });
}

}  // namespace oto::simsdk
