/*
 * Fades swellings by lowering their alpha while the pad is dragged over them, with no painting of
 * textures. Show gathers and initialises the swellings, so drags rely on it having run. A press
 * lowers the pad, each drag moves it and casts a camera ray through its collider, and the result
 * of that ray switches the mist on or off. A release lifts the pad, stops the mist and shows the
 * tips again.
 */
#include "src/tools/GameToolHandlerEraseSwellingOut.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventInterfaces.h"
#include "src/data/GameConfig.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/tools/EraserStrokes.h"
#include "src/tools/GameToolCollider.h"

void GameToolHandlerEraseSwellingOut::Fields(oto::FieldReader& r) {
    GameToolHandler::Fields(r);
    r("SelfParticle", SelfParticle);
}

void GameToolHandlerEraseSwellingOut::InitObstacles(const LevelGld& pLevelGld) {
    GameToolHandler::InitObstacles(pLevelGld);
    if (EarCenterTrans) EarCenterTrans->SetActive(false);
    AllObstacles.clear();
    m_OutClips = LoadClips({"_Sounds/bingkuai"});
}

void GameToolHandlerEraseSwellingOut::ReadyToShow() {
    GameToolHandler::ReadyToShow();
}

void GameToolHandlerEraseSwellingOut::Show(int pStep) {
    GameToolHandler::Show(pStep);
    // Searched for at this point and not in InitObstacles, so swellings added under the parent in
    // between are included.
    AllObstacles = eraser::LayersUnder(OutEarParent(), ObstacleType::EraseSwelling);
    for (const auto& swelling : AllObstacles)
        swelling->Init(ToolType::EraseSwellingOut, ObstacleType::EraseSwelling);
    // The pad starts lifted at local z 1; a press tweens it to 0 and a release back to 1.
    if (oto::Transform* pad = PrefabRootTransform()) pad->SetLocalPosition({0, 0, 1});
    if (ToolTips.empty()) CreateToolTips(1.6f);
    ShowToolTips();
}

void GameToolHandlerEraseSwellingOut::ShowToolTips() {
    if (!IsNewTool()) return;
    eraser::WalkTips(
        AllObstacles, true, [this](std::size_t i, const oto::Vector3& p) { ShowTipAt(i, p); },
        [this](std::size_t i) {
            if (i < ToolTips.size() && ToolTips[i]) ToolTips[i]->SetActive(false);
        });
}

void GameToolHandlerEraseSwellingOut::UpdatePosition(const oto::Vector2& pDelta) {
    if (oto::Camera* cam = MainCamera()) m_Placement.Place(*cam, *transform(), pDelta);
}

void GameToolHandlerEraseSwellingOut::StopMist() {
    if (SelfParticle) SelfParticle->Stop(true);
}

void GameToolHandlerEraseSwellingOut::ProcessPress(bool pDown, const oto::PointerEventData& pData) {
    GameToolHandler::ProcessPress(pDown, pData);
    oto::Transform* pad = PrefabRootTransform();
    if (pDown) {
        // The pad touches down.
        if (pad != nullptr) oto::DOLocalMoveZ(pad, 0, 0.2f);
        UpdatePosition(pData.delta);
    } else {
        if (pad != nullptr) oto::DOLocalMoveZ(pad, 1, 0.2f);
        // The mist is otherwise stopped only by a drag that finds no swelling, so lifting the
        // finger has to stop it here.
        StopMist();
        ShowToolTips();
    }
}

void GameToolHandlerEraseSwellingOut::PlayIceSound() {
    if (!SelfAudio) return;
    // Looping is switched on only while the source has no clip yet; once it has one, the loop
    // setting is left alone.
    if (!SelfAudio->clip) SelfAudio->loop = true;
    PlayWorkSound(m_OutClips, 0.075f, false);
}

void GameToolHandlerEraseSwellingOut::ProcessDrag(int pStatus, const oto::PointerEventData& pData) {
    if (pStatus != 1) return;
    UpdatePosition(pData.delta);
    oto::Camera* cam = MainCamera();
    if (cam == nullptr || !CurCollider) return;
    const oto::Vector3 screen = cam->WorldToScreenPoint(CurCollider->transform()->position());
    oto::RaycastHit hit;
    // Stays false both when the ray misses and when the hit has no matching layer, and either case
    // stops the mist below.
    bool worked = false;
    if (oto::Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit, eraser::kRayLength,
                              eraser::kObstacleLayerMask)) {
        // The speed is alpha per second, scaled by the frame time: a speed of 0.5 and a frame of
        // 0.02 s take 0.01 off, so 1 becomes 0.99.
        const float fall = GameConfig::Instance().ScarSwellingSpeed * oto::Time::deltaTime();
        for (GameObstacleHandler* swelling : eraser::LayersAt(hit, TargetObstacle)) {
            worked = true;
            swelling->ColorAlpha = std::clamp(swelling->ColorAlpha - fall, 0.0f, 1.0f);
            // ColorAlpha holds the progress and the material only mirrors it, so a swelling
            // without ChangeToMat still counts down and finishes.
            if (swelling->ChangeToMat) swelling->ChangeToMat->color.a = swelling->ColorAlpha;
            // The swelling is done as soon as its alpha drops under kGoneAlpha; an alpha equal to
            // it is not enough.
            if (swelling->ColorAlpha < kGoneAlpha) ReportFinished(*swelling);
            PlayIceSound();
        }
    }
    if (worked) {
        StartVibration();
        if (SelfParticle) SelfParticle->Play(true);
        HideToolTips();
    } else {
        StopMist();
    }
}
