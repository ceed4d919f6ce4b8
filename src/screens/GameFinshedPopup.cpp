// The level-finished screen: opening, the buttons and the closing. Its 3D show lives in
// GameFinshedPopupShow.cpp.
#include "src/screens/GameFinshedPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"

using oto::WaitForSeconds;

void GameFinshedPopup::Fields(oto::FieldReader& r) {
    GameLevelEndPopup::Fields(r);
    r("ImageBar", ImageBar)("gameTitle", gameTitle)("StageImage", StageImage);
}

int GameFinshedPopup::ShowRvBtnLevel() {
    const bool ios = NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::iOS;
    return ios ? kIosRvLevel : 0;
}

// The threshold is 1366 / 768, so the result never drops below the camera's own value. A 1000 x
// 2000 screen has ratio 2, giving a reference of 1536 and turning 60 degrees into about 67.5.
float GameFinshedPopup::StageFieldOfView(float pFieldOfView, int pWidth, int pHeight) {
    float reference = 1366.0f;
    if (pWidth > 0 && static_cast<float>(pHeight) / static_cast<float>(pWidth) > 1.7786459f)
        reference = static_cast<float>(pHeight) / static_cast<float>(pWidth) * 768.0f;
    return pFieldOfView * reference / 1366.0f;
}

void GameFinshedPopup::ProcessStart() {
    NuvPopupBase::ProcessStart();
    if (gameTitle) gameTitle->SetActive(false);
    if (GoldText) GoldText->SetText("");
    // The coin beside the count comes with the count.
    if (GoldIconTrans) GoldIconTrans->SetActive(false);
    if (ImageBar) ImageBar->SetAlpha(0);

    // The counter has already moved on: a current level of 7 means level 6 was finished, the first
    // to offer the video on iOS.
    CurLevel = GameData::Instance().GameCurLevel() - 1;
    if (oto::CanvasGroup* go = ContinueCanvas.get()) {
        go->SetAlpha(0);
        go->interactable = false;
        go->blocksRaycasts = false;
    }
    m_ShowRvBtnLevel = ShowRvBtnLevel();
    if (CompleteParentBtn) CompleteParentBtn->transform()->SetLocalScale({0, 0, 0});
    // Needs both CurLevel and m_ShowRvBtnLevel, so it must follow their assignments.
    SetVideoOffer(CurLevel >= m_ShowRvBtnLevel);
    OpenReward();
    m_ShowRoutine = StartCoroutine(ShowFinishedTools());
}

void GameFinshedPopup::OnFillStart() {
    if (ImageBar) ImageBar->SetAlpha(1);
}

void GameFinshedPopup::OnCountStart() {
    if (GoldIconTrans) GoldIconTrans->SetActive(true);
}

void GameFinshedPopup::OnCountEnd() {
    if (GoldText) oto::DOLocalMoveY(GoldText->transform(), kGoldTextTop, 0.5f).SetEase(oto::Ease::InQuad);
}

oto::Co GameFinshedPopup::FinishClose() {
    // Back handling stays off during the wait and is restored just before the base closes the
    // popup.
    handleBackEvent = false;
    co_await WaitForSeconds{kCloseWait};
    handleBackEvent = true;
    DestroyStage();
    NuvPopupBase::ClosePopup();
}

void GameFinshedPopup::CleanAssets() {
    DestroyStage();
}

void GameFinshedPopup::OnDestroy() {
    DestroyStage();
    GameLevelEndPopup::OnDestroy();
}

// Reached from FinishClose, CleanAssets and OnDestroy, so it must tolerate being called again: the
// handles are cleared and the lists emptied on the first pass. Plate, bin, dirt and coins all hang
// below the stage object, so destroying that one is enough.
void GameFinshedPopup::DestroyStage() {
    if (RenderCamera) oto::Destroy(RenderCamera.get());
    RenderCamera = nullptr;
    pPrefab = nullptr;
    pPrefab1 = nullptr;
    FinshedShowTools.clear();
    m_SolidList.clear();
    // The image lets go of the texture before this class drops its own reference.
    if (StageImage) StageImage->SetTexture(nullptr);
    m_StageTexture.reset();
}
