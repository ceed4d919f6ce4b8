#pragma once
// What the three tweezers share: closing and opening their tips (blend shape 0 of the tweezers'
// mesh, 0 open to 100 closed), where a hint marker stands over an obstacle, the hand hint of a
// grip, and the grip-and-pull step that plays an obstacle's pull animation up to its progress.
#include <functional>

#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"

namespace oto {
class Object;
class SkinnedMeshRenderer;
}  // namespace oto
class GameManager;
class GameObstacleHandler;

namespace picking {

// Runs blend shape 0 of pMesh from pFrom to pTo in pSeconds; pDone at the end (also without a
// mesh, after the same time).
oto::Tween RunTips(oto::SkinnedMeshRenderer* pMesh, float pFrom, float pTo, float pSeconds,
                   oto::Object* pOwner, std::function<void()> pDone = {});
// Sets blend shape 0 at once (nothing without a mesh or a shape).
void SetTips(oto::SkinnedMeshRenderer* pMesh, float pWeight);
// AnimProgress += frame time * pSpeed, clamped to [0, pMax]; the obstacle's animator then plays
// "play" at that normalised time, so its pull follows the finger.
void AdvancePull(GameObstacleHandler& pObstacle, float pSpeed, float pMax);

// Half a unit up from the obstacle's body, in the body's own space (where a marker stands over
// it); the obstacle's own position when it has no body.
[[nodiscard]] oto::Vector3 AboveBody(GameObstacleHandler& pObstacle);
// Something is gripped: the hand hint moves up and down, and plays at once while the tool is new.
void ShowPullHint(GameManager* pGM, bool pNewTool);
// The pull is done: the hand hint goes back to circling, stopped.
void EndPullHint(GameManager* pGM);

}  // namespace picking
