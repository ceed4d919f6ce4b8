/*
 * Ties the spray's sound and cone to the finger being down, and erases scars along the camera's
 * line of sight through the nozzle. InitObstacles creates, collects and initialises the layers in
 * one go, so Show can walk them for tips at once. A press starts the effects, drags move the
 * bottle and paint at the pace of the cool-down, and a release ends the effects and brings the
 * tips back.
 */
#include "src/tools/GameToolHandlerEraseScarOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/EraserStrokes.h"
#include "src/tools/GameToolCollider.h"
#include "src/ui/NuvSoundManager.h"

namespace {
constexpr const char* kBottleSound = "_Sounds/spray_bottle_14";
}

void GameToolHandlerEraseScarOut::Fields(oto::FieldReader& r) {
    GameToolHandler::Fields(r);
    r("SprayParticle", SprayParticle)("SprayAnim", SprayAnim);
}

void GameToolHandlerEraseScarOut::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    // The cone stays hidden until a press turns it on.
    if (SprayAnim) SprayAnim->SetActive(false);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    GameObstacleHandler::Create(ToolType::EraseScarOut, ObstacleType::EraseScar, OutEarParent(),
                                oto::Random::Range(1, 4), true);
    AllObstacles = eraser::LayersUnder(OutEarParent(), ObstacleType::EraseScar);
    // Init follows the search, so it reaches every layer found under the parent, not just the one
    // created above.
    for (const auto& scar : AllObstacles) scar->Init(ToolType::EraseScarOut, ObstacleType::EraseScar);
}

void GameToolHandlerEraseScarOut::Show(int pStep) {
    GameToolHandler::Show(pStep);
    if (ToolTips.empty()) CreateToolTips(1.6f);
    ShowToolTips();
}

void GameToolHandlerEraseScarOut::ShowToolTips() {
    if (!IsNewTool()) return;
    eraser::WalkTips(
        AllObstacles, true, [this](std::size_t i, const oto::Vector3& p) { ShowTipAt(i, p); },
        [this](std::size_t i) {
            if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
        });
}

void GameToolHandlerEraseScarOut::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pDelta);
}

void GameToolHandlerEraseScarOut::StopSounds() {
    // Stops by target object, which works because ProcessPress plays the hiss on this same
    // gameObject().
    if (auto* sounds = NuvFramework::NuvSoundManager::Instance()) sounds->StopOnTarget(gameObject());
}

void GameToolHandlerEraseScarOut::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        if (auto* sounds = NuvFramework::NuvSoundManager::Instance())
            sounds->PlaySound(kBottleSound, SoundLayer::Main, true, gameObject(), 0.25f);
        if (SprayAnim) SprayAnim->SetActive(true);
        UpdatePosition(pData.delta);
    } else {
        StopSounds();
        ShowToolTips();
        if (SprayAnim) SprayAnim->SetActive(false);
    }
}

void GameToolHandlerEraseScarOut::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    if (oto::Time::time() <= m_TimeCoolDown) return;
    // Set before the camera and collider checks, so a drag that ends at one of them still has to
    // wait out the cool-down.
    m_TimeCoolDown = oto::Time::time() + GameConfig::Instance().ScarOutCoolDown;
    oto::Camera* cam = MainCamera();
    if (cam == nullptr || !CurCollider) return;
    // The collider is projected to the screen and the ray then starts from the camera through that
    // point, so scars are hit where the nozzle appears in the picture, whatever way the bottle is
    // tilted.
    const oto::Vector3 screen = cam->WorldToScreenPoint(CurCollider->transform()->position());
    // Every layer the mist passes through, not only the nearest.
    const auto hits = oto::Physics::RaycastAll(cam->ScreenPointToRay({screen.x, screen.y, 0}), eraser::kRayLength,
                                               eraser::kObstacleLayerMask);
    for (const oto::RaycastHit& hit : hits) {
        for (GameObstacleHandler* scar : eraser::LayersAt(hit, TargetObstacle)) {
            bool painted = false;
            if (scar->PaintColor(hit.textureCoord, painted)) {
                ReportFinished(*scar);
                // The finger may still be down when the last scar goes, so the hiss is stopped
                // here without waiting for the release.
                if (IsFinished()) StopSounds();
            }
            // Checked for each layer in turn, so one puff through two scars can set off the
            // vibration and the particles twice.
            if (painted) {
                StartVibration();
                if (SprayParticle) SprayParticle->Play(true);
                HideToolTips();
            }
        }
    }
}
