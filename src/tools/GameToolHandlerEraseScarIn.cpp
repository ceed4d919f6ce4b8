/*
 * Erases scar layers in the canal with strokes that are limited in time: each drag moves the tool,
 * but only one outside the cool-down casts a ray from the nozzle and paints what it meets. The
 * layer is created and collected in InitObstacles, then initialised in ReadyToShow, so those two
 * have to run in that order. The looping of control is between drags, which paint and hide the
 * tips, and a release, which shows them again.
 */
#include "src/tools/GameToolHandlerEraseScarIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
constexpr const char* kSpraySound = "_Sounds/erneipenqiang";
}

void GameToolHandlerEraseScarIn::Fields(oto::FieldReader& r) {
    GameToolHandler::Fields(r);
    r("SprayParticle", SprayParticle);
}

void GameToolHandlerEraseScarIn::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    m_EarInCenterVec = eraser::kEarInCenter;
    // The bag is static, so its remaining numbers carry over from one tool to the next. Its fill
    // holds nothing but 1s, so a refill brings no other number.
    const int n = eraser::DrawFromBag(RandomList, kBagFill);
    // The tool and obstacle kinds come from the base class's fields, and the search below and
    // ReadyToShow use the same ones; a fixed kind in just one place would leave the new layer out.
    GameObstacleHandler::Create(CurTool, TargetObstacle, InEarParent(), n, true);
    AllObstacles = eraser::LayersUnder(InEarParent(), TargetObstacle);
}

void GameToolHandlerEraseScarIn::ReadyToShow() {
    GameToolHandler::ReadyToShow();
    // A layer may have gone since InitObstacles, and the loop below does not check its handles.
    std::erase_if(AllObstacles, [](const oto::Handle<GameObstacleHandler>& h) { return !h; });
    for (const auto& layer : AllObstacles) layer->Init(CurTool, TargetObstacle);
}

void GameToolHandlerEraseScarIn::Show(int pStep) {
    GameToolHandler::Show(pStep);
    if (auto* sounds = NuvFramework::NuvSoundManager::Instance())
        sounds->PlaySound(kSpraySound, SoundLayer::Main, true, gameObject(), 1.0f);
    if (ToolTips.empty()) CreateToolTips(1.8f);
    ShowToolTips();
}

void GameToolHandlerEraseScarIn::Hide(int pStep) {
    GameToolHandler::Hide(pStep);
    if (auto* sounds = NuvFramework::NuvSoundManager::Instance()) sounds->StopOnTarget(gameObject());
}

void GameToolHandlerEraseScarIn::ShowToolTips() {
    if (!IsNewTool()) return;
    eraser::WalkTips(
        AllObstacles, false, [this](std::size_t i, const oto::Vector3& p) { ShowTipAt(i, p); },
        [this](std::size_t i) {
            if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
        });
}

void GameToolHandlerEraseScarIn::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) eraser::PlaceInCanal(m_Placement, *cam, *transform(), m_EarInCenterVec, pDelta);
}

void GameToolHandlerEraseScarIn::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

void GameToolHandlerEraseScarIn::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    // One puff per cool-down: faster moves in between only move the spray.
    if (oto::Time::time() <= m_TimeCoolDown) return;
    // The cool-down starts before the collider and ray checks, so a puff that misses uses it up
    // too. With a ScarOutCoolDown of 0.1, a puff at 2.0 blocks painting up to and including 2.1.
    m_TimeCoolDown = oto::Time::time() + GameConfig::Instance().ScarOutCoolDown;
    if (!CurCollider) return;
    oto::Transform* nozzle = CurCollider->transform();
    oto::RaycastHit hit;
    if (!eraser::RaycastToLayer(nozzle->position(), -nozzle->up(), TargetObstacle, hit)) return;
    for (GameObstacleHandler* scar : eraser::LayersAt(hit, TargetObstacle)) {
        bool painted = false;
        if (scar->PaintColor(hit.textureCoord, painted)) ReportFinished(*scar);
        // The mist shows only when a scar took paint; a ray that hits a layer without painting it
        // leaves the tips up.
        if (painted) {
            if (SprayParticle) SprayParticle->Play(true);
            HideToolTips();
        }
    }
}

void GameToolHandlerEraseScarIn::OnShowArrived() {
    UpdatePosition({0, 0});
}
