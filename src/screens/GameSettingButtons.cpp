/*
 * Turns the stored vibration setting over, and opens one of two legal pages by the type read from
 * the layout. The switch keeps no copy of the setting: RefreshUi reads GameData each time, so a
 * click must store the new value before it redraws.
 */
#include "src/screens/GameSettingButtons.h"

#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameData.h"
#include "src/platform/GamePolicyPopup.h"
#include "src/platform/GameVibrationTool.h"

void GameShakeToogleBtn::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("enableUi", enableUi)("disableUi", disableUi);
}

void GameShakeToogleBtn::Start() {
    RefreshUi();
}

void GameShakeToogleBtn::RefreshUi() {
    const bool on = GameData::EnableShake();
    if (enableUi) enableUi->SetActive(on);
    if (disableUi) disableUi->SetActive(!on);
}

void GameShakeToogleBtn::OnBtnClickEvent() {
    const bool on = !GameData::EnableShake();
    GameData::SetEnableShake(on);
    GameVibrationTool::SetShakeToggle(on, true);
    RefreshUi();
    // Without an analysis manager the switch still works and only the event is dropped.
    if (auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance())
        analysis->SendEventByDic("Setting_popup_vibration", {{"Action", on ? "on" : "off"}});
}

void GameSystemServiceBtn::Fields(oto::FieldReader& r) {
    NuvCommButtonView::Fields(r);
    r("m_CurBtnType", m_CurBtnType);
}

void GameSystemServiceBtn::OnBtnClickEvent() {
    if (m_CurBtnType == SystemBtnType::Service) {
        GamePolicyPopup::OpenServicePage();
    } else {
        GamePolicyPopup::OpenPolicyPage();
    }
}
