/*
 * Runs a popup from its show animation to its destruction. Start registers it with the back key
 * service and the force-close event, then plays the show animation; after animTime
 * ProcessShowFinished sets handleBackEvent, which allows closing. ClosePopup clears that flag,
 * plays the hide animation and calls DestroyPopup after the same delay. OnDestroy tells the
 * subscribers of popupCloseEvent and undoes the registrations.
 */
#include "src/ui/NuvPopupBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvEaseField.h"

namespace NuvFramework {

void NuvPopupBase::Fields(oto::FieldReader& r) {
    r("popupKey", popupKey)("bgCanvas", bgCanvas)("scaleParent", scaleParent);
    r("useAlpha", useAlpha)("alphaTime", alphaTime);
    ReadEase(r, "alphaShowType", alphaShowType);
    ReadEase(r, "alphaHideType", alphaHideType);
    r("useScale", useScale)("scaleTime", scaleTime);
    ReadEase(r, "scaleShowType", scaleShowType);
    ReadEase(r, "scaleHideType", scaleHideType);
    r("animTime", animTime);
}

void NuvPopupBase::Awake() {
    ProcessAwake();
}

void NuvPopupBase::ProcessAwake() {
    // Raises animTime to the longest animation in use, so the delayed destroy does not cut one
    // short: 0.2 with an alphaTime of 0.3 and a scaleTime of 0.5 becomes 0.5.
    if (useAlpha) animTime = std::max(animTime, alphaTime);
    if (useScale) animTime = std::max(animTime, scaleTime);
    NuvEvents::uiButtonClickEvent.Add(this, &NuvPopupBase::OnBtnClickEvent);
}

void NuvPopupBase::Start() {
    NuvEvents::popupShowedEvent(popupKey);
    if (auto* rect = GetComponent<oto::RectTransform>()) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    NuvBackEventService::Register(this);
    // A popup can be destroyed before Start has run; the flag tells OnDestroy whether there is a
    // registration to undo.
    m_Registered = true;
    NuvEvents::removeClosedEvent.Add(this, &NuvPopupBase::RemovePopupEvent);
    ProcessStart();
}

void NuvPopupBase::OnDestroy() {
    // Copied first: a subscriber may be this popup's own code.
    auto* self = this;
    popupCloseEvent(self);
    // The notice goes out first, because clearing the list earlier would leave the dialog manager
    // untold.
    popupCloseEvent.Clear();
    if (m_Registered) NuvBackEventService::Unregister(this);
    NuvEvents::uiButtonClickEvent.Remove(this, &NuvPopupBase::OnBtnClickEvent);
    NuvEvents::removeClosedEvent.Remove(this, &NuvPopupBase::RemovePopupEvent);
}

void NuvPopupBase::ProcessStart() {
    ShowPopAnim();
    oto::TweenManager::DelayedCall(
        animTime, [this] { ProcessShowFinished(); }, this);
}

void NuvPopupBase::ProcessShowFinished() {
    handleBackEvent = true;
    if (oto::CanvasGroup* body = scaleParent.get()) body->blocksRaycasts = true;
}

void NuvPopupBase::ShowPopAnim() {
    if (oto::CanvasGroup* bg = bgCanvas.get()) bg->SetAlpha(1);
    oto::CanvasGroup* body = scaleParent.get();
    // Without a body there is nothing to animate, but the delayed call in ProcessStart still
    // enables closing.
    if (body == nullptr) return;
    // The body takes touches only once it is fully shown.
    body->blocksRaycasts = false;
    if (useAlpha) {
        oto::DOKill(static_cast<oto::AlphaTarget*>(body));
        body->SetAlpha(0);
        oto::DOFade(body, 1, alphaTime).SetEase(alphaShowType);
    }
    if (useScale) {
        oto::Transform* t = body->transform();
        oto::DOKill(t);
        t->SetLocalScale({0, 0, 0});
        oto::DOScale(t, 1.0f, scaleTime).SetEase(scaleShowType);
    }
}

void NuvPopupBase::ClosePopup() {
    // Requests made while the popup is still showing or already hiding stop here, so one close
    // schedules one DestroyPopup.
    if (!handleBackEvent) return;
    handleBackEvent = false;
    HidePopAnim();
    oto::TweenManager::DelayedCall(
        animTime, [this] { DestroyPopup(); }, this);
}

void NuvPopupBase::ForceClosePopup() {
    if (handleBackEvent) ClosePopup();
}

void NuvPopupBase::HidePopAnim() {
    if (oto::CanvasGroup* bg = bgCanvas.get()) bg->SetAlpha(0);
    oto::CanvasGroup* body = scaleParent.get();
    if (body == nullptr) return;
    // A popup on its way out takes no more presses (a second button would act after the first).
    body->blocksRaycasts = false;
    if (useAlpha) {
        oto::DOKill(static_cast<oto::AlphaTarget*>(body));
        // Fades from the current alpha with no reset, unlike the show animation, which starts from
        // 0.
        oto::DOFade(body, 0, alphaTime).SetEase(alphaHideType);
    }
    if (useScale) {
        oto::Transform* t = body->transform();
        oto::DOKill(t);
        oto::DOScale(t, 0.0f, scaleTime).SetEase(scaleHideType);
    }
}

void NuvPopupBase::DestroyPopup() {
    CleanAssets();
    oto::Destroy(gameObject());
    // Raised on this path alone; a popup destroyed in another way sends popupCloseEvent from
    // OnDestroy but not this.
    NuvEvents::popupClosedEvent(popupKey);
}

void NuvPopupBase::RemovePopupEvent() {
    ForceClosePopup();
}

void NuvPopupBase::ClickChildBtn(const std::string& /*pName*/) {}

bool NuvPopupBase::IsTopmost() const {
    NuvDialogManager* manager = NuvDialogManager::Instance();
    if (manager == nullptr) return true;
    NuvPopupBase* top = manager->TopPopup();
    // A popup the manager does not list, such as one created without pAddToList, counts as
    // topmost, since the list cannot rank it.
    return top == nullptr || top == this || !manager->IsOpen(this);
}

void NuvPopupBase::OnBtnClickEvent(const std::string& pBtnName) {
    // Button names go to each subscribed popup, so with two open both hear the close button; the
    // topmost test lets just the upper one close.
    if (pBtnName == kCloseButton && IsTopmost()) ClosePopup();
}

bool NuvPopupBase::ProcessBackKeyEvent() {
    if (handleBackEvent) ClosePopup();
    // True is returned even when an animation blocks the close, so the result does not tell
    // whether the popup is closing.
    return true;
}

}  // namespace NuvFramework
