/*
 * Covers the canal wall with drops and lets the tool clear them by dragging, in one of two ways.
 * The sprayer finishes each drop it touches at once. Any other tool here works in two passes held
 * in m_Status: first each drop has to be foamed, and only when none is left unfoamed does further
 * rubbing fade them out. Each drag moves the tool first, so the drops under it are looked up at
 * its new place.
 */
#include "src/tools/GameToolHandlerWater.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/EventInterfaces.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"

using oto::Vector3;

namespace {

constexpr int kModelLayerMask = 16;

}  // namespace

void GameToolHandlerWater::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
    const int count = oto::Random::Range(20, 30);
    for (int i = 0; i < count; ++i) CreateDrop();
}

void GameToolHandlerWater::CreateDrop() {
    GameObstacleHandler* drop = GameObstacleHandler::Create(CurTool, TargetObstacle, InEarParent());
    if (drop == nullptr) return;
    AllObstacles.emplace_back(drop);
    const Vector3 origin = m_EarInCenterVec + Vector3{0, 0, 1} * oto::Random::Range(-0.2f, 1.5f);
    oto::Transform* t = drop->transform();
    // The roll stays within 45 degrees either way, so the drops land on one quarter of the wall
    // instead of all round it. The cast below follows the drop's own down direction and therefore
    // needs this rotation set first.
    t->SetLocalEulerAngles({10, 0, oto::Random::Range(-45.0f, 45.0f)});
    if (oto::Transform* root = drop->RootTransform()) {
        const float s = oto::Random::Range(0.35f, 0.75f);
        root->SetLocalScale({s, s, s});
    }
    oto::RaycastHit hit;
    if (oto::Physics::Raycast(origin, -t->up(), hit, 100, kModelLayerMask)) t->SetPosition(hit.point);
    // Foam on the drops: each fades on its own, so each gets its own material.
    if (CurTool == ToolType::BubbleCreate && drop->ChangeToMat)
        drop->ChangeToMat = std::make_shared<oto::Material>(*drop->ChangeToMat);
}

void GameToolHandlerWater::UpdatePosition(const oto::Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    m_Placement.Follow(*cam, *transform(), pDelta, kUpperBoundPoint);
}

void GameToolHandlerWater::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) UpdatePosition(pData.delta);
}

void GameToolHandlerWater::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessDrag(pStatus, pData);
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    // With nothing to work on (no foam left for the wiper, an obstacle resource missing) no
    // obstacle would ever report the tool done: the first move does, so the level goes on.
    if (AllObstacles.empty()) {
        if (m_GM) m_GM->CheckAllFinished();
        return;
    }
    if (CurTool == ToolType::Sprayer) {
        Spray();
    } else {
        Foam();
    }
}

void GameToolHandlerWater::Spray() {
    const auto under = ObstaclesUnderTool();
    // A drop already flung off stays in the list until it leaves the trigger: finishing it
    // again does nothing.
    for (GameObstacleHandler* drop : under) ReportFinished(*drop);
    if (!under.empty()) GameVibrationTool::ShakeMedium();
}

void GameToolHandlerWater::Foam() {
    const auto under = ObstaclesUnderTool();
    if (m_Status == ToolStatus::None) {
        bool foamed = false;
        for (GameObstacleHandler* obstacle : under) {
            if (obstacle->SelfStatus != ProcessStaus::Start) continue;
            obstacle->SelfStatus = ProcessStaus::Step1;
            obstacle->ChangeMat();
            foamed = true;
        }
        if (!foamed) return;
        // Empty handles count as foamed, so a drop that no longer exists can't hold up the second
        // pass. With three drops, two at Step1 and the third foamed just now, the status becomes
        // Bubbled here, but fading starts with the next drag because of the return below.
        const bool allFoamed = std::all_of(AllObstacles.begin(), AllObstacles.end(), [](const auto& handle) {
            return !handle || handle->SelfStatus == ProcessStaus::Step1;
        });
        if (allFoamed) m_Status = ToolStatus::Bubbled;
        return;
    }
    if (m_Status != ToolStatus::Bubbled) return;
    // Fading goes by drag events, not by time, so a finger held still fades nothing. The alpha is
    // tested after the change, which lets a drop be reported on the very event that takes it below
    // kGoneAlpha.
    for (GameObstacleHandler* obstacle : under) {
        oto::Debug::LogError("FFFFFF ");
        obstacle->ChangeColor(-kFoamFadeRate);
        if (obstacle->ColorAlpha < kGoneAlpha) ReportFinished(*obstacle);
    }
    if (!under.empty()) GameVibrationTool::ShakeMedium();
}

// A zero move runs the normal placement, so the tool is already in place before the first touch.
void GameToolHandlerWater::OnShowArrived() {
    UpdatePosition({0, 0});
}
