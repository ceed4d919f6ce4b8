#pragma once
// The Android back key: each press goes to the listeners from the most recently registered back
// to the first, and stops at the first that handles it. Popups register when they start, so the
// topmost popup answers first; with no popup open the game manager gets it.
//
// The program's window (Escape) and Android's back key call HandleBackKey(); the press is
// answered in the service's next Update, as a key that went down in that frame.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/ui/IBackEventLister.h"

namespace NuvFramework {

class NuvBackEventService : public oto::Component {
  public:
    static NuvBackEventService* Instance() { return s_Instance.get(); }

    // A back-key press from the device; dropped when no service exists.
    static void HandleBackKey();

    // Registered listeners, in registration order.
    std::vector<IBackEventLister*> allBackEventListeners;

    void AddListener(IBackEventLister* pListener);
    void RemoveListener(IBackEventLister* pListener);
    // Offers a press to the listeners now; true when one handled it.
    bool ProcessBackKey();

    // Register and unregister with the service when one exists.
    static void Register(IBackEventLister* pListener);
    static void Unregister(IBackEventLister* pListener);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Listeners that are components are watched, so that one destroyed without unregistering
    // is skipped instead of called.
    [[nodiscard]] bool IsGone(IBackEventLister* pListener) const;
    void Prune();
    std::map<IBackEventLister*, std::weak_ptr<const void>> m_Lives;
    bool m_Pressed = false;

    static inline oto::Handle<NuvBackEventService> s_Instance;
};

}  // namespace NuvFramework
