#pragma once
// The common button: the base of every clickable control of the game. A click plays the click
// sound and publishes the button's name on NuvEvents::uiButtonClickEvent (presses and releases
// on uiButtonPressEvent), so screens act on names; a press scales the button up (or swaps its
// image) until the release. NuvEvents::enableUiTouch false silences it, except for the sound.
// A button also answers NuvEvents::handleUiButtonEvent with its own name as if clicked.
//
// The object needs a raycast target (an image, or NuvUiMarkRaycast) to receive the pointer.
// Subclasses hook OnBtnClickEvent and OnBtnPressEvent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"
#include "src/ui/NuvButtonAction.h"

namespace oto {
class Texture;
}

namespace NuvFramework {

class NuvCommButtonView : public oto::Component,
                          public oto::IPointerDownHandler,
                          public oto::IPointerUpHandler,
                          public oto::IPointerClickHandler {
  public:
    static constexpr const char* kClickAudio = "_Sounds/click_001";

    std::string buttonName;
    bool handleButtonClick = true;
    bool handleNameSignal = true;
    bool handleEvent = false;
    std::vector<NuvButtonAction> targetEvent;
    std::function<void()> OnClickAc;

    bool handleScale = true;
    oto::Vector3 toScale{1.1f, 1.1f, 1.1f};
    oto::Vector3 recordScale{1, 1, 1};

    bool handleImage = false;
    std::shared_ptr<oto::Sprite> toImage;
    std::shared_ptr<oto::Sprite> recorImage;
    std::shared_ptr<oto::Texture> recordTex;
    std::string recordTexPath;

    bool handleAudio = true;
    bool IsOverrideAudio = false;
    std::string audioName = kClickAudio;

    float ClickCoolDown = 0.1f;
    // Real time (seconds since start) before which clicks are dropped.
    float ClickTimer = 0;

    void OnPointerDown(oto::PointerEventData& data) override;
    void OnPointerUp(oto::PointerEventData& data) override;
    void OnPointerClick(oto::PointerEventData& data) override;

    virtual void ProcessAwake();
    virtual void ProcessDestroy();
    // The click itself, without the sound: cool-down, wired action, name, callback, hook.
    virtual void OnButtonClick();
    virtual void OnBtnClickEvent() {}
    virtual void OnBtnPressEvent(bool /*pDown*/, oto::PointerEventData* /*pData*/) {}

    // The hub's "act as if clicked" for the button with this name.
    void HandleButtonClickEvent(const std::string& pName);
    // Raises NuvEvents::handleUiButtonEvent with the name (scripted presses, tools); true when a
    // live button of that name answered.
    static bool ClickByName(const std::string& pName);

    // Fields: buttonName, handleButtonClick, handleNameSignal, handleEvent, targetEvent,
    // handleScale, toScale, handleImage, toImage (sprite path), handleAudio, IsOverrideAudio,
    // audioName, ClickCoolDown.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override { ProcessAwake(); }
    void OnDestroy() override { ProcessDestroy(); }

  private:
    void Press(bool pDown, oto::PointerEventData& data);
    oto::Tween m_ScaleTween;
    static inline int s_Answered = 0;
};

}  // namespace NuvFramework
