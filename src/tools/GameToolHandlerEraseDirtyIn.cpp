/*
 * Turns drags in the canal into strokes on a dirt layer: a drag moves the tool, casts a ray out of
 * its nozzle and paints the layers found at the hit point, and a layer that comes back as done
 * goes to ReportFinished. InitObstacles fills AllObstacles and has to run before ReadyToShow,
 * which prunes and initialises that same list. Show and a finger release walk it again for the
 * tips.
 */
#include "src/tools/GameToolHandlerEraseDirtyIn.h"

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/EraserStrokes.h"
#include "src/tools/GameToolCollider.h"
#include "src/ui/NuvSoundManager.h"

namespace {
constexpr const char* kSpraySound = "_Sounds/erneipenqiang";
}

void GameToolHandlerEraseDirtyIn::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    m_EarInCenterVec = eraser::kEarInCenter;
    m_DirtNumber = eraser::DrawFromBag(RandomList, kBagFill);
    // Created before the search below, which looks under the same parent, so the new layer is in
    // place when AllObstacles is gathered.
    GameObstacleHandler::Create(ToolType::EraseDirtyIn, ObstacleType::EraseDirty, InEarParent(), m_DirtNumber,
                                true);
    AllObstacles = eraser::LayersUnder(InEarParent(), ObstacleType::EraseDirty);
}

void GameToolHandlerEraseDirtyIn::ReadyToShow() {
    // Emptied handles go first, because the loop below calls through each handle without a check.
    std::erase_if(AllObstacles, [](const oto::Handle<GameObstacleHandler>& h) { return !h; });
    for (const auto& layer : AllObstacles) layer->Init(ToolType::EraseDirtyIn, ObstacleType::EraseDirty);
}

void GameToolHandlerEraseDirtyIn::Show(int pStep) {
    GameToolHandler::Show(pStep);
    // The sound is tied to this tool's own object, and Hide stops it through that same object.
    if (auto* sounds = NuvFramework::NuvSoundManager::Instance())
        sounds->PlaySound(kSpraySound, SoundLayer::Main, true, gameObject(), 1.0f);
    if (ToolTips.empty()) CreateToolTips(1.6f);
    ShowToolTips();
}

void GameToolHandlerEraseDirtyIn::Hide(int pStep) {
    GameToolHandler::Hide(pStep);
    if (auto* sounds = NuvFramework::NuvSoundManager::Instance()) sounds->StopOnTarget(gameObject());
}

void GameToolHandlerEraseDirtyIn::ShowToolTips() {
    if (!IsNewTool()) return;
    eraser::WalkTips(
        AllObstacles, true, [this](std::size_t i, const oto::Vector3& p) { ShowTipAt(i, p); },
        [this](std::size_t i) {
            if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
        });
}

void GameToolHandlerEraseDirtyIn::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) eraser::PlaceInCanal(m_Placement, *cam, *transform(), m_EarInCenterVec, pDelta);
}

void GameToolHandlerEraseDirtyIn::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    if (pDown) {
        UpdatePosition(pData.delta);
    } else {
        ShowToolTips();
    }
}

void GameToolHandlerEraseDirtyIn::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    if (!CurCollider) return;
    oto::Transform* nozzle = CurCollider->transform();
    oto::RaycastHit hit;
    // The ray leaves along the collider's negative up axis, so the stroke lands where the nozzle
    // points and not under the finger.
    if (!eraser::RaycastToLayer(nozzle->position(), -nozzle->up(), TargetObstacle, hit)) return;
    for (GameObstacleHandler* layer : eraser::LayersAt(hit, TargetObstacle)) {
        // Reset for each layer, so a stroke on one layer cannot set off the vibration for the
        // next.
        bool painted = false;
        if (layer->PaintColor(hit.textureCoord, painted)) ReportFinished(*layer);
        if (painted) {
            StartVibration();
            HideToolTips();
        }
    }
}

void GameToolHandlerEraseDirtyIn::OnShowArrived() {
    UpdatePosition({0, 0});
}
