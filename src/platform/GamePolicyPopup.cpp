/*
 * Handles the consent popup's buttons by name. The page openers and the consent key come from
 * GamePolicyServicePopup, so agreeing here also counts for the start's popup, and names not
 * handled here go to the base class.
 */
#include "src/platform/GamePolicyPopup.h"

#include "engine/device/PlayerPrefs.h"
#include "src/platform/GamePolicyServicePopup.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvDialogManager.h"

GamePolicyPopup* GamePolicyPopup::Create() {
    // Null has two meanings: consent is already stored, or there is no dialog manager to open the
    // popup with.
    if (GamePolicyServicePopup::IsAgreed()) return nullptr;
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    return dialogs != nullptr ? dialogs->CreatePopup<GamePolicyPopup>(kPopupPath) : nullptr;
}

void GamePolicyPopup::OpenPolicyPage() {
    GamePolicyServicePopup::OpenPolicyPage();
}
void GamePolicyPopup::OpenServicePage() {
    GamePolicyServicePopup::OpenServicePage();
}

void GamePolicyPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "PolicyBtn") {
        OpenPolicyPage();
    } else if (pName == "ServiceBtn") {
        OpenServicePage();
    } else if (pName == "AgreeBtn") {
        // Only this branch stores consent; cancelling writes nothing and does not close the popup
        // itself.
        oto::PlayerPrefs::SetInt(GamePolicyServicePopup::kAgreedKey, 1);
        ClosePopup();
    } else if (pName == "CancelBtn") {
        // This popup passes the key on, so the press reaches whatever lies under it.
        if (auto* service = NuvFramework::NuvBackEventService::Instance()) service->ProcessBackKey();
    } else {
        NuvPopupBase::ClickChildBtn(pName);
    }
}
