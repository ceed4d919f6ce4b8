// The decoration scene (entering, leaving, focusing a new model) and the VIP level's offer.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/data/GameData.h"
#include "src/data/ModelGld.h"
#include "src/frame/GameEvents.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameUiControl.h"
#include "src/ui/NuvSoundManager.h"

using oto::NextFrame;
using oto::WaitForEndOfFrame;
using oto::WaitForSeconds;
using oto::WaitForSecondsRealtime;

namespace {

// Runs the decoration scene and the VIP offer as timed coroutines that block UI input at their
// start and give it back at their end. Entering and leaving tween the camera between the start
// view and the Decoration pose. Focusing a new model only sets a target angle: UpdateCameraRotate
// does the turning, while curStatus is SceneView, and the coroutine watches its progress. The
// handled VIP results lead to StartButtonPressed, with VipRewardValue set to zero unless the
// reward was earned.
void SetVipStatus(const oto::Handle<GameUiControl>& pUi, int pStatus) {
    if (pUi && pUi->VipPanelAnim) pUi->VipPanelAnim->SetInteger("CurStatus", pStatus);
}

}  // namespace

oto::Co GameManager::StartUnlockScene(float pTime) {
    StopVipParticles();
    SendEvent("Decoration_enter");
    SetPagePlace("Level{0}_In_Decoration", GameData::Instance().GameCurLevel());
    SetVipStatus(UiControl, 0);
    if (PlayerAnim) PlayerAnim->gameObject()->SetActive(false);
    NuvEvents::SetCanvasAlpha(SettingPanelKey, false, 0.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(StartPanelKey, false, 0.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(ScenePanelKey, true, 1.0f, 0.2f);
    SetUiInput(false);
    // Current and target angle are reset together, so the camera step has no leftover turn to ease
    // through.
    m_CamEulrY = m_CamEulrToY = 0;
    EnableCamAutoMove = m_RotateDelayTime;

    const GameCameraPose& decoration = GameCameraPoses::Get(GameCameraPoseId::Decoration);
    if (m_MainCam) {
        // The tween can outlive this block, so the callback holds its own handle and tests it at
        // each step; the link also ties the tween to the camera.
        oto::Handle<oto::Camera> cam = m_MainCam;
        oto::TweenManager::Value(m_OutCamView, m_UnlockScenCamView, pTime,
                                 [cam](float v) {
                                     if (cam) cam->fieldOfView = v;
                                 })
            .SetEase(oto::Ease::OutQuad)
            .SetLink(cam.get());
        oto::DOLocalRotate(m_MainCam->transform(), decoration.cameraEulerAngles, pTime).SetEase(decoration.cameraEase);
    }
    if (CamRootTrans)
        oto::DOLocalMove(CamRootTrans.get(), decoration.rigPosition, pTime).SetEase(decoration.rigEase);
    // As long as the tweens, so input returns when the camera has arrived.
    co_await WaitForSeconds{pTime};
    SetUiInput(true);
}

oto::Co GameManager::EndUnlockScene(float pTime) {
    SetVipStatus(UiControl, 0);
    NuvEvents::SetCanvasAlpha(SettingPanelKey, true, 1.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(StartPanelKey, true, 1.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(ScenePanelKey, false, 0.0f, 0.2f);
    SetUiInput(false);
    if (PlayerAnim) PlayerAnim->gameObject()->SetActive(true);

    if (CamRotateRoot) oto::DOLocalRotate(CamRotateRoot.get(), {0, 0, 0}, pTime).SetEase(oto::Ease::OutQuad);
    if (m_MainCam) {
        oto::Handle<oto::Camera> cam = m_MainCam;
        oto::TweenManager::Value(m_UnlockScenCamView, m_OutCamView, pTime,
                                 [cam](float v) {
                                     if (cam) cam->fieldOfView = v;
                                 })
            .SetEase(oto::Ease::OutQuad)
            .SetLink(cam.get());
        oto::DOLocalRotate(m_MainCam->transform(), m_CamDefaultEulr, pTime).SetEase(oto::Ease::OutQuad);
    }
    if (CamRootTrans)
        oto::DOLocalMove(CamRootTrans.get(), m_CamRootDefaultPos, pTime).SetEase(oto::Ease::OutQuad);
    co_await WaitForSeconds{pTime};

    // The VIP panel was set to 0 at the start and returns to 1 only now, with the camera back, and
    // only on a VIP level.
    if (IsVipLevel(GameData::Instance().GameCurLevel(), m_VipOffsetLv)) SetVipStatus(UiControl, 1);
    curStatus = GameStatus::Prepare;
    SetUiInput(true);
    // Matches CamRotateRoot, which was tweened to zero, so the stored angles agree with what is on
    // screen.
    m_CamEulrY = m_CamEulrToY = 0;
    SetPagePlace("Level{0}_Pre_Level", GameData::Instance().GameCurLevel());
    // Entering stopped the particles. They restart only if the VIP panel is still showing, which
    // CreateCustomPlayer prevents when there is no offer.
    if (UiControl && UiControl->VipPanelAnim && UiControl->VipPanelAnim->gameObject()->activeInHierarchy()) {
        for (auto& particle : UiControl->VipMoneyParticles) {
            if (!particle) continue;
            particle->gameObject()->SetActive(true);
            particle->Play();
        }
    }
}

void GameManager::CameraFocusModel(const ModelGld& pGld, oto::GameObject* pModel,
                                   std::function<void()> pEndAc) {
    StartCoroutine(CameraFocusModelRoutine(pGld, pModel, std::move(pEndAc)));
}

// The model data is taken by value because the coroutine runs on after CameraFocusModel has
// returned and its reference may be gone. The object is held by a handle, so its destruction can
// be noticed after a wait.
oto::Co GameManager::CameraFocusModelRoutine(ModelGld pGld, oto::Handle<oto::GameObject> pModel,
                                             std::function<void()> pEndAc) {
    if (!pModel) {
        // The callback runs without a model too, so a caller that continues from it is not left
        // hanging.
        if (pEndAc) pEndAc();
        co_return;
    }
    // The camera step turns at about a third of its usual rate until this is set back to 1.
    m_CameRotateFactor = 0.33f;
    // Categories "1" and "2" stay at full size. Others start at scale zero and grow once the
    // camera faces them.
    const bool grown = pGld.Category == "1" || pGld.Category == "2";
    pModel->transform()->SetLocalScale(grown ? oto::Vector3(1, 1, 1) : oto::Vector3(0, 0, 0));
    SetUiInput(false);
    NuvEvents::SetCanvasAlpha(ScenePanelKey, false, 0.0f, 0.2f);
    // A value of 10 or more stops the countdown, so the automatic sweep cannot move the target
    // during the focus.
    EnableCamAutoMove = 100;
    co_await WaitForEndOfFrame{};
    if (!pModel) {
        m_CameRotateFactor = 1;
        SetUiInput(true);
        if (pEndAc) pEndAc();
        co_return;
    }

    // The turn is measured from the rig as it stands unturned: the rig turns with
    // CamRotateRoot, so measuring from the turned rig would count the current turn twice.
    float target = 0;
    oto::Handle<oto::GameObject> probe = oto::World::Current().CreateGameObject("CameraFocusProbe");
    if (probe && CamRootTrans) {
        oto::Transform* frame = CamRotateRoot ? CamRotateRoot->parent() : CamRootTrans->parent();
        oto::Vector3 at = CamRootTrans->localPosition();
        // When the rig is a direct child of CamRotateRoot, its local position is relative to that
        // root. Adding the root's own offset expresses it in the parent's frame, where the probe
        // is placed.
        if (CamRotateRoot && CamRootTrans->parent() == CamRotateRoot.get())
            at += CamRotateRoot->localPosition();
        probe->transform()->SetParent(frame, false);
        probe->transform()->SetLocalPosition(at);
        probe->transform()->LookAt(pModel->transform()->position());
        const float y = probe->transform()->localEulerAngles().y;
        // The rig angle lies 180 degrees from the probe's heading, shifted so that it stays around
        // zero: 200 gives 20, 150 gives -30, and 0 stays 0.
        target = y > 0 ? y - 180.0f : (y < 0 ? y + 180.0f : 0.0f);
        target = std::clamp(target, m_CamEulrLimit.x, m_CamEulrLimit.y);
    }
    // This model has a fixed angle. It is set after the clamp, so the limits above are not applied
    // to it.
    if (pModel->name() == "plant_002(Clone)") target = 48;
    oto::Debug::Log(pModel->name());
    co_await WaitForEndOfFrame{};

    if (probe) oto::Destroy(probe.get());
    // The sweep will later continue in the direction of this turn.
    m_CamAutoMoveLeft = target > m_CamEulrY;
    // The easing closes only part of the gap each frame, so the loop below accepts a difference of
    // 1 degree. It also ends if the model disappears or the scene is left.
    m_CamEulrToY = target;
    if (pModel && CamRootTrans) {
        const oto::Vector3 p = pModel->transform()->position();
        // A model at z = 0 leaves the rig where it is. Otherwise (10, 0, 4) gives factor 0.6 and
        // moves the rig to (3.6, 15.4, 33).
        if (p.z != 0) {
            const float a = p.z > 2 ? 0.6f : 0.7f;
            oto::DOLocalMove(CamRootTrans.get(), {p.x * 0.36f, (p.y + 22) * 0.7f, (p.z + 51) * a}, 0.5f)
                .SetEase(oto::Ease::OutQuad);
        }
    }
    // The turn runs in the decoration camera step; it only runs in the decoration scene.
    while (pModel && curStatus == GameStatus::SceneView && std::abs(m_CamEulrY - m_CamEulrToY) > 1)
        co_await NextFrame{};

    m_CameRotateFactor = 1;
    // Below 10, so the countdown runs again and the sweep resumes after about 1.5 seconds.
    EnableCamAutoMove = 1.5f;
    if (pEndAc) pEndAc();
    GameEvents::RefreshUnlockModelAc();
    if (pModel) oto::DOScale(pModel->transform(), 1.0f, 0.5f).SetEase(oto::Ease::OutBack);
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) {
        sound->PlaySound("_Sounds/chimes_magical_bells_06", SoundLayer::Main, false, nullptr, 1.0f);
    }
    if (m_MainCam) {
        if (auto* particle = m_MainCam->GetComponentInChildren<oto::ParticleSystem>(true)) {
            particle->gameObject()->SetActive(true);
            particle->Play();
        }
    }
    // The first wait covers the scale tween; the second second-long pause runs in real time.
    co_await WaitForSeconds{0.5f};
    co_await WaitForSecondsRealtime{1.0f};

    if (CamRootTrans) {
        const GameCameraPose& decoration = GameCameraPoses::Get(GameCameraPoseId::Decoration);
        oto::DOLocalMove(CamRootTrans.get(), decoration.rigPosition, 0.5f).SetEase(decoration.rigEase);
    }
    if (UiControl) UiControl->UpdateUnlockUis();
    NuvEvents::SetCanvasAlpha(ScenePanelKey, true, 1.0f, 0.2f);
    SetUiInput(true);
}

void GameManager::OnVipClickResultEvent(bool pReady) {
    // A ready answer needs nothing here. Otherwise the offer is dropped and the level starts
    // without its reward.
    if (pReady) return;
    SendEvent("VIP_popup_RV_Not_Ready");
    GameData::Instance().VipRewardValue = 0;
    StartButtonPressed();
}

// The level starts whether or not the reward was earned; only a failure clears VipRewardValue
// first.
void GameManager::OnVipStartResultEvent(bool pReward) {
    if (pReward) {
        SendEvent("VIP_popup_RV_Taped");
        StartButtonPressed();
        StopVipParticles();
        return;
    }
    SendEvent("VIP_popup_RV_Failed");
    GameData::Instance().VipRewardValue = 0;
    StartButtonPressed();
}

oto::Co GameManager::ProcessVipAbandon() {
    SetUiInput(false);
    SetVipStatus(UiControl, 100);
    StopVipParticles();
    co_await WaitForSeconds{0.85f};
    // The handle is kept across the waits, so the panel that was opened is also the one that
    // shrinks.
    oto::Handle<oto::GameObject> abandon = UiControl ? UiControl->VipAbandonUi : nullptr;
    if (abandon) {
        abandon->SetActive(true);
        // Set to zero first so that the tween grows the panel from nothing.
        abandon->transform()->SetLocalScale({0, 0, 0});
        oto::DOScale(abandon->transform(), 1.0f, 0.3f).SetEase(oto::Ease::OutBack);
    }
    co_await WaitForSeconds{1.8f};
    if (abandon) oto::DOScale(abandon->transform(), 0.0f, 0.3f).SetEase(oto::Ease::InBack);
    // Slightly longer than the 0.3 second shrink, so the panel is gone from view before
    // CreateCustomPlayer switches it off.
    co_await WaitForSeconds{0.4f};
    // Passing true refuses the offer even on a VIP level: an ordinary patient replaces the VIP
    // one, the reward is cleared and the start UI comes back.
    CreateCustomPlayer(true);
    SetUiInput(true);
}
