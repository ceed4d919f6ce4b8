/*
 * Turns physics trigger events into the list of obstacles a tool can work on. An entering collider
 * is traced to its obstacle, filtered by kind and completion and listed once; an exit takes it off
 * again.
 */
#include "src/tools/GameToolCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "src/obstacles/GameObstacleHandler.h"

namespace {

GameObstacleHandler* ObstacleOf(oto::Collider* pOther) {
    if (pOther == nullptr || pOther->gameObject() == nullptr) return nullptr;
    return pOther->gameObject()->GetComponentInParent<GameObstacleHandler>();
}

}  // namespace

void GameToolCollider::Fields(oto::FieldReader& r) {
    r("TargetObstacle", TargetObstacle);
}

void GameToolCollider::OnTriggerEnter(oto::Collider* pOther) {
    GameObstacleHandler* obstacle = ObstacleOf(pOther);
    if (obstacle == nullptr || obstacle->SelfType != TargetObstacle || obstacle->IsCompleted()) return;
    std::erase_if(CurObstacles, [](const auto& h) { return !h; });
    if (std::find(CurObstacles.begin(), CurObstacles.end(), obstacle) != CurObstacles.end()) return;
    CurObstacles.emplace_back(obstacle);
    ProcessTriggerEnter(pOther);
}

void GameToolCollider::OnTriggerExit(oto::Collider* pOther) {
    GameObstacleHandler* obstacle = ObstacleOf(pOther);
    if (obstacle == nullptr) return;
    std::erase_if(CurObstacles, [obstacle](const auto& h) { return !h || h == obstacle; });
    // Runs for obstacles that were never listed too, such as those of another kind, so an override
    // can't assume an earlier ProcessTriggerEnter.
    ProcessTriggerExit(pOther);
}
