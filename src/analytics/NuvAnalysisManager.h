#pragma once
// The one place through which the game records analytics events: every call fans out to the
// providers found under the manager when it was initialised. Calls made before that (a scene's
// first frame can come before the root has initialised its services) are kept and delivered,
// in order, as soon as the providers are found. It also keeps the current ad "places" that ad
// events carry.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Object.h"
#include "src/analytics/NuvAnalysisBase.h"
#include "src/frame/NuvBasicService.h"

namespace NuvAnalysis {

class NuvAnalysisManager : public NuvFramework::NuvBasicService {
public:
    static NuvAnalysisManager* Instance() { return s_Instance.get(); }

    std::vector<std::string> LoadPrefabs{"DefaultAnalysisPrefab", "CustomAnalysisPrefab"};
    std::vector<NuvAnalysisBase*> AnalysisBases;
    std::string CurBannerAdPlace = "None";
    std::string CurPageAdPlace = "None";
    std::string CurFullScreenAdPlace = "None";
    std::string CurRvAdPlace = "None";
    std::string CurFeedAdsPlace = "None";
    std::string CurPagePlace = "GameStartPage";

    void Fields(oto::FieldReader& f) override { f("LoadPrefabs", LoadPrefabs); }
    void InitService() override { InitAnalysis(); }
    void InitAnalysis();

    void SendEvent(const std::string& pKey);
    void SendEventByValue(const std::string& pKey, const std::string& pValue);
    void SendEventByDic(const std::string& pKey, const EventParams& pDic);
    void SendPageBegin(const std::string& pKey);
    void SendPageEnd(const std::string& pKey);
    void EndAnalysis();

    // Calls kept until the providers are found; at most kMaxPending (the oldest go first).
    static constexpr std::size_t kMaxPending = 256;
    [[nodiscard]] std::size_t PendingCount() const { return m_Pending.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class CallKind { Event, Value, Dic, PageBegin, PageEnd, End };
    struct PendingCall {
        CallKind kind;
        std::string key;
        std::string value;
        EventParams dic;
        bool log;  // the log setting when the call was made
    };
    // True (the call is kept) while the providers have not been looked for yet and none is set.
    bool Defer(PendingCall pCall);
    void Deliver(const PendingCall& pCall);

    bool m_Initialised = false;
    std::vector<PendingCall> m_Pending;
    static inline oto::Handle<NuvAnalysisManager> s_Instance;
};

}  // namespace NuvAnalysis
