/*
 * Moves free tweezers along the canal wall and shows their hints; presses and the end of the
 * fly-in reposition them only while the status is None, so a held obstacle keeps its place.
 */
#include "src/tools/GameToolHandlerCanalTweezers.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/obstacles/GameObstacleHandler.h"

void GameToolHandlerCanalTweezers::Show(int pStep) {
    GameToolHandler::Show(pStep);
    ShowToolTips();
}

void GameToolHandlerCanalTweezers::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (m_ClipStatus != ClipStatus::None) return;
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

void GameToolHandlerCanalTweezers::OnShowArrived() {
    if (m_ClipStatus == ClipStatus::None) UpdatePosition({0, 0});
}

// Makes no status check, so callers must first see that nothing is held; without a camera the tool
// stays where it is.
void GameToolHandlerCanalTweezers::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pDelta);
}

GameObstacleHandler* GameToolHandlerCanalTweezers::UnfinishedUnderTool() const {
    for (GameObstacleHandler* obstacle : ObstaclesUnderTool()) {
        if (!obstacle->IsCompleted()) return obstacle;
    }
    return nullptr;
}
