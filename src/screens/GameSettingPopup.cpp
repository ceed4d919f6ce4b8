/*
 * Reports the popup's showing and its link clicks to the analytics, opens the legal pages and
 * passes the skip video's result on. ProcessStart sets the contact area by platform and subscribes
 * to the video button; OnDestroy takes that listener off again. Button names that are not handled
 * here go on to the popup base.
 */
#include "src/screens/GameSettingPopup.h"

#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/frame/GlobalSettingData.h"
#include "src/gameplay/GameManager.h"
#include "src/platform/GamePolicyPopup.h"

namespace {

// An empty pParam sends the bare event and ignores pValue.
void Send(const std::string& pKey, const std::string& pParam = "", const std::string& pValue = "") {
    auto* analysis = NuvAnalysis::NuvAnalysisManager::Instance();
    if (analysis == nullptr) return;
    if (pParam.empty()) {
        analysis->SendEvent(pKey);
    } else {
        analysis->SendEventByDic(pKey, {{pParam, pValue}});
    }
}

}  // namespace

void GameSettingPopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("ContactUi", ContactUi)("SkipRvBtn", SkipRvBtn);
}

void GameSettingPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    Send("Setting_popup_show", "Position", "Setting");
    const bool oppo =
        NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::Oppo;
    if (ContactUi) ContactUi->SetActive(oppo);
    if (SkipRvBtn) {
        SkipRvBtn->OnRewardAc.Add(this, &GameSettingPopup::OnRvSkipEvent);
        m_Subscribed = true;
    }
}

void GameSettingPopup::OnDestroy() {
    // The button is tested again because it may already be gone when the popup is destroyed.
    if (m_Subscribed && SkipRvBtn) SkipRvBtn->OnRewardAc.Remove(this, &GameSettingPopup::OnRvSkipEvent);
    m_Subscribed = false;
    NuvPopupBase::OnDestroy();
}

void GameSettingPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "PolicyBtn") {
        Send("Setting_popup_PP");
        GamePolicyPopup::OpenPolicyPage();
    } else if (pName == "ServiceBtn") {
        Send("Setting_popup_TOU");
        GamePolicyPopup::OpenServicePage();
    } else {
        NuvPopupBase::ClickChildBtn(pName);
    }
}

void GameSettingPopup::OnRvSkipEvent(bool pReward) {
    // The manager hears of both outcomes, before the popup starts to close.
    if (GameManager* gm = GameManager::Instance()) gm->OnSkipRvResultEvent(pReward);
    if (pReward) ClosePopup();
}
