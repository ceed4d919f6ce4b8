/*
 * Raises and restores canvases by rewriting their sorting order. Awake registers each layer in
 * shared maps by id and group, the static calls look layers up there, and OnDestroy takes them out
 * again. Whichever comes first, Start or a lift, runs Prepare, which records the order to return
 * to.
 */
#include "src/ui/NuvUiLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void NuvUiLayer::Fields(oto::FieldReader& r) {
    r("UnqueId", UnqueId)("GroupId", GroupId)("OffsetLayer", OffsetLayer);
}

void NuvUiLayer::Awake() {
    // A later layer with the same id takes over the entry, while a group collects all its members.
    if (!UnqueId.empty()) UiLayerDic[UnqueId] = this;
    if (!GroupId.empty()) UiLayerGroupDic[GroupId].emplace_back(this);
}

void NuvUiLayer::Start() {
    Prepare();
}

void NuvUiLayer::OnDestroy() {
    if (!UnqueId.empty()) {
        auto it = UiLayerDic.find(UnqueId);
        // The entry is erased only if it is this layer's or dead, so a newer layer that took over
        // the id stays registered.
        if (it != UiLayerDic.end() && (it->second.get() == this || !it->second)) UiLayerDic.erase(it);
    }
    if (!GroupId.empty()) {
        auto it = UiLayerGroupDic.find(GroupId);
        if (it != UiLayerGroupDic.end()) {
            std::erase_if(it->second,
                          [this](const oto::Handle<NuvUiLayer>& h) { return !h || h.get() == this; });
            if (it->second.empty()) UiLayerGroupDic.erase(it);
        }
    }
}

oto::Canvas* NuvUiLayer::Prepare() {
    if (!m_Prepared) {
        m_Prepared = true;
        m_Canvas = GetComponent<oto::Canvas>();
        if (!m_Canvas) m_Canvas = gameObject()->AddComponent<oto::Canvas>();
        m_Canvas->overrideSorting = true;
        // Must be read before the first lift changes it. With an order of 12 and an offset of 2
        // this stores 10; SetLayer(95) then gives 97, and SetDefaultLayer returns to 12.
        OldLayer = m_Canvas->sortingOrder - OffsetLayer;
    }
    return m_Canvas.get();
}

void NuvUiLayer::SetLayer(int pLayer) {
    if (oto::Canvas* canvas = Prepare()) canvas->sortingOrder = pLayer + OffsetLayer;
}

void NuvUiLayer::SetDefaultLayer() {
    if (oto::Canvas* canvas = Prepare()) canvas->sortingOrder = OldLayer + OffsetLayer;
}

void NuvUiLayer::SetAsTopLayerById(const std::string& pId, int pLayer) {
    auto it = UiLayerDic.find(pId);
    if (it != UiLayerDic.end() && it->second) it->second->SetLayer(pLayer);
}

void NuvUiLayer::SetAsLowLayerById(const std::string& pId) {
    auto it = UiLayerDic.find(pId);
    if (it != UiLayerDic.end() && it->second) it->second->SetDefaultLayer();
}

void NuvUiLayer::SetAsTopLayerByGroup(const std::string& pGroup, int pLayer) {
    // Counted even when the group has no layers, so each lift needs its lowering regardless of
    // what was found.
    ++AsTopCount;
    auto it = UiLayerGroupDic.find(pGroup);
    if (it == UiLayerGroupDic.end()) return;
    const auto layers = it->second;
    for (const auto& h : layers) {
        if (h) h->SetLayer(pLayer);
    }
}

void NuvUiLayer::SetAsLowLayerByGroup(const std::string& pGroup) {
    --AsTopCount;
    // After two lifts, the first lowering leaves the count at 1 and changes nothing; the second
    // reaches 0 and restores the named group.
    if (AsTopCount > 0) return;
    auto it = UiLayerGroupDic.find(pGroup);
    if (it == UiLayerGroupDic.end()) return;
    const auto layers = it->second;
    for (const auto& h : layers) {
        if (h) h->SetDefaultLayer();
    }
}

void NuvUiLayer::ResetStatics() {
    UiLayerDic.clear();
    UiLayerGroupDic.clear();
    AsTopCount = 0;
}
