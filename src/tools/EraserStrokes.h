#pragma once
// What the paint erasers share: finding the layers a ray met, the layers of a kind under an
// obstacle parent, the in-ear placement with its upper screen bound, and the hint walk over the
// layers ordered from the lowest up.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "src/obstacles/ObstacleType.h"

namespace oto {
class Camera;
class Transform;
struct RaycastHit;
}  // namespace oto
class GameObstacleHandler;
struct CanalPlacement;

namespace eraser {

// The obstacle layer: what the erasers' rays look for.
inline constexpr int kObstacleLayerMask = 256;
// How far an eraser's ray reaches.
inline constexpr float kRayLength = 100.0f;
// The canal's axis point the in-ear erasers turn towards.
inline const oto::Vector3 kEarInCenter{3.09f, 65.41f, -74.0f};

// The unfinished handlers of kind pKind on the hit object or above it, nearest first.
[[nodiscard]] std::vector<GameObstacleHandler*> LayersAt(const oto::RaycastHit& pHit, ObstacleType pKind);
// The in-ear erasers' ray from a nozzle along its down vector against the obstacle layer: the
// nearest hit on an object that carries a layer of kind pKind (done or not). Other tools'
// obstacles on the obstacle layer, such as a swelling lying over a stain, do not stop the ray:
// otherwise the part of the stain under them could never be washed.
[[nodiscard]] bool RaycastToLayer(const oto::Vector3& pOrigin, const oto::Vector3& pDirection,
                                  ObstacleType pKind, oto::RaycastHit& pHit);
// Every handler of kind pKind under pParent (inactive ones included), in hierarchy order; with
// no parent (no game manager) every one in the scene.
[[nodiscard]] std::vector<oto::Handle<GameObstacleHandler>> LayersUnder(oto::Transform* pParent,
                                                                         ObstacleType pKind);
// Canal surface placement of an in-ear eraser: while the anchor is unset it starts from the tool
// and the finger may go no higher on the screen than the canal's axis point.
void PlaceInCanal(CanalPlacement& pPlacement, const oto::Camera& pCam, oto::Transform& pTool,
                  const oto::Vector3& pEarInCenter, const oto::Vector2& pDelta);
// Where a layer's hint marker stands: its pivot, else its own position.
[[nodiscard]] oto::Vector3 MarkPoint(const GameObstacleHandler& pLayer);
// The hint walk: the layers ordered by world y, lowest first, marker i alongside; a finished
// layer hides marker i; an unfinished one shows marker i over its mark point, and with
// pFirstOnly the walk stops there.
void WalkTips(const std::vector<oto::Handle<GameObstacleHandler>>& pLayers, bool pFirstOnly,
              const std::function<void(std::size_t, const oto::Vector3&)>& pShow,
              const std::function<void(std::size_t)>& pHide);
// Draws a number from a shuffle bag, refilling it with pFill when empty.
[[nodiscard]] int DrawFromBag(std::vector<int>& pBag, const std::vector<int>& pFill);

}  // namespace eraser
