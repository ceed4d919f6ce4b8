/*
 * Walks the player through the tap tutorial, with CurStep as the state. ProcessStart places the
 * marker and listens for presses; OnPress starts NextStep, which waits, advances CurStep and
 * places the marker again or closes. m_Stepping covers the pause so that one NextStep runs at a
 * time, and m_Subscribed pairs the added listener with its removal in ClosePopup or OnDestroy.
 */
#include "src/screens/GameFtuePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/data/GameData.h"
#include "src/gameplay/GameManager.h"
#include "src/gameplay/GameOperationControl.h"

void GameFtuePopup::Fields(oto::FieldReader& r) {
    NuvPopupBase::Fields(r);
    r("OpeCtrl", OpeCtrl)("TipBtnTrans", TipBtnTrans);
}

std::optional<oto::Vector3> GameFtuePopup::MarkerPosition(int pStep) {
    const GameData& data = GameData::Instance();
    if (pStep < 0 || pStep >= kStepCount || pStep >= static_cast<int>(data.FtueStepList.size()))
        return std::nullopt;
    const int place = data.FtueStepList[static_cast<std::size_t>(pStep)];
    // Places count from 1, so place 3 reads FtuePosArray[2]; a step or place outside its list
    // gives no position.
    if (place < 1 || place > static_cast<int>(data.FtuePosArray.size())) return std::nullopt;
    return data.FtuePosArray[static_cast<std::size_t>(place - 1)];
}

void GameFtuePopup::ProcessAwake() {
    NuvPopupBase::ProcessAwake();
    CurStep = GameData::CurFtueStep();
    if (CurStep >= kStepCount) {
        // Taught already: gone before it starts, so it is never announced as shown.
        gameObject()->SetActive(false);
        oto::Destroy(gameObject());
    }
}

void GameFtuePopup::ProcessStart() {
    CurStep = GameData::CurFtueStep();
    NuvPopupBase::ProcessStart();
    PlaceMarker();
    if (!OpeCtrl) {
        if (GameManager* gm = GameManager::Instance()) OpeCtrl = gm->operationControl.get();
    }
    if (GameOperationControl* surface = OpeCtrl.get()) {
        surface->PressListeners.Add(this, &GameFtuePopup::OnPress);
        m_Subscribed = true;
    }
}

void GameFtuePopup::PlaceMarker() {
    oto::GameObject* marker = TipBtnTrans.get();
    if (marker == nullptr) return;
    const std::optional<oto::Vector3> at = MarkerPosition(CurStep);
    // Without a position the marker is left as it is, so after NextStep has hidden it, it stays
    // hidden.
    if (!at) return;
    marker->transform()->SetLocalPosition(*at);
    marker->SetActive(true);
}

void GameFtuePopup::OnPress(bool pDown) {
    // One step per press; presses during the pause between steps count for nothing.
    if (!pDown || m_Stepping || CurStep >= kStepCount) return;
    m_Stepping = true;
    StartCoroutine(NextStep());
}

oto::Co GameFtuePopup::NextStep() {
    if (TipBtnTrans) TipBtnTrans->SetActive(false);
    co_await oto::WaitForSeconds{kStepPause};
    ++CurStep;
    m_Stepping = false;
    if (CurStep < kStepCount) {
        GameData::SetCurFtueStep(CurStep);
    } else {
        ClosePopup();
    }
    // After the last step CurStep is 12, for which MarkerPosition gives nothing, so this call
    // shows no marker.
    PlaceMarker();
}

void GameFtuePopup::Unsubscribe() {
    if (m_Subscribed && OpeCtrl) OpeCtrl->PressListeners.Remove(this, &GameFtuePopup::OnPress);
    m_Subscribed = false;
}

void GameFtuePopup::ClosePopup() {
    if (!handleBackEvent) return;  // still coming in, or closing already
    // Stores 12 even when closed before the last step, so ProcessAwake removes the popup next
    // time.
    GameData::SetCurFtueStep(kStepCount);
    Unsubscribe();
    NuvPopupBase::ClosePopup();
}

void GameFtuePopup::OnDestroy() {
    Unsubscribe();
    NuvPopupBase::OnDestroy();
}
