#include "src/tools/GameToolHandlerBubbleWipe.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"

void GameToolHandlerBubbleWipe::InitObstacles(const LevelGld& /*pLevelGld*/) {
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
}

void GameToolHandlerBubbleWipe::Show(int pStep) {
    GameToolHandler::Show(pStep);
    AllObstacles.clear();
    oto::Transform* parent = InEarParent();
    if (parent == nullptr) return;
    for (GameObstacleHandler* obstacle : parent->gameObject()->GetComponentsInChildren<GameObstacleHandler>()) {
        if (obstacle->SelfType == TargetObstacle) AllObstacles.emplace_back(obstacle);
    }
}

void GameToolHandlerBubbleWipe::UpdatePosition(const oto::Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    m_Placement.Follow(*cam, *transform(), pDelta, kUpperBoundPoint);
}

void GameToolHandlerBubbleWipe::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) UpdatePosition(pData.delta);
}

void GameToolHandlerBubbleWipe::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    // With nothing to work on (no foam left for the wiper, an obstacle resource missing) no
    // obstacle would ever report the tool done: the first move does, so the level goes on.
    if (AllObstacles.empty()) {
        if (m_GM) m_GM->CheckAllFinished();
        return;
    }
    const auto under = ObstaclesUnderTool();
    const float speed = GameConfig::Instance().BubbleCleanSpeed;
    // Finished bubbles under the wiper keep fading; finishing one again does nothing.
    for (GameObstacleHandler* bubble : under) {
        bubble->ChangeColor(-speed);
        if (bubble->ColorAlpha < kGoneAlpha) ReportFinished(*bubble);
    }
    if (!under.empty()) StartVibration();
}

void GameToolHandlerBubbleWipe::OnShowArrived() {
    UpdatePosition({0, 0});
}
