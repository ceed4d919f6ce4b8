/*
 * Sets up one or two swellings for the step, then lets each drag move the pad and lower the alpha
 * of the swellings it reaches until they are reported finished. The current tool picks one of two
 * ways to find them: in the canal, the base class's list of obstacles under the tip; on the outer
 * ear, a physics ray through the pad's screen point. Both end in Wipe, and the pad is moved before
 * either looks.
 */
#include "src/tools/GameToolHandlerSwellingWipe.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"

namespace {

// A bit mask, not a layer index: 256 is 1 << 8, so the ray tests layer 8 alone.
constexpr int kObstacleLayerMask = 256;

}  // namespace

void GameToolHandlerSwellingWipe::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    // Drops whatever the base call left in the list, so it holds only the swellings made below.
    AllObstacles.clear();

    // One or two distinct swellings of the three.
    std::vector<int> numbers{1, 2, 3};
    std::shuffle(numbers.begin(), numbers.end(), oto::Random::Generator());
    // Range leaves out its upper bound, so one or two numbers stay: 3, 1, 2 with a draw of 2 keeps
    // 3 and 1.
    numbers.resize(static_cast<std::size_t>(oto::Random::Range(1, 3)));
    const ObstacleType kind = InEar() ? ObstacleType::SwellingIn : ObstacleType::SwellingOut;
    for (int n : numbers) {
        GameObstacleHandler* swelling =
            GameObstacleHandler::Create(CurTool, kind, InEar() ? InEarParent() : OutEarParent(), n, true);
        if (swelling == nullptr) continue;
        swelling->ChangeMat();
        AllObstacles.emplace_back(swelling);
    }
}

void GameToolHandlerSwellingWipe::UpdatePosition(const oto::Vector2& pDelta) {
    PlaceInOrOnEar(InEar(), m_CanalPlacement, m_PlanePlacement, pDelta);
}

void GameToolHandlerSwellingWipe::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) UpdatePosition(pData.delta);
}

void GameToolHandlerSwellingWipe::Wipe(GameObstacleHandler& pSwelling) {
    // The step is not scaled by frame time, so fading follows the number of drag calls.
    pSwelling.ChangeColor(-GameConfig::Instance().SwellingSpeed);
    if (pSwelling.ColorAlpha < kGoneAlpha) ReportFinished(pSwelling);
}

void GameToolHandlerSwellingWipe::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    if (InEar()) {
        const auto under = ObstaclesUnderTool();
        for (GameObstacleHandler* swelling : under) Wipe(*swelling);
        if (!under.empty()) StartVibration();
        return;
    }
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    // The ray starts from the pad's shifted point rather than from the raw pointer position.
    const oto::Vector2 point = m_PlanePlacement.m_CurScreenPos + m_PlanePlacement.OffsetPos;
    oto::RaycastHit hit;
    if (!oto::Physics::Raycast(cam->ScreenPointToRay({point.x, point.y, 0}), hit, 100, kObstacleLayerMask))
        return;
    // The collider may sit on a child of the obstacle, hence the search through the parents.
    auto* swelling = hit.collider != nullptr
                         ? hit.collider->gameObject()->GetComponentInParent<GameObstacleHandler>()
                         : nullptr;
    // Other obstacles of the outer ear share its layer; the pad only fades swellings.
    if (swelling != nullptr && swelling->SelfType == TargetObstacle && !swelling->IsCompleted())
        Wipe(*swelling);
    StartVibration();
}

void GameToolHandlerSwellingWipe::OnShowArrived() {
    // A zero delta places the pad in the canal without moving it; on the outer ear it waits for
    // the first press.
    if (InEar()) UpdatePosition({0, 0});
}
