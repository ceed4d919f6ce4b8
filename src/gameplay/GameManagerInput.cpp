// Touch routing and the camera: the decoration-scene turn, the move into the ear canal, and the
// poses of GameCameraPoses put into play (placed at once or tweened).
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/tools/GameToolHandler.h"

using oto::WaitForSeconds;

// While curStatus is SceneView, touches steer the decoration camera; otherwise they go to the tool
// picked by m_CombIndex and m_ToolIndex. Drags and the automatic sweep change only the target
// angle m_CamEulrToY, held within m_CamEulrLimit; UpdateCameraRotate then eases m_CamEulrY toward
// it and writes the result to CamRotateRoot. Poses are either placed at once, with running tweens
// ended first, or tweened with the duration returned for a coroutine to wait on. Index lookups
// answer null when out of range, which serves both as a guard and as the end of a loop.
GameToolHandler* GameManager::ToolAt(int pComb, int pTool) const {
    if (pComb < 0 || pComb >= static_cast<int>(CombList.size()) || pTool < 0) return nullptr;
    auto it = AllTools.find(CombList[static_cast<std::size_t>(pComb)]);
    if (it == AllTools.end() || pTool >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(pTool)].get();
}

GameToolHandler* GameManager::CurrentTool() const {
    return ToolAt(m_CombIndex, m_ToolIndex);
}

GameToolUiHandler* GameManager::IconAt(int pIndex) const {
    if (pIndex < 0 || pIndex >= static_cast<int>(CurCombUiHandlers.size())) return nullptr;
    return CurCombUiHandlers[static_cast<std::size_t>(pIndex)].get();
}

void GameManager::OnPressEvent(bool pDown, oto::PointerEventData& pData) {
    if (!enableOperation()) return;
    if (curStatus == GameStatus::SceneView) {
        CameraPress(pDown);
    } else if (GameToolHandler* tool = CurrentTool()) {
        tool->ProcessPress(pDown, pData);
    }
}

void GameManager::OnDragEvent(int pStatus, oto::PointerEventData& pData) {
    if (!enableOperation()) return;
    if (curStatus == GameStatus::SceneView) {
        CameraDrag(pData);
    } else if (GameToolHandler* tool = CurrentTool()) {
        tool->ProcessDrag(pStatus, pData);
    }
}

void GameManager::CameraPress(bool pDown) {
    if (pDown) {
        // The countdown in UpdateCameraRotate runs only below 10, so 100 parks it and the sweep
        // stays off while the finger is down. The release loads m_RotateDelayTime, which must be
        // below 10 for the sweep to return.
        EnableCamAutoMove = 100;
        NuvEvents::SetCanvasAlpha(ScenePanelKey, false, m_UnlockBtnHideAlpha, 0.2f);
    } else {
        EnableCamAutoMove = m_RotateDelayTime;
        NuvEvents::SetCanvasAlpha(ScenePanelKey, true, 1.0f, 0.2f);
    }
}

void GameManager::CameraDrag(const oto::PointerEventData& pData) {
    // A positive delta.x lowers the target. With target 10, delta.x 20, speed 5 and a 0.02 s
    // frame, the new target is 10 - 2 = 8, if the limits allow it.
    const float speed = GameConfig::Instance().CameDragSpeed;
    m_CamEulrToY = std::clamp(m_CamEulrToY - oto::Time::deltaTime() * pData.delta.x * speed, m_CamEulrLimit.x,
                              m_CamEulrLimit.y);
}

