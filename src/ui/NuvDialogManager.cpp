/*
 * Builds popups from templates and tracks the open ones through handles. CreateNewDialog adds a
 * popup to existPopupList and subscribes to its popupCloseEvent; OnPopupClosed takes it off again
 * when the popup is destroyed. A popup playing its hide animation therefore still counts as open
 * and holds back OpenQueuedPopup. The queries hasPopup and TopPopup first drop handles that died
 * without notice.
 */
#include "src/ui/NuvDialogManager.h"

#include <algorithm>

#include "engine/assets/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace NuvFramework {

void NuvDialogManager::Fields(oto::FieldReader& r) {
    r("uiParent", uiParent)("UiCamera", UiCamera)("ScreenCamera", ScreenCamera)("ScreenParent", ScreenParent);
}

void NuvDialogManager::Awake() {
    // A second manager removes itself and leaves the first in place; OnDestroy compares s_Instance
    // for the same reason.
    if (s_Instance && s_Instance.get() != this) {
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
    if (!UiCamera && uiParent) {
        // Walks up from uiParent and stops at the nearest object that yields a camera, either its
        // own or the world camera of its canvas.
        for (oto::Transform* t = uiParent->transform(); t != nullptr && !UiCamera; t = t->parent()) {
            if (auto* cam = t->gameObject()->GetComponent<oto::Camera>()) {
                UiCamera = cam;
            } else if (auto* canvas = t->gameObject()->GetComponent<oto::Canvas>()) {
                if (auto* c = dynamic_cast<oto::Camera*>(canvas->worldCamera.get())) UiCamera = c;
            }
        }
    }
}

void NuvDialogManager::OnDestroy() {
    for (const auto& h : existPopupList) {
        // A popup can outlive the manager, and its close event must not call into a manager that
        // is gone.
        if (NuvPopupBase* p = h.get()) p->popupCloseEvent.Remove(this, &NuvDialogManager::OnPopupClosed);
    }
    existPopupList.clear();
    if (s_Instance.get() == this) s_Instance = nullptr;
}

oto::GameObject* NuvDialogManager::CreateNewDialog(const std::string& pPath, bool pNoParent,
                                                   bool pAddToList) {
    // Failures return a placeholder object rather than null, so callers have to look for the
    // component they need. These returns come before the list step.
    if (pPath.empty()) return oto::World::Current().CreateGameObject("path is null");
    auto prefab = oto::Prefab::Load(pPath);
    if (!prefab) return oto::World::Current().CreateGameObject("prefab is null");
    // With uiParent unset the copy goes to the scene root, whatever pNoParent says, and keeps the
    // template's own placement.
    oto::Transform* parent = pNoParent || !uiParent ? nullptr : uiParent->transform();
    oto::GameObject* go = oto::Instantiate(prefab, parent);
    if (go == nullptr) return oto::World::Current().CreateGameObject("prefab is null");
    if (parent != nullptr) {
        oto::Transform* t = go->transform();
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        t->SetLocalEulerAngles({0, 0, 0});
        if (auto* rect = go->GetComponent<oto::RectTransform>()) {
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    }
    if (pAddToList) {
        if (auto* popup = go->GetComponentInChildren<NuvPopupBase>(true)) {
            existPopupList.emplace_back(popup);
            popup->popupCloseEvent.Add(this, &NuvDialogManager::OnPopupClosed);
        }
    }
    return go;
}

void NuvDialogManager::OnPopupClosed(NuvPopupBase* pPopup) {
    pPopup->popupCloseEvent.Remove(this, &NuvDialogManager::OnPopupClosed);
    std::erase_if(existPopupList,
                  [pPopup](const oto::Handle<NuvPopupBase>& h) { return !h || h.get() == pPopup; });
}

void NuvDialogManager::Prune() {
    // A popup destroyed before it ever woke (an inactive copy) sends no notice.
    std::erase_if(existPopupList, [](const oto::Handle<NuvPopupBase>& h) { return !h; });
}

bool NuvDialogManager::hasPopup() {
    Prune();
    return !existPopupList.empty();
}

NuvPopupBase* NuvDialogManager::TopPopup() {
    Prune();
    return existPopupList.empty() ? nullptr : existPopupList.back().get();
}

bool NuvDialogManager::IsOpen(const NuvPopupBase* pPopup) const {
    // Dead handles give null here, as this const method does not prune; the null test keeps a null
    // pPopup from matching one.
    return std::any_of(
        existPopupList.begin(), existPopupList.end(),
        [pPopup](const oto::Handle<NuvPopupBase>& h) { return h.get() == pPopup && pPopup != nullptr; });
}

NuvPopupBase* NuvDialogManager::OpenQueuedPopup(std::vector<NuvPopQue>& pQueue) {
    if (pQueue.empty() || hasPopup()) return nullptr;
    // Sorts the caller's queue in place. A with order 1, B with 5 and C with 5 become B, C, A; a
    // plain sort could swap B and C.
    std::stable_sort(pQueue.begin(), pQueue.end(),
                     [](const NuvPopQue& a, const NuvPopQue& b) { return a.Order > b.Order; });
    while (!pQueue.empty()) {
        NuvPopQue entry = pQueue.front();
        // Taken off before the popup is made, so an entry that fails is not tried again.
        pQueue.erase(pQueue.begin());
        oto::GameObject* go = CreateNewDialog(entry.Prefab, false, true);
        NuvPopupBase* popup = go != nullptr ? go->GetComponentInChildren<NuvPopupBase>(true) : nullptr;
        if (popup != nullptr) {
            // Assigned after the copy has been created, so code that runs during creation cannot
            // rely on PopQue yet.
            popup->PopQue = std::move(entry);
            return popup;
        }
        // Nothing to show: the stand-in object would only lie about in the scene.
        if (go != nullptr) oto::Destroy(go);
    }
    return nullptr;
}

}  // namespace NuvFramework
