#pragma once
// An analytics provider: a component that forwards events to one analytics service. Every
// pLog asks the provider to also write the event to the log.
#include <map>
#include <string>

namespace NuvAnalysis {

using EventParams = std::map<std::string, std::string>;

class NuvAnalysisBase {
public:
    virtual ~NuvAnalysisBase() = default;
    virtual void InitAnalysis() = 0;
    virtual void SendEvent(const std::string& pKey, bool pLog) = 0;
    virtual void SendEventByValue(const std::string& pKey, const std::string& pValue, bool pLog) = 0;
    virtual void SendEventByDic(const std::string& pKey, const EventParams& pDic, bool pLog) = 0;
    virtual void EndAnalysis() = 0;
    virtual void PageBegin(const std::string& pKey, bool pLog) = 0;
    virtual void PageEnd(const std::string& pKey, bool pLog) = 0;
};

}  // namespace NuvAnalysis
