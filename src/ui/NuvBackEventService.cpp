/*
 * Holds a back-key press as a flag until the next Update, then offers it to a copy of the listener
 * list from newest to oldest. Life tokens kept beside the raw pointers tell which listeners have
 * been destroyed.
 */
#include "src/ui/NuvBackEventService.h"

#include <algorithm>

#include "engine/core/World.h"

namespace NuvFramework {

void NuvBackEventService::Awake() {
    // The first service stays. A second one destroys itself, and its OnDestroy leaves the shared
    // handle alone.
    if (s_Instance && s_Instance.get() != this) {
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
}

void NuvBackEventService::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void NuvBackEventService::HandleBackKey() {
    // A flag, not a counter: several presses before one Update are answered once.
    if (NuvBackEventService* service = Instance()) service->m_Pressed = true;
}

void NuvBackEventService::Register(IBackEventLister* pListener) {
    if (NuvBackEventService* service = Instance()) service->AddListener(pListener);
}

void NuvBackEventService::Unregister(IBackEventLister* pListener) {
    if (NuvBackEventService* service = Instance()) service->RemoveListener(pListener);
}

void NuvBackEventService::ResetStatics() {
    s_Instance = nullptr;
}

void NuvBackEventService::AddListener(IBackEventLister* pListener) {
    if (pListener == nullptr) return;
    if (auto* object = dynamic_cast<oto::Object*>(pListener)) {
        m_Lives[pListener] = object->LifeToken();
    } else {
        // A listener that is no engine object has no token and is never seen as gone, so it must
        // unregister itself. Erasing stops it inheriting the token of a dead listener at the same
        // address.
        m_Lives.erase(pListener);
    }
    allBackEventListeners.push_back(pListener);
}

void NuvBackEventService::RemoveListener(IBackEventLister* pListener) {
    auto it = std::find(allBackEventListeners.begin(), allBackEventListeners.end(), pListener);
    if (it == allBackEventListeners.end()) return;
    allBackEventListeners.erase(it);
    // The same listener may be registered twice; its token stays until the last entry is removed.
    if (std::find(allBackEventListeners.begin(), allBackEventListeners.end(), pListener) ==
        allBackEventListeners.end()) {
        m_Lives.erase(pListener);
    }
}

bool NuvBackEventService::IsGone(IBackEventLister* pListener) const {
    auto it = m_Lives.find(pListener);
    return it != m_Lives.end() && it->second.expired();
}

void NuvBackEventService::Prune() {
    // Listeners go before tokens: with its token already erased, a dead pointer would pass for an
    // unwatched listener.
    std::erase_if(allBackEventListeners, [this](IBackEventLister* l) { return IsGone(l); });
    std::erase_if(m_Lives, [](const auto& entry) { return entry.second.expired(); });
}

bool NuvBackEventService::ProcessBackKey() {
    Prune();
    // A listener may register or unregister others while it handles the key.
    const std::vector<IBackEventLister*> snapshot = allBackEventListeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (IsGone(*it)) continue;
        if (std::find(allBackEventListeners.begin(), allBackEventListeners.end(), *it) ==
            allBackEventListeners.end()) {
            continue;
        }
        if ((*it)->ProcessBackKeyEvent()) return true;
    }
    return false;
}

void NuvBackEventService::Update() {
    if (!m_Pressed) return;
    // Cleared before the listeners run, so a press raised while they handle this one is kept for
    // the next Update.
    m_Pressed = false;
    ProcessBackKey();
}

}  // namespace NuvFramework
