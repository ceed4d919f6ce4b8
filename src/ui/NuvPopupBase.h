#pragma once
// The base of every popup: created from its template by the dialog manager, it fades and scales
// its body in, becomes touchable and closable once fully shown, closes by its close button
// ("BaseClosePop"), by the back key or by the hub's force-close event, fades and scales out and
// destroys itself.
//
// Life: created -> starting (animating in, not closable) -> shown (handleBackEvent) -> closing
// (animating out) -> destroyed. Start (the frame after creation) announces it, registers it with
// the back-key service and runs ProcessStart.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "src/ui/IBackEventLister.h"
#include "src/ui/NuvButtonAction.h"
#include "src/ui/NuvPopQue.h"

namespace NuvFramework {

class NuvPopupBase : public oto::Component, public IBackEventLister, public IChildBtnReceiver {
  public:
    static constexpr const char* kCloseButton = "BaseClosePop";

    // Raised when the popup object is destroyed, however that happens.
    oto::Event<NuvPopupBase*> popupCloseEvent;
    std::string popupKey;
    std::optional<NuvPopQue> PopQue;

    oto::Handle<oto::CanvasGroup> bgCanvas;
    oto::Handle<oto::CanvasGroup> scaleParent;
    bool useAlpha = true;
    float alphaTime = 0.3f;
    oto::Ease alphaShowType = oto::Ease::OutQuad;
    oto::Ease alphaHideType = oto::Ease::OutQuad;
    bool useScale = true;
    float scaleTime = 0.3f;
    oto::Ease scaleShowType = oto::Ease::OutBack;
    oto::Ease scaleHideType = oto::Ease::InBack;
    float animTime = 0;
    bool handleBackEvent = false;

    virtual void ProcessAwake();
    virtual void ProcessStart();
    virtual void ProcessShowFinished();
    virtual void ClosePopup();
    virtual void ForceClosePopup();
    virtual void DestroyPopup();
    virtual void ShowPopAnim();
    virtual void HidePopAnim();
    virtual void CleanAssets() {}
    virtual void RemovePopupEvent();
    void ClickChildBtn(const std::string& pName) override;
    virtual void OnBtnClickEvent(const std::string& pBtnName);
    bool ProcessBackKeyEvent() override;

    // Fields: popupKey, bgCanvas, scaleParent, useAlpha, alphaTime, alphaShowType, alphaHideType,
    // useScale, scaleTime, scaleShowType, scaleHideType, animTime.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The close button of the topmost popup closes that popup only.
    [[nodiscard]] bool IsTopmost() const;
    bool m_Registered = false;
};

}  // namespace NuvFramework
