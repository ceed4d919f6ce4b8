#pragma once
// The analytics SDK as the engine-side wrapper offers it: start with an app key and a channel
// id, switch its own logging, record events and page views. On desktop the SDK is simulated:
// once started, every record is appended as one JSON line to "analytics.jsonl" in the data
// folder; before it is started, records are dropped, as the real SDK drops them.
#include <map>
#include <string>

namespace NuvAnalysis {

class UmengSdk {
public:
    static void Start(const std::string& appKey, const std::string& channelId);
    static void SetLogEnabled(bool enabled);
    static void Event(const std::string& name);
    static void Event(const std::string& name, const std::map<std::string, std::string>& params);
    static void Event(const std::string& name, const std::string& value);
    static void PageBegin(const std::string& page);
    static void PageEnd(const std::string& page);

    [[nodiscard]] static bool started();
    // The file the simulated SDK writes; empty before Start.
    [[nodiscard]] static std::string recordPath();
    static void Reset();
};

}  // namespace NuvAnalysis
