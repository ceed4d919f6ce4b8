/*
 * Packs each analytics call into a PendingCall, which Defer either queues or refuses; a refused
 * call goes straight to Deliver. InitAnalysis loads the prefabs, gathers and initialises the
 * providers, then replays the queue through the same Deliver, so early and late calls take one
 * path.
 */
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
    // The handle may already point to this object, because InitAnalysis can claim it first.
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
    // Turns away duplicates and repeated calls, which would otherwise instantiate the prefabs
    // again.
    if (s_Instance != this || m_Initialised) return;
    m_Initialised = true;
    // The prefabs go under this transform before the search below, so that their providers are
    // found. A name that does not load is skipped.
    for (const auto& name : LoadPrefabs) {
        if (auto prefab = oto::Prefab::Load(name)) oto::Instantiate(prefab, transform());
    }
    AnalysisBases = gameObject()->GetComponentsInChildren<NuvAnalysisBase>(true);
    // Moved to a local, so the kept calls are discarded if no provider turns up.
    std::vector<PendingCall> pending = std::move(m_Pending);
    m_Pending.clear();
    if (AnalysisBases.empty()) {
        oto::Debug::LogError("NuvAnalysisManager -> InitAnalysis: 未发现事件组件，注意检查预设");
        return;
    }
    // All providers are initialised before the first kept call reaches one of them.
    for (NuvAnalysisBase* provider : AnalysisBases) provider->InitAnalysis();
    for (const PendingCall& call : pending) Deliver(call);
}

// Once initialised it refuses every call, so nothing piles up when there are no providers. Filling
// AnalysisBases by hand also ends the queueing.
bool NuvAnalysisManager::Defer(PendingCall pCall) {
    if (m_Initialised || !AnalysisBases.empty()) return false;
    // With 256 calls kept, the next one pushes out the oldest.
    if (m_Pending.size() >= kMaxPending) m_Pending.erase(m_Pending.begin());
    m_Pending.push_back(std::move(pCall));
    return true;
}

void NuvAnalysisManager::Deliver(const PendingCall& c) {
    for (NuvAnalysisBase* p : AnalysisBases) {
        switch (c.kind) {
            case CallKind::Event: p->SendEvent(c.key, c.log); break;
            case CallKind::Value: p->SendEventByValue(c.key, c.value, c.log); break;
            case CallKind::Dic: p->SendEventByDic(c.key, c.dic, c.log); break;
            case CallKind::PageBegin: p->PageBegin(c.key, c.log); break;
            case CallKind::PageEnd: p->PageEnd(c.key, c.log); break;
            case CallKind::End: p->EndAnalysis(); break;
        }
    }
}

void NuvAnalysisManager::SendEvent(const std::string& pKey) {
    PendingCall c{CallKind::Event, pKey, {}, {}, LogFlag()};
    // Defer receives a copy, so c is still whole for Deliver.
    if (!Defer(c)) Deliver(c);
}

void NuvAnalysisManager::SendEventByValue(const std::string& pKey, const std::string& pValue) {
    PendingCall c{CallKind::Value, pKey, pValue, {}, LogFlag()};
    if (!Defer(c)) Deliver(c);
}

void NuvAnalysisManager::SendEventByDic(const std::string& pKey, const EventParams& pDic) {
    PendingCall c{CallKind::Dic, pKey, {}, pDic, LogFlag()};
    if (!Defer(c)) Deliver(c);
}

void NuvAnalysisManager::SendPageBegin(const std::string& pKey) {
    PendingCall c{CallKind::PageBegin, pKey, {}, {}, LogFlag()};
    if (!Defer(c)) Deliver(c);
}

void NuvAnalysisManager::SendPageEnd(const std::string& pKey) {
    PendingCall c{CallKind::PageEnd, pKey, {}, {}, LogFlag()};
    if (!Defer(c)) Deliver(c);
}

// Queued like the other calls, so an early end still comes after the events sent before it.
void NuvAnalysisManager::EndAnalysis() {
    PendingCall c{CallKind::End, {}, {}, {}, LogFlag()};
    if (!Defer(c)) Deliver(c);
}

}  // namespace NuvAnalysis
