#pragma once
// The analytics provider over the Umeng SDK. It starts the SDK with the channel's "Umeng"
// app key and this device's channel id; in a development run the SDK is left alone and only
// the log lines appear.
#include <string>

#include "engine/core/Component.h"
#include "src/analytics/NuvAnalysisBase.h"

namespace NuvAnalysis {

class UmengAnalysisControl : public oto::Component, public NuvAnalysisBase {
public:
    std::string AppKey;
    std::string ChannelId;

    void InitAnalysis() override;
    void SendEvent(const std::string& pKey, bool pLog) override;
    void SendEventByValue(const std::string& pKey, const std::string& pValue, bool pLog) override;
    void SendEventByDic(const std::string& pKey, const EventParams& pDic, bool pLog) override;
    void EndAnalysis() override {}
    void PageBegin(const std::string& pKey, bool pLog) override;
    void PageEnd(const std::string& pKey, bool pLog) override;
};

}  // namespace NuvAnalysis
