/*
 * Stateless helpers for gripping and pulling an obstacle. RunTips feeds each tween step to
 * SetTips, while AdvancePull keeps its progress on the obstacle itself. ShowPullHint and
 * EndPullHint work as a pair on the game manager's hand hint.
 */
#include "src/tools/PickingTips.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"

namespace picking {

void SetTips(oto::SkinnedMeshRenderer* pMesh, float pWeight) {
    if (pMesh != nullptr && pMesh->blendShapeCount() > 0) pMesh->SetBlendShapeWeight(0, pWeight);
}

oto::Tween RunTips(oto::SkinnedMeshRenderer* pMesh, float pFrom, float pTo, float pSeconds,
                   oto::Object* pOwner, std::function<void()> pDone) {
    // The tween outlives this call, so the lambda holds a handle, not the raw pointer; SetTips
    // skips a null mesh.
    oto::Handle<oto::SkinnedMeshRenderer> mesh(pMesh);
    oto::Tween t =
        oto::TweenManager::Value(pFrom, pTo, pSeconds, [mesh](float v) { SetTips(mesh.get(), v); });
    if (pOwner != nullptr) t.SetLink(pOwner);
    if (pDone) t.OnComplete(std::move(pDone));
    return t;
}

// Each call adds one frame's time, so call it once per frame: from 0.5 at speed 2, a 0.02 s frame
// gives 0.54. pMax must not be negative, since std::clamp needs ordered bounds.
void AdvancePull(GameObstacleHandler& pObstacle, float pSpeed, float pMax) {
    pObstacle.AnimProgress = std::clamp(pObstacle.AnimProgress + oto::Time::deltaTime() * pSpeed, 0.0f, pMax);
    if (oto::Animator* anim = pObstacle.SelfAnimator.get()) anim->Play("play", 0, pObstacle.AnimProgress);
}

oto::Vector3 AboveBody(GameObstacleHandler& pObstacle) {
    oto::Transform* root = pObstacle.RootTransform();
    return root != nullptr ? root->TransformPoint({0, 0.5f, 0}) : pObstacle.transform()->position();
}

void ShowPullHint(GameManager* pGM, bool pNewTool) {
    if (pGM == nullptr) return;
    pGM->HandType = HandTipType::UpDown;
    if (pNewTool) pGM->PlayHandTipAnim(0);
}

void EndPullHint(GameManager* pGM) {
    if (pGM == nullptr) return;
    pGM->HandType = HandTipType::Circle8;
    pGM->StopHandTipAnim();
}

}  // namespace picking
