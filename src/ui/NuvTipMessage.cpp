/*
 * Shows one short message at a time through a shared handle. Show creates the object from its
 * template if none is alive and then plays the text; Update watches for the end, clears the handle
 * and destroys the object.
 */
#include "src/ui/NuvTipMessage.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void NuvTipMessage::Fields(oto::FieldReader& r) {
    r("TipText", TipText)("TipAnimator", TipAnimator);
}

void NuvTipMessage::Show(const std::string& pTxt) {
    // An object marked for destruction may still be reachable through the handle, but a text put
    // on it would vanish with it, so a new one is made.
    if (!m_Instance || m_Instance->gameObject()->IsMarkedForDestroy()) {
        m_Instance = nullptr;
        auto prefab = oto::Prefab::Load(kResourcePath);
        oto::GameObject* go = prefab ? oto::Instantiate(prefab) : nullptr;
        NuvTipMessage* tip = go != nullptr ? go->GetComponentInChildren<NuvTipMessage>(true) : nullptr;
        if (tip == nullptr) {
            oto::Debug::LogError(std::string("NuvTipMessage: no message template ") + kResourcePath);
            if (go != nullptr) oto::Destroy(go);
            return;
        }
        m_Instance = tip;
    }
    m_Instance->Play(pTxt);
}

void NuvTipMessage::Play(const std::string& pTxt) {
    if (oto::Text* text = TipText.get()) text->SetText(pTxt);
    // Starting at time 0 on layer 0 rewinds an animation that is already running.
    if (oto::Animator* animator = TipAnimator.get()) animator->Play("play", 0, 0);
    m_ShownAt = oto::Time::time();
}

void NuvTipMessage::Update() {
    bool ended = false;
    if (oto::Animator* animator = TipAnimator.get()) {
        ended = animator->GetCurrentAnimatorStateInfo(0).IsName("end");
    } else {
        ended = oto::Time::time() - m_ShownAt >= kPlainSeconds;
    }
    if (!ended) return;
    if (m_Instance.get() == this) m_Instance = nullptr;
    oto::Destroy(gameObject());
}

void NuvTipMessage::OnDestroy() {
    // Compared with this first, so an old message going away does not clear the handle of a newer
    // one.
    if (m_Instance.get() == this) m_Instance = nullptr;
}
