/*
 * Turns the base popup's close sequence into a single yes or no answer. The yes button sets
 * confirmed and starts the normal close; DestroyPopup, reached when the hide delay ends, passes
 * the flag to resAc.
 */
#include "src/ui/NuvConfirmPopup.h"

#include "src/ui/NuvDialogManager.h"

namespace NuvFramework {

void NuvConfirmPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("TipsTxt", TipsTxt);
}

NuvConfirmPopup* NuvConfirmPopup::ShowPop(const std::string& pPrefab, bool pNoParent) {
    NuvDialogManager* manager = NuvDialogManager::Instance();
    if (manager == nullptr) return nullptr;
    return manager->CreatePopup<NuvConfirmPopup>(pPrefab, pNoParent);
}

void NuvConfirmPopup::SetTips(const std::string& pText) {
    if (oto::Text* text = TipsTxt.get()) text->SetText(pText);
}

void NuvConfirmPopup::ClickChildBtn(const std::string& pName) {
    // handleBackEvent is off during the show and hide animations, so a second press cannot start
    // another close.
    if (pName != kYesButton || !handleBackEvent) return;
    confirmed = true;
    ClosePopup();
}

void NuvConfirmPopup::DestroyPopup() {
    // Answered once, even if a subclass or a second timer destroys again.
    if (!m_Answered) {
        // Set before the callback runs, so a callback that leads back here does not answer twice.
        m_Answered = true;
        if (resAc) {
            const auto answer = resAc;
            answer(confirmed);
        }
    }
    NuvPopupBase::DestroyPopup();
}

}  // namespace NuvFramework
