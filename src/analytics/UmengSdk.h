#pragma once
// The analytics SDK as the engine-side wrapper offers it, over the engine's Java bridge: start
// with an app key and a channel id (com.umeng.commonsdk.UMConfigure), switch its own logging,
// record events and page views (com.umeng.analytics.MobclickAgent). Parameter maps go over as
// java.util.HashMap. On desktop the bridge is the simulated runtime, whose analytics SDK writes
// its record to analytics.jsonl in the data folder.
//
// A call the bridge cannot make is logged and dropped; without a bridge one line says so.
#include <map>
#include <string>

namespace NuvAnalysis {

class UmengSdk {
  public:
    static constexpr const char* kConfigureClass = "com.umeng.commonsdk.UMConfigure";
    static constexpr const char* kAgentClass = "com.umeng.analytics.MobclickAgent";
    // UMConfigure.DEVICE_TYPE_PHONE
    static constexpr int kDeviceTypePhone = 1;

    static void Start(const std::string& appKey, const std::string& channelId);
    static void SetLogEnabled(bool enabled);
    static void Event(const std::string& name);
    static void Event(const std::string& name, const std::map<std::string, std::string>& params);
    static void Event(const std::string& name, const std::string& value);
    static void PageBegin(const std::string& page);
    static void PageEnd(const std::string& page);

    static void Reset();
};

}  // namespace NuvAnalysis
