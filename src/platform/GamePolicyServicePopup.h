#pragma once
// The consent popup of the first start: links to the privacy policy and the terms, agree
// (remembered in "GamePolicyAgreed") or quit. The start-up sequence waits while it exists.
// Its buttons are common buttons wired to ClickChildBtn with their names.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/ui/NuvButtonAction.h"

class GamePolicyServicePopup : public oto::Component, public NuvFramework::IChildBtnReceiver {
public:
    static constexpr const char* kAgreedKey = "GamePolicyAgreed";
    static constexpr const char* kResourcePath = "GamePolicyServicePopup";

    // Element 0: the consent text of every channel; element 1: the Xiaomi channel's.
    std::vector<oto::Handle<oto::GameObject>> gamePolicyType;

    // The popup under `parent`, or null when consent was already given.
    static GamePolicyServicePopup* Create(oto::Transform* parent);
    [[nodiscard]] static bool IsAgreed();

    void ClickChildBtn(const std::string& name) override;
    static void OpenPolicyPage();
    static void OpenServicePage();
    static void OpenXiaoMiServicePage();

    void Fields(oto::FieldReader& f) override;

protected:
    void Start() override;

private:
    bool m_Closing = false;
};
