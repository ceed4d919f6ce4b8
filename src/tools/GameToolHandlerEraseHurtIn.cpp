/*
 * Works on wound layers that already lie under the in-ear parent: InitObstacles leaves
 * AllObstacles empty and ReadyToShow gathers and initialises the wounds, so the tips and the
 * resting place need ReadyToShow to have run. On arrival the tool is set over an open wound if one
 * is in view. After that each drag moves it, casts a ray from its tip and paints the wounds at the
 * hit point.
 */
#include "src/tools/GameToolHandlerEraseHurtIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/EraserStrokes.h"
#include "src/tools/GameToolCollider.h"

void GameToolHandlerEraseHurtIn::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    m_EarInCenterVec = eraser::kEarInCenter;
    AllObstacles.clear();
    m_OutClips = LoadClips({"_Sounds/eryou1"});
}

void GameToolHandlerEraseHurtIn::ReadyToShow() {
    AllObstacles = eraser::LayersUnder(InEarParent(), ObstacleType::EraseHurt);
    for (const auto& wound : AllObstacles) wound->Init(ToolType::EraseHurtIn, ObstacleType::EraseHurt);
}

void GameToolHandlerEraseHurtIn::Show(int pStep) {
    GameToolHandler::Show(pStep);
    if (ToolTips.empty()) CreateToolTips(1.6f);
    ShowToolTips();
}

void GameToolHandlerEraseHurtIn::ShowToolTips() {
    if (!IsNewTool()) return;
    eraser::WalkTips(
        AllObstacles, false, [this](std::size_t i, const oto::Vector3& p) { ShowTipAt(i, p); },
        [this](std::size_t i) {
            if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
        });
}

void GameToolHandlerEraseHurtIn::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) eraser::PlaceInCanal(m_Placement, *cam, *transform(), m_EarInCenterVec, pDelta);
}

void GameToolHandlerEraseHurtIn::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

void GameToolHandlerEraseHurtIn::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    if (!CurCollider) return;
    oto::Transform* tip = CurCollider->transform();
    oto::RaycastHit hit;
    // PaintColor needs the texture coordinate of a hit, so a miss ends the call here with the tool
    // moved and nothing painted.
    if (!eraser::RaycastToLayer(tip->position(), -tip->up(), TargetObstacle, hit)) return;
    for (GameObstacleHandler* wound : eraser::LayersAt(hit, TargetObstacle)) {
        bool painted = false;
        if (wound->PaintColor(hit.textureCoord, painted)) ReportFinished(*wound);
        // The return value of PaintColor decides only whether the wound is reported; the
        // vibration, the tips and the sound follow painted.
        if (painted) {
            StartVibration();
            HideToolTips();
            PlayWorkSound(m_OutClips, 0.05f, true);
        }
    }
}

void GameToolHandlerEraseHurtIn::OnShowArrived() {
    // The fly-in ends under this canal's floor, and the point below it lies at the floor's near
    // end, out of view: the ointment comes to rest on the lowest wound still open instead, where
    // the player starts. Without one it goes where the first touch would put it.
    if (oto::Camera* cam = MainCamera(); cam != nullptr && !m_Placement.AnchorSet()) {
        GameObstacleHandler* first = nullptr;
        for (const auto& wound : AllObstacles) {
            if (!wound || wound->IsCompleted()) continue;
            // Lowest means the smallest world y, and a tie keeps the earlier wound: heights 62,
            // 60.5 and 60.5 choose the second.
            if (first == nullptr || wound->transform()->position().y < first->transform()->position().y)
                first = wound.get();
        }
        // With no open wound, the z of -1 fails the s.z > 0 test below, so the placement keeps its
        // values.
        const oto::Vector3 s =
            first != nullptr ? cam->WorldToScreenPoint(eraser::MarkPoint(*first)) : oto::Vector3{0, 0, -1};
        // Only a wound in view: one behind the camera or off the screen gives no place to rest.
        if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(cam->targetWidth()) &&
            s.y <= static_cast<float>(cam->targetHeight())) {
            // The placement's own offset is taken off first: a wound at (300, 500) with an offset
            // of (0, 100) stores (300, 400). This is m_Placement.OffsetPos, not the OffsetPos
            // field of this class.
            m_Placement.m_CurScreenPos = oto::Vector2{s.x, s.y} - m_Placement.OffsetPos;
            // A centre that projects below the screen gives a limit of 0: a y of -40 becomes 0,
            // while 620 stays 620.
            m_Placement.m_MaxScreenY = std::max(0.0f, cam->WorldToScreenPoint(m_EarInCenterVec).y);
        }
    }
    UpdatePosition({0, 0});
}
