/*
 * Switches the UI event system off and on for an owner, remembering in Lock which system it took
 * so that Unlock turns that same one back on.
 */
#include "src/screens/GameInputLock.h"

#include "engine/ui/EventSystem.h"
#include "src/gameplay/GameManager.h"

void GameInputLock::Lock() {
    if (!m_EventSystem) {
        GameManager* gm = GameManager::Instance();
        m_EventSystem =
            gm != nullptr && gm->m_EventSystem ? gm->m_EventSystem.get() : oto::EventSystem::current();
    }
    if (m_EventSystem) m_EventSystem->SetEnabled(false);
    m_Locked = true;
}

void GameInputLock::Unlock() {
    if (!m_Locked) return;
    m_Locked = false;
    if (m_EventSystem) m_EventSystem->SetEnabled(true);
}
