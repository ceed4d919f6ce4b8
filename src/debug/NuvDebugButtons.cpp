/*
 * Two buttons that show or hide themselves as they wake, by the debug setting, and act on a click:
 * one opens a dialog, the other wipes the saved data.
 */
#include "src/debug/NuvDebugButtons.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "src/debug/NuvUtility.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/ui/NuvDialogManager.h"

namespace {

bool DebugMode() {
    return NuvFramework::GlobalSettingData::Instance().isDebugMode;
}

}  // namespace

void NuvDebugBtn::ProcessAwake() {
    NuvCommButtonView::ProcessAwake();
    // The setting is read once here, so a later change of isDebugMode leaves the button as it is.
    gameObject()->SetActive(DebugMode());
}

void NuvDebugBtn::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("DialogPath", DialogPath);
}

void NuvDebugBtn::OnBtnClickEvent() {
    // Without a dialog manager the click does nothing.
    if (auto* dialogs = NuvFramework::NuvDialogManager::Instance())
        dialogs->CreateNewDialog(DialogPath, false, true);
}

void NuvResetButton::ProcessAwake() {
    NuvCommButtonView::ProcessAwake();
    gameObject()->SetActive(DebugMode());
}

void NuvResetButton::OnBtnClickEvent() {
    NuvUtility::ClearSavedRecord();
    oto::Debug::Log("NuvResetButton -> saved data wiped; restart the app");
    NuvEvents::enableUiTouch = false;
}
