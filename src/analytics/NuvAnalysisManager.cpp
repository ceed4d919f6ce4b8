#include "src/analytics/NuvAnalysisManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/frame/GlobalSettingData.h"

namespace NuvAnalysis {
namespace {
bool LogFlag() { return NuvFramework::GlobalSettingData::Instance().EnableAnalysisLog; }
}  // namespace

void NuvAnalysisManager::Awake() {
    if (s_Instance && s_Instance != this) {
        // Only the first manager of the run stays.
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
}

void NuvAnalysisManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void NuvAnalysisManager::InitAnalysis() {
    // The root may initialise the manager before its own Awake has run.
    if (!s_Instance) s_Instance = this;
    if (s_Instance != this) return;
    for (const auto& name : LoadPrefabs) {
        if (auto prefab = oto::Prefab::Load(name)) oto::Instantiate(prefab, transform());
    }
    AnalysisBases = gameObject()->GetComponentsInChildren<NuvAnalysisBase>(true);
    if (AnalysisBases.empty()) {
        oto::Debug::LogError("NuvAnalysisManager -> InitAnalysis: 未发现事件组件，注意检查预设");
        return;
    }
    for (NuvAnalysisBase* provider : AnalysisBases) provider->InitAnalysis();
}

void NuvAnalysisManager::SendEvent(const std::string& pKey) {
    for (NuvAnalysisBase* p : AnalysisBases) p->SendEvent(pKey, LogFlag());
}

void NuvAnalysisManager::SendEventByValue(const std::string& pKey, const std::string& pValue) {
    for (NuvAnalysisBase* p : AnalysisBases) p->SendEventByValue(pKey, pValue, LogFlag());
}

void NuvAnalysisManager::SendEventByDic(const std::string& pKey, const EventParams& pDic) {
    for (NuvAnalysisBase* p : AnalysisBases) p->SendEventByDic(pKey, pDic, LogFlag());
}

void NuvAnalysisManager::SendPageBegin(const std::string& pKey) {
    for (NuvAnalysisBase* p : AnalysisBases) p->PageBegin(pKey, LogFlag());
}

void NuvAnalysisManager::SendPageEnd(const std::string& pKey) {
    for (NuvAnalysisBase* p : AnalysisBases) p->PageEnd(pKey, LogFlag());
}

void NuvAnalysisManager::EndAnalysis() {
    for (NuvAnalysisBase* p : AnalysisBases) p->EndAnalysis();
}

}  // namespace NuvAnalysis
