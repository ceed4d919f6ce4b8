#pragma once
// A selectable that raises onClick when clicked (pressed and released on it) while it can be
// used.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace oto {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code, with the same conditions as the pointer.
    void Press();
};

}  // namespace oto
