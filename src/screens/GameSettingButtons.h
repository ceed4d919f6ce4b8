#pragma once
// The settings' own buttons.
//   GameShakeToogleBtn    the vibration switch: shows enableUi while "EnableShake" is on and
//                         disableUi while it is off; a click turns it over, tells the haptics
//                         (with a feedback pulse) and sends "Setting_popup_vibration" with
//                         "Action" = the new state, "on" or "off".
//   GameSystemServiceBtn  opens the privacy-policy page (PrivacyPolicy) or the terms of use
//                         (Service).
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/ui/NuvCommButtonView.h"

class GameShakeToogleBtn : public NuvFramework::NuvCommButtonView {
  public:
    oto::Handle<oto::GameObject> enableUi;
    oto::Handle<oto::GameObject> disableUi;

    void OnBtnClickEvent() override;
    void RefreshUi();
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;
};

enum class SystemBtnType { PrivacyPolicy = 0, Service = 1 };

class GameSystemServiceBtn : public NuvFramework::NuvCommButtonView {
  public:
    SystemBtnType m_CurBtnType = SystemBtnType::PrivacyPolicy;

    void OnBtnClickEvent() override;
    void Fields(oto::FieldReader& r) override;
};
