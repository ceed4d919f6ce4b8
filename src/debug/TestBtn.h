#pragma once
// A plain pointer-event button for test screens: the pointer's click, down and up run the
// actions wired to ClickEvent, DownEvent and UpEvent. It needs a raycast target on its object.
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "src/ui/NuvButtonAction.h"

class TestBtn : public oto::Component,
                public oto::IPointerClickHandler,
                public oto::IPointerDownHandler,
                public oto::IPointerUpHandler {
  public:
    std::vector<NuvFramework::NuvButtonAction> ClickEvent;
    std::vector<NuvFramework::NuvButtonAction> DownEvent;
    std::vector<NuvFramework::NuvButtonAction> UpEvent;

    void OnPointerClick(oto::PointerEventData& data) override;
    void OnPointerDown(oto::PointerEventData& data) override;
    void OnPointerUp(oto::PointerEventData& data) override;
    void Fields(oto::FieldReader& r) override;
};
