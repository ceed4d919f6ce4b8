#pragma once
// The consent popup on the framework's popup base ("GamePolicyPopup"), reading and writing the
// same "GamePolicyAgreed" as the start's consent popup. The game itself uses only its two page
// openers (the settings popup and the service buttons). The page addresses are the appInfo
// document's "privacyPolicyUrl" and "termsOfServiceUrl"; the address opener refuses anything
// but http, https and mailto.
//
// "AgreeBtn" stores the consent and closes; "CancelBtn" acts as the back key of what lies under
// the popup; the popup itself never takes the back key.
#include <string>

#include "src/ui/NuvPopupBase.h"

class GamePolicyPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kPopupPath = "GamePolicyPopup";

    // The popup opened through the dialog manager, or null when consent was already given.
    static GamePolicyPopup* Create();
    static void OpenPolicyPage();
    static void OpenServicePage();

    void ClickChildBtn(const std::string& pName) override;
    bool ProcessBackKeyEvent() override { return false; }
};
