/*
 * Handles pointer input for a clickable control. ProcessAwake records the scale and pictures to go
 * back to and subscribes to the hub; Press then switches between the recorded look and the pressed
 * one. Pointer clicks and clicks by name meet in OnButtonClick, which applies the touch switch and
 * the cool-down before running the wired actions, the name signal, the callback and the hook, in
 * that order. An action or listener may destroy the button on the way, so the later steps depend
 * on it still being alive.
 */
#include "src/ui/NuvCommButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvSoundManager.h"

namespace NuvFramework {

namespace {
constexpr float kPressScaleTime = 0.1f;
}

void NuvCommButtonView::Fields(oto::FieldReader& r) {
    r("buttonName", buttonName)("handleButtonClick", handleButtonClick)("handleNameSignal", handleNameSignal);
    r("handleEvent", handleEvent)("targetEvent", targetEvent);
    r("handleScale", handleScale)("toScale", toScale);
    r("handleImage", handleImage)("toImage", toImage);
    r("handleAudio", handleAudio)("IsOverrideAudio", IsOverrideAudio)("audioName", audioName);
    r("ClickCoolDown", ClickCoolDown);
}

// An override has to call this version, or the button never answers to its name and a release has
// no recorded picture to restore. Unless IsOverrideAudio is set, the audioName read from the
// template is replaced here.
void NuvCommButtonView::ProcessAwake() {
    if (!IsOverrideAudio) audioName = kClickAudio;
    recordScale = transform()->localScale();
    if (auto* image = GetComponent<oto::Image>()) recorImage = image->sprite();
    if (auto* raw = GetComponent<oto::RawImage>()) {
        recordTex = raw->texture();
        recordTexPath = raw->texturePath();
    }
    NuvEvents::handleUiButtonEvent.Add(this, &NuvCommButtonView::HandleButtonClickEvent);
}

void NuvCommButtonView::ProcessDestroy() {
    NuvEvents::handleUiButtonEvent.Remove(this, &NuvCommButtonView::HandleButtonClickEvent);
    m_ScaleTween.Kill();
}

void NuvCommButtonView::Press(bool pDown, oto::PointerEventData& data) {
    if (!NuvEvents::enableUiTouch) return;
    if (handleScale) {
        // A quick tap releases before the press tween has ended; killing it keeps two tweens from
        // driving the same scale.
        m_ScaleTween.Kill();
        m_ScaleTween = oto::DOScale(transform(), pDown ? toScale : recordScale, kPressScaleTime);
    }
    if (handleImage && toImage) {
        if (auto* image = GetComponent<oto::Image>()) image->SetSprite(pDown ? toImage : recorImage);
        if (auto* raw = GetComponent<oto::RawImage>()) {
            if (pDown) {
                // The texture is cleared while the path of toImage is in use, so the release has
                // to put back both the texture and its path.
                raw->SetTexture(nullptr);
                raw->SetTexturePath(toImage->texturePath);
            } else {
                raw->SetTexture(recordTex);
                raw->SetTexturePath(recordTexPath);
            }
        }
    }
    if (handleNameSignal) NuvEvents::uiButtonPressEvent(buttonName, pDown);
    OnBtnPressEvent(pDown, &data);
}

void NuvCommButtonView::OnPointerDown(oto::PointerEventData& data) {
    Press(true, data);
}
void NuvCommButtonView::OnPointerUp(oto::PointerEventData& data) {
    Press(false, data);
}

// The sound comes before the checks in OnButtonClick, so a click that the cool-down drops is still
// heard.
void NuvCommButtonView::OnPointerClick(oto::PointerEventData& /*data*/) {
    if (handleAudio) {
        if (NuvSoundManager* sound = NuvSoundManager::Instance())
            sound->PlaySound(audioName, SoundLayer::Main);
    }
    OnButtonClick();
}

void NuvCommButtonView::OnButtonClick() {
    if (!handleButtonClick || !NuvEvents::enableUiTouch) return;
    // Real time: a paused game (time scale 0) must not lock the buttons after one click.
    const float now = oto::Time::realtimeSinceStartup();
    // With the default cool-down of 0.1, a click at 5.0 s sets ClickTimer to 5.1: another at 5.05
    // s is dropped, one at 5.2 s goes through.
    if (now < ClickTimer) return;
    ClickTimer = now + ClickCoolDown;
    // The handle notices when a wired action or a listener destroys this button.
    const oto::Handle<NuvCommButtonView> self(this);
    if (handleEvent) {
        // The loop runs over a copy, because an action may destroy this button and targetEvent
        // with it.
        const std::vector<NuvButtonAction> actions = targetEvent;
        for (const NuvButtonAction& action : actions) action.Invoke(gameObject(), buttonName);
        if (!self) return;
    }
    // Listeners receive a reference to this local copy, which stays valid if one of them destroys
    // the button.
    const std::string name = buttonName;
    if (handleNameSignal) NuvEvents::uiButtonClickEvent(name);
    if (!self) return;
    if (OnClickAc) {
        // Copied so that the function being run survives if it replaces OnClickAc or destroys the
        // button.
        const auto callback = OnClickAc;
        callback();
        if (!self) return;
    }
    OnBtnClickEvent();
}

void NuvCommButtonView::HandleButtonClickEvent(const std::string& pName) {
    if (pName.empty() || pName != buttonName) return;
    // Counted before the click is tried, so a button that is cooling down or silenced still counts
    // as having answered.
    ++s_Answered;
    OnButtonClick();
}

// Compares the shared counter before and after raising the event. True therefore means that a
// button with this name was found, not that its click took effect.
bool NuvCommButtonView::ClickByName(const std::string& pName) {
    const int before = s_Answered;
    NuvEvents::handleUiButtonEvent(pName);
    return s_Answered != before;
}

}  // namespace NuvFramework
