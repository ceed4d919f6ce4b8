/*
 * Keeps one process-wide state behind a mutex and turns event and page calls into JSON lines
 * appended to a file. The public recording calls only build the object that tells them apart;
 * Record adds the shared fields and does the writing. Start has to come first, because it sets
 * both the path and the flag that Record checks.
 */
#include "src/analytics/UmengSdk.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"

namespace NuvAnalysis {
namespace {

struct SdkState {
    std::mutex mutex;
    bool started = false;
    bool log = false;
    std::string appKey;
    std::string channelId;
    std::string path;
};

SdkState& State() {
    static SdkState s;
    return s;
}

// Takes the object by value so that time and channel can be added to it. Keys come out sorted:
// Event("win", "3") on channel "c1" gives {"channel":"c1","event":"win","time":12.5,"value":"3"}
// when the clock reads 12.5.
void Record(nlohmann::json line) {
    auto& s = State();
    // Held until the line is written, so records from two threads cannot mix within a line.
    std::lock_guard lock(s.mutex);
    if (!s.started) return;
    line["time"] = oto::Time::realtimeSinceStartup();
    line["channel"] = s.channelId;
    std::ofstream out(s.path, std::ios::app);
    if (!out) {
        oto::Debug::LogWarning("Analytics: cannot append to " + s.path);
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

void UmengSdk::Start(const std::string& appKey, const std::string& channelId) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.started = true;
    s.appKey = appKey;
    s.channelId = channelId;
    s.path = oto::Application::persistentDataPath() + "/analytics.jsonl";
}

void UmengSdk::SetLogEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().log = enabled;
}

void UmengSdk::Event(const std::string& name) { Record({{"event", name}}); }

void UmengSdk::Event(const std::string& name, const std::map<std::string, std::string>& params) {
    Record({{"event", name}, {"params", params}});
}

void UmengSdk::Event(const std::string& name, const std::string& value) {
    Record({{"event", name}, {"value", value}});
}

void UmengSdk::PageBegin(const std::string& page) { Record({{"pageBegin", page}}); }

void UmengSdk::PageEnd(const std::string& page) { Record({{"pageEnd", page}}); }

bool UmengSdk::started() {
    std::lock_guard lock(State().mutex);
    return State().started;
}

std::string UmengSdk::recordPath() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

// Clears the state in memory but leaves the file on disk; records are dropped again until the next
// Start.
void UmengSdk::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.started = false;
    s.log = false;
    s.appKey.clear();
    s.channelId.clear();
    s.path.clear();
}

}  // namespace NuvAnalysis
