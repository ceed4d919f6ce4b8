#pragma once
// The one place through which the game records analytics events: every call fans out to the
// providers found under the manager when it was initialised. It also keeps the current ad
// "places" that ad events carry.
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

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline oto::Handle<NuvAnalysisManager> s_Instance;
};

}  // namespace NuvAnalysis