void GameManager::UpdateCameraRotate() {
    if (curStatus != GameStatus::SceneView) return;
    const float dt = oto::Time::deltaTime();
    const GameConfig& config = GameConfig::Instance();
    if (EnableCamAutoMove < 10) EnableCamAutoMove -= dt;
    if (EnableCamAutoMove < 0) {
        const float step = dt * config.CameAutoRotate;
        if (m_CamAutoMoveLeft) {
            m_CamEulrToY = std::clamp(m_CamEulrToY + step, m_CamEulrLimit.x, m_CamEulrLimit.y);
            // The clamp puts the target exactly on the limit, so this test is met at the end of
            // the range. The direction flips and the delay is reloaded, which gives a pause at
            // each end.
            if (m_CamEulrToY >= m_CamEulrLimit.y) {
                m_CamAutoMoveLeft = false;
                EnableCamAutoMove = m_RotateDelayTime;
            }
        } else {
            m_CamEulrToY = std::clamp(m_CamEulrToY - step, m_CamEulrLimit.x, m_CamEulrLimit.y);
            if (m_CamEulrToY <= m_CamEulrLimit.x) {
                m_CamAutoMoveLeft = true;
                EnableCamAutoMove = m_RotateDelayTime;
            }
        }
    }
    // The share of the remaining angle is capped at 1 so that a long frame lands on the target
    // instead of passing it: 0.5 s at speed 4 would give 2. CameraFocusModelRoutine lowers
    // m_CameRotateFactor for a slower turn.
    const float t = std::min(1.0f, dt * config.CameRotateSpeed * m_CameRotateFactor);
    m_CamEulrY += (m_CamEulrToY - m_CamEulrY) * t;
    if (CamRotateRoot) CamRotateRoot->SetLocalEulerAngles({0, m_CamEulrY, 0});
}

oto::Co GameManager::MoveCameraInEar() {
    // A level prepared again meanwhile (the retry button works during the start) keeps its own
    // start view: the move stops before it touches the camera or the ear models.
    const int serial = m_LevelSerial;
    const GameConfig& config = GameConfig::Instance();
    co_await WaitForSeconds{config.CamTransOffset};
    if (serial != m_LevelSerial) co_return;
    co_await WaitForSeconds{TweenToPose(GameCameraPoseId::MoveIn)};
    if (serial != m_LevelSerial) co_return;

    if (EarInModel) EarInModel->SetActive(true);
    if (EarOutMode) EarOutMode->SetActive(false);
    if (ObstaclesParentInEar) ObstaclesParentInEar->gameObject()->SetActive(true);
    PlacePose(GameCameraPoseId::InCanal);
    // The inner loop needs no count: for a combination of two tools, ToolAt answers for 0 and 1
    // and gives null for 2, which ends it.
    for (int comb = m_CombIndex; comb < static_cast<int>(CombList.size()); ++comb) {
        for (int tool = 0; GameToolHandler* handler = ToolAt(comb, tool); ++tool) handler->ReadyToShow();
    }
    co_await WaitForSeconds{config.CamTransOutTime + config.CamTransOffset};
}

void GameManager::PlaceCamera(const oto::Vector3& pRigPosition, const oto::Vector3& pCameraEuler) {
    if (CamRootTrans) {
        // A tween still running would overwrite the placed position at its next step, so it is
        // ended first.
        oto::DOKill(CamRootTrans.get());
        CamRootTrans->SetLocalPosition(pRigPosition);
    }
    if (m_MainCam) {
        oto::DOKill(m_MainCam->transform());
        m_MainCam->transform()->SetLocalEulerAngles(pCameraEuler);
    }
}

float GameManager::FieldOfViewOf(GameCameraView pView) const {
    switch (pView) {
        case GameCameraView::Out:
            return m_OutCamView;
        case GameCameraView::InEar:
            return m_InEarCamView;
        case GameCameraView::UnlockScene:
            return m_UnlockScenCamView;
        case GameCameraView::Unchanged:
            break;
    }
    // Reached for Unchanged: the camera keeps its present value, and without a camera the outer
    // view stands in.
    return m_MainCam ? m_MainCam->fieldOfView : m_OutCamView;
}

void GameManager::PlacePose(GameCameraPoseId pPose) {
    const GameCameraPose& pose = GameCameraPoses::Get(pPose);
    if (m_MainCam && pose.view != GameCameraView::Unchanged) m_MainCam->fieldOfView = FieldOfViewOf(pose.view);
    PlaceCamera(pose.rigPosition, pose.cameraEulerAngles);
}

// Tweens the rig position and camera rotation but leaves the field of view alone. The duration
// comes back even when a handle is null, so the waiting sequence keeps its timing.
float GameManager::TweenToPose(GameCameraPoseId pPose) {
    const GameCameraPose& pose = GameCameraPoses::Get(pPose);
    if (CamRootTrans)
        oto::DOLocalMove(CamRootTrans.get(), pose.rigPosition, pose.tweenSeconds).SetEase(pose.rigEase);
    if (m_MainCam)
        oto::DOLocalRotate(m_MainCam->transform(), pose.cameraEulerAngles, pose.tweenSeconds).SetEase(pose.cameraEase);
    return pose.tweenSeconds;
}
