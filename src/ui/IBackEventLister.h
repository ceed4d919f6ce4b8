#pragma once
// Something that may answer the Android back key (Escape on desktop): the popups, the game
// manager, the consent popups.

namespace NuvFramework {

class IBackEventLister {
  public:
    virtual ~IBackEventLister() = default;
    // True when the key was handled; false lets it go on to the listener registered before.
    virtual bool ProcessBackKeyEvent() = 0;
};

}  // namespace NuvFramework
