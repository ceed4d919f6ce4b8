/*
 * Forwards analytics events and page views to UmengSdk and, when the caller asks, writes a
 * matching log line. Initialisation looks up the provider's settings and starts the SDK; the later
 * calls do not check whether that happened, because UmengSdk drops records until it is started.
 * Sending and logging are independent: an editor run skips the SDK but can still log.
 */
#include "src/analytics/UmengAnalysisControl.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "src/analytics/UmengSdk.h"
#include "src/frame/GlobalSettingData.h"

namespace NuvAnalysis {
namespace {
// With the replace handler, text that is not valid UTF-8 comes out as U+FFFD; the default handler
// would throw out of a mere log call.
std::string Json(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

void UmengAnalysisControl::InitAnalysis() {
    auto& settings = NuvFramework::GlobalSettingData::Instance();
    const nlohmann::json* umeng = settings.HasDataByKey("Umeng");
    // Without a "Umeng" entry the setup ends silently, while an entry whose appId is absent, not a
    // string or empty is logged below.
    if (umeng == nullptr) return;
    std::string appKey;
    if (umeng->is_object() && umeng->contains("appId") && (*umeng)["appId"].is_string()) {
        appKey = (*umeng)["appId"].get<std::string>();
    }
    if (appKey.empty()) {
        oto::Debug::LogError(std::string("Umeng") + " SDK id 为空，功能未开启");
        return;
    }
    const std::string channelId = settings.CurChanelId();
    oto::Debug::Log(std::string("Umeng") + " SDK id [" + appKey + "] Chanel Id [" + channelId + "] 功能已开启");
    // Checked after the log line, so an editor run still shows which ids were chosen, but AppKey
    // and ChannelId stay as they were.
    if (oto::Application::isEditor()) return;
    AppKey = appKey;
    ChannelId = channelId;
    UmengSdk::Start(AppKey, ChannelId);
    UmengSdk::SetLogEnabled(settings.EnableAnalysisLog);
}

void UmengAnalysisControl::SendEvent(const std::string& pKey, bool pLog) {
    if (!oto::Application::isEditor()) UmengSdk::Event(pKey);
    if (pLog) oto::Debug::LogError("UmengAnalysisControl -> SendEvent: " + Json({{pKey, ""}}));
}

void UmengAnalysisControl::SendEventByValue(const std::string& pKey, const std::string& pValue, bool pLog) {
    if (!oto::Application::isEditor()) UmengSdk::Event(pKey, pValue);
    if (pLog) oto::Debug::LogError("UmengAnalysisControl -> SendEventByValue: " + Json({{pKey, pValue}}));
}

void UmengAnalysisControl::SendEventByDic(const std::string& pKey, const EventParams& pDic, bool pLog) {
    if (!oto::Application::isEditor()) UmengSdk::Event(pKey, pDic);
    // An event "win" with the parameter level = "3" is logged as {"win":{"level":"3"}}.
    if (pLog) oto::Debug::LogError("UmengAnalysisControl -> SendEventByDic: " + Json({{pKey, pDic}}));
}

void UmengAnalysisControl::PageBegin(const std::string& pKey, bool pLog) {
    if (!oto::Application::isEditor()) UmengSdk::PageBegin(pKey);
    if (pLog) oto::Debug::LogError("UmengAnalysisControl -> PageBegin: " + pKey);
}

void UmengAnalysisControl::PageEnd(const std::string& pKey, bool pLog) {
    if (!oto::Application::isEditor()) UmengSdk::PageEnd(pKey);
    if (pLog) oto::Debug::LogError("UmengAnalysisControl -> PageEnd: " + pKey);
}

}  // namespace NuvAnalysis
