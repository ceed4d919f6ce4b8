#pragma once
// Creates the popups from their templates by resource path, under the UI's popup parent, and
// knows which are open. One per process, on the persistent root.
//
// The game opens queued popups one at a time with OpenQueuedPopup: highest order first, equal
// orders in the order they were queued, only while no popup is open.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/ui/NuvPopQue.h"
#include "src/ui/NuvPopupBase.h"

namespace oto {
class Camera;
}

namespace NuvFramework {

class NuvDialogManager : public oto::Component {
  public:
    static NuvDialogManager* Instance() { return s_Instance.get(); }

    oto::Handle<oto::GameObject> uiParent;
    oto::Handle<oto::Camera> UiCamera;  // the camera above uiParent when not set
    oto::Handle<oto::Camera> ScreenCamera;
    oto::Handle<oto::GameObject> ScreenParent;
    // Open popups, in creation order.
    std::vector<oto::Handle<NuvPopupBase>> existPopupList;

    // A copy of the template at pPath: at the scene root with pNoParent, else stretched over
    // uiParent. An empty path gives an empty object named "path is null", a path without a
    // template one named "prefab is null" (neither is counted as open). With pAddToList the
    // popup component on the copy (or under it) counts as open until it is destroyed.
    oto::GameObject* CreateNewDialog(const std::string& pPath, bool pNoParent = false,
                                     bool pAddToList = true);

    template <class T>
    T* CreatePopup(const std::string& pPath, bool pNoParent = false) {
        oto::GameObject* go = CreateNewDialog(pPath, pNoParent, true);
        return go != nullptr ? go->GetComponentInChildren<T>(true) : nullptr;
    }

    [[nodiscard]] bool hasPopup();
    // The most recently created popup that is still open, or null.
    [[nodiscard]] NuvPopupBase* TopPopup();
    [[nodiscard]] bool IsOpen(const NuvPopupBase* pPopup) const;

    // When no popup is open: sorts the queue by order (highest first, ties in queue order) and
    // takes entries from the front until one opens; that popup gets its entry as PopQue.
    // Entries whose popup cannot be made are dropped. Gives the popup opened, or null.
    NuvPopupBase* OpenQueuedPopup(std::vector<NuvPopQue>& pQueue);

    static void ResetStatics() { s_Instance = nullptr; }

    // Fields: uiParent, UiCamera, ScreenCamera, ScreenParent.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPopupClosed(NuvPopupBase* pPopup);
    void Prune();

    static inline oto::Handle<NuvDialogManager> s_Instance;
};

}  // namespace NuvFramework
