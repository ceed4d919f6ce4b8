#pragma once
// The game scene's touch surface: a full-screen, invisible raycast target behind the UI buttons.
// It reports every pointer down and up and every drag begin, move and end as they come, without
// filtering; the game manager decides where they go.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

class GameOperationControl : public oto::Component,
                             public oto::IPointerDownHandler,
                             public oto::IPointerUpHandler,
                             public oto::IBeginDragHandler,
                             public oto::IDragHandler,
                             public oto::IEndDragHandler {
  public:
    // true on pointer down, false on pointer up.
    std::function<void(bool, oto::PointerEventData&)> OnPressEvent = [](bool, oto::PointerEventData&) {};
    // 0 drag begins, 1 drag moves, 2 drag ends.
    std::function<void(int, oto::PointerEventData&)> OnDragEvent = [](int, oto::PointerEventData&) {};

    // Every listener of presses besides the game manager (the tutorial): true on down, false on up.
    oto::Event<bool> PressListeners;

    void OnPointerDown(oto::PointerEventData& eventData) override {
        OnPressEvent(true, eventData);
        PressListeners(true);
    }
    void OnPointerUp(oto::PointerEventData& eventData) override {
        OnPressEvent(false, eventData);
        PressListeners(false);
    }
    void OnBeginDrag(oto::PointerEventData& eventData) override { OnDragEvent(0, eventData); }
    void OnDrag(oto::PointerEventData& eventData) override { OnDragEvent(1, eventData); }
    void OnEndDrag(oto::PointerEventData& eventData) override { OnDragEvent(2, eventData); }
};
