#pragma once
// A reward screen's hold on touch input: the UI's event system is switched off while the screen
// animates something the player must not interrupt, and on again afterwards. The owner releases
// the hold when it goes, so a screen taken away mid-animation never leaves the game deaf.
#include "engine/core/Object.h"

namespace oto {
class EventSystem;
}

class GameInputLock {
  public:
    void Lock();
    // Gives the input back; nothing when this lock did not take it.
    void Unlock();
    [[nodiscard]] bool locked() const { return m_Locked; }

  private:
    oto::Handle<oto::EventSystem> m_EventSystem;
    bool m_Locked = false;
};
