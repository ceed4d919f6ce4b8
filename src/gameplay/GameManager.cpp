/*
 * Runs the game scene's set-up, its per-frame clocks and its links to ads, popups, analytics and
 * the platform SDK. Start fills the references the scene left empty, then subscribes to events,
 * fits the fields of view to the screen, applies the sound settings and starts the
 * PrepareStartGame coroutine. Update then advances the timers, offers queued popups to the dialog
 * manager and turns the camera. OnDestroy undoes the subscriptions and the back-key registration.
 * The singletons it talks to may be absent, and the calls to them are then skipped.
 */
#include "src/gameplay/GameManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "src/ads/NuvAdsBtnRv.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/AdsItemData.h"
#include "src/data/GameData.h"
#include "src/frame/GameEvents.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameCameraPoses.h"
#include "src/gameplay/GameCameraTransitionTool.h"
#include "src/gameplay/GameOperationControl.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/platform/GameVibrationTool.h"
#include "src/platform/NuvPlatformSdkManager.h"
#include "src/tools/GameToolHandler.h"
#include "src/ui/NuvBackEventService.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvSoundManager.h"

using NuvAnalysis::NuvAnalysisManager;
using NuvFramework::NuvDialogManager;

// Start raises both durations to 120 on one channel, and statics outlive the manager. Without this
// reset, a later run in the same process would inherit those values.
void GameManager::ResetStatics() {
    s_Instance = nullptr;
    hairColor = 1;
    FullScreenAdsDurationWithRV = 45;
    FullScreenAdsDurationWithFV = 30;
}

void GameManager::Fields(oto::FieldReader& r) {
    r("CurPlayLevel", CurPlayLevel)("m_VipOffsetLv", m_VipOffsetLv);
    r("UseFullToolUis", UseFullToolUis);
    r("m_MainCam", m_MainCam)("m_UiCam", m_UiCam);
    r("CamRootTrans", CamRootTrans.objectHandle())("CamRotateRoot", CamRotateRoot.objectHandle());
    r("m_OutCamView", m_OutCamView)("m_InEarCamView", m_InEarCamView)("m_UnlockScenCamView",
                                                                      m_UnlockScenCamView);
    r("m_CamRootDefaultPos", m_CamRootDefaultPos)("m_CamDefaultEulr", m_CamDefaultEulr);
    r("m_CamEulrLimit", m_CamEulrLimit)("m_RotateDelayTime", m_RotateDelayTime);
    r("m_CameRotateFactor", m_CameRotateFactor)("m_UnlockBtnHideAlpha", m_UnlockBtnHideAlpha);
    r("CamTransTool", CamTransTool);
    r("PlayerAnim", PlayerAnim)("AnimController", AnimController);
    r("EarOutMode", EarOutMode)("EarInModel", EarInModel);
    r("ObstaclesParentOutEar", ObstaclesParentOutEar.objectHandle());
    r("ObstaclesParentInEar", ObstaclesParentInEar.objectHandle());
    r("ToolsParent", ToolsParent.objectHandle())("LightInEars", LightInEars);
    r("FinishParticle", FinishParticle)("ToolCompleteParticle", ToolCompleteParticle)("ScreenShotCam",
                                                                                      ScreenShotCam);
    r("UiControl", UiControl)("operationControl", operationControl)("StartPanel", StartPanel);
    r("ToolUiParentCanvas", ToolUiParentCanvas)("UiHandTipAnim", UiHandTipAnim)("TipImages", TipImages);
    r("HandType", HandType)("VipStartRvBtn", VipStartRvBtn)("SkipRvBtn", SkipRvBtn)("SkipRvImage",
                                                                                    SkipRvImage);
    r("DebugSelectBtn", DebugSelectBtn)("m_EventSystem", m_EventSystem);
    r("StartPanelKey", StartPanelKey)("ScenePanelKey", ScenePanelKey)("SettingPanelKey", SettingPanelKey);
    r("SceneShopKey", SceneShopKey)("ToolShopKey", ToolShopKey);
    r("FullScreenAdsDuration", FullScreenAdsDuration)("m_AdEnableLevel", m_AdEnableLevel);
    r("StaticPageAdsPlatforms", StaticPageAdsPlatforms)("PageAdsPlatforms", PageAdsPlatforms);
    r("ToponAdsPlatforms", ToponAdsPlatforms);
}

// Sets the button both ways, so its state in the scene does not matter: outside debug mode it is
// hidden even if it was saved as active.
void GameManager::Awake() {
    if (DebugSelectBtn) DebugSelectBtn->SetActive(NuvFramework::GlobalSettingData::Instance().isDebugMode);
}

void GameManager::Start() {
    SetPagePlace("Level{0}_Pre_Level", GameData::Instance().GameCurLevel());
    // While this is false, UpdatePopupQueue leaves the queue alone, and popups added through
    // AddPop wait.
    EnableAutoPop = false;
    if (auto* sdk = NuvFramework::NuvPlatformSdkManager::Instance()) {
        sdk->Init();
        sdk->Login();
    }
    oto::Screen::sleepTimeoutNever = true;
    // The tables and first skins again, but not the launch counter: the start-up root counted
    // this launch already, and counting it here too would report every launch twice.
    GameData::Instance().InitGLD();
    GameData::Instance().InitSkinData();
    if (NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::P4399) {
        FullScreenAdsDurationWithRV = 120;
        FullScreenAdsDurationWithFV = 120;
    }
    // Replaces the value that Fields reads for this member, on all channels, P4399 included.
    FullScreenAdsDuration = 30;

    // Has to come before SubscribeEvents, which connects the press and drag callbacks only when a
    // surface is known.
    if (!operationControl) operationControl = GetComponentInChildren<GameOperationControl>(true);
    // Set in Start rather than Awake, so code that runs earlier, such as another object's Awake,
    // cannot count on finding this manager here.
    s_Instance = this;
    if (!m_MainCam) m_MainCam = oto::Camera::main();
    // The dialog manager's own camera wins over the one set in the scene. Without it, the search
    // climbs from uiParent itself through its parents to the nearest camera, but only if m_UiCam
    // is still empty.
    if (auto* dialogs = NuvDialogManager::Instance()) {
        if (dialogs->UiCamera) {
            m_UiCam = dialogs->UiCamera;
        } else if (dialogs->uiParent) {
            for (oto::Transform* t = dialogs->uiParent->transform(); t != nullptr && !m_UiCam;
                 t = t->parent()) {
                m_UiCam = t->gameObject()->GetComponent<oto::Camera>();
            }
        }
    }
    if (!m_EventSystem) m_EventSystem = oto::EventSystem::current();
    oto::Screen::multiTouchEnabled = false;
    if (ScreenShotCam) ScreenShotCam->SetActive(false);

    NuvFramework::NuvBackEventService::Register(this);
    SubscribeEvents();
    // Must happen once per manager, because the scaling multiplies the fields in place.
    ScaleViewsToScreen(oto::Screen::width(), oto::Screen::height());

    GameVibrationTool::ApplyStoredShakeSetting();
    if (auto* sound = NuvFramework::NuvSoundManager::Instance()) {
        // The stored settings say "enabled" and the call takes "muted", hence the negation. Muting
        // comes before the music starts, so a player who switched music off does not hear its
        // beginning; the track is started either way.
        sound->MuteSoundByLayer(SoundLayer::Music, !GameData::EnableBgMusic());
        sound->MuteSoundByLayer(SoundLayer::Main, !GameData::EnableEffectMusic());
        sound->PlaySound("_Sounds/bgm_001", SoundLayer::Music, true, nullptr, 0.5f);
    }
    StartCoroutine(PrepareStartGame());

    // On Oppo the canvas fades to full alpha and takes touches; on other channels it fades to zero
    // and lets them through. Both take 0.2 seconds.
    const bool oppo =
        NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::Oppo;
    NuvEvents::SetCanvasAlpha("JumptoGameCenter", oppo, oppo ? 1.0f : 0.0f, 0.2f);
}

// The flag makes a second call do nothing. An event calls each of its listeners, so subscribing
// twice would handle one button click or one ad reward twice. A listener added here needs its
// counterpart in UnsubscribeEvents.
void GameManager::SubscribeEvents() {
    if (m_Subscribed) return;
    m_Subscribed = true;
    NuvEvents::uiButtonClickEvent.Add(this, &GameManager::OnButtonClick);
    GameEvents::SelectLevelAc.Add(this, &GameManager::OnSelectLevelEvent);
    NuvEvents::fullScreenAdsResultAc.Add(this, &GameManager::OnFullScreenAdsReward);
    NuvEvents::pageAdsCloseEvent.Add(this, &GameManager::OnPageAdsClosed);
    NuvEvents::rewardVideoResultEvent.Add(this, &GameManager::OnRvResultEvent);
    if (NuvAds::NuvAdsBtnRv* vip = VipStartRvBtn.get()) {
        vip->OnRvClickAc.Add(this, &GameManager::OnVipClickResultEvent);
        vip->OnRewardAc.Add(this, &GameManager::OnVipStartResultEvent);
    }
    if (NuvAds::NuvAdsBtnRv* skip = SkipRvBtn.get())
        skip->OnRewardAc.Add(this, &GameManager::OnSkipRvResultEvent);
    if (GameOperationControl* surface = operationControl.get()) {
        // The surface keeps these callbacks, and UnsubscribeEvents does not clear them. They hold
        // a handle instead of a bare pointer, so a touch that arrives after the manager is gone is
        // ignored.
        oto::Handle<GameManager> self = this;
        surface->OnPressEvent = [self](bool down, oto::PointerEventData& data) {
            if (self) self->OnPressEvent(down, data);
        };
        surface->OnDragEvent = [self](int status, oto::PointerEventData& data) {
            if (self) self->OnDragEvent(status, data);
        };
    }
}

// Each Remove names the same object and method as its Add. Clearing the flag lets SubscribeEvents
// connect everything again later.
void GameManager::UnsubscribeEvents() {
    if (!m_Subscribed) return;
    m_Subscribed = false;
    NuvEvents::uiButtonClickEvent.Remove(this, &GameManager::OnButtonClick);
    GameEvents::SelectLevelAc.Remove(this, &GameManager::OnSelectLevelEvent);
    NuvEvents::fullScreenAdsResultAc.Remove(this, &GameManager::OnFullScreenAdsReward);
    NuvEvents::pageAdsCloseEvent.Remove(this, &GameManager::OnPageAdsClosed);
    NuvEvents::rewardVideoResultEvent.Remove(this, &GameManager::OnRvResultEvent);
    // Buttons already gone took their callbacks with them.
    if (NuvAds::NuvAdsBtnRv* vip = VipStartRvBtn.get()) {
        vip->OnRvClickAc.Remove(this, &GameManager::OnVipClickResultEvent);
        vip->OnRewardAc.Remove(this, &GameManager::OnVipStartResultEvent);
    }
    if (NuvAds::NuvAdsBtnRv* skip = SkipRvBtn.get())
        skip->OnRewardAc.Remove(this, &GameManager::OnSkipRvResultEvent);
}

// Also works when Start never ran, since the subscription flag is then still false. The instance
// is cleared only if it is this object: a newer manager may already have taken its place.
void GameManager::OnDestroy() {
    UnsubscribeEvents();
    NuvFramework::NuvBackEventService::Unregister(this);
    if (s_Instance.get() == this) s_Instance = nullptr;
}

// Each call multiplies the current values, so repeated calls add up. On a 1080 by 2400 screen the
// factor is 1.249: a field of 35 becomes 43.7, and a second call would make it 54.6.
void GameManager::ScaleViewsToScreen(int pWidth, int pHeight) {
    const float factor = GameCameraPoses::ScreenFactor(pWidth, pHeight);
    m_InEarCamView *= factor;
    m_UnlockScenCamView *= factor;
    m_OutCamView *= factor;
}

void GameManager::Update() {
    const float dt = oto::Time::deltaTime();
    // Counts down without stopping at zero, so a negative value means the wait ended that long
    // ago. FuScAdsTime runs the other way and grows.
    waitFullScreenTimer -= dt;
    FuScAdsTime += dt;
    UpdatePlayTime(dt);
    UpdatePopupQueue();
    UpdateCameraRotate();
}

void GameManager::UpdatePlayTime(float pDelta) {
    m_TimeCount += pDelta;
    // The comparison is strict and the remainder is dropped: at 60.02 seconds one minute is
    // counted and the count restarts from 0, not 0.02. One long frame of 130 seconds also counts
    // as a single minute.
    if (m_TimeCount > 60.0f) {
        m_TimeCount = 0;
        GameData::AddPlayedMinute();
    }
    // Added whatever curStatus is, so time spent outside play counts too.
    GameData::Instance().LevelPlayedTime += pDelta;
}

// Offers the queue again on each frame while it has entries. Nothing in this method takes an entry
// out.
void GameManager::UpdatePopupQueue() {
    if (!EnableAutoPop || m_PopQue.empty()) return;
    if (auto* dialogs = NuvDialogManager::Instance()) dialogs->OpenQueuedPopup(m_PopQue);
}

void GameManager::AddPop(const NuvFramework::NuvPopQue& pQue) {
    m_PopQue.push_back(pQue);
}

// Counts from the level being played, not from the stored one: after level 7 it stores 8. The
// lower bound turns a CurPlayLevel of -1, which would give 0, into level 1.
void GameManager::MoveToNextLevel() {
    GameData::Instance().SetGameCurLevel(std::max(1, CurPlayLevel + 1));
}

// An open popup blocks operation in every status, so the camera and tools do not react behind a
// dialog.
bool GameManager::enableOperation() const {
    if (auto* dialogs = NuvDialogManager::Instance(); dialogs != nullptr && dialogs->hasPopup()) return false;
    return curStatus == GameStatus::Play || curStatus == GameStatus::SceneView;
}

bool GameManager::IsOnEar(ToolType pType) { return IsOuterEarTool(pType); }

// Returns true even without an SDK manager, when nothing has been done.
bool GameManager::ProcessBackKeyEvent() {
    if (auto* sdk = NuvFramework::NuvPlatformSdkManager::Instance()) sdk->Exit();
    return true;
}

void GameManager::OnApplicationQuit() {
    // A level equal to the limit already counts as finished. With a limit of 10, quitting at level
    // 9 sends the event and quitting at 10 does not.
    if (GameData::Instance().GameCurLevel() >= GameData::Instance().GameEndLimitLv) return;
    auto* analysis = NuvAnalysisManager::Instance();
    if (analysis != nullptr) analysis->SendEventByDic("Game_end", {{"Quit", analysis->CurPagePlace}});
}

void GameManager::OnApplicationPause(bool pPaused) {
    // Only going into the pause is reported, not coming back. The event key is the same as for
    // quitting, so one session can send several "Game_end" events, told apart by "Quit" and
    // "Pause".
    if (pPaused || GameData::Instance().GameCurLevel() >= GameData::Instance().GameEndLimitLv) return;
    auto* analysis = NuvAnalysisManager::Instance();
    if (analysis != nullptr) analysis->SendEventByDic("Game_end", {{"Pause", analysis->CurPagePlace}});
}

void GameManager::OnApplicationFocus(bool pFocus) {
    // Regaining focus does not start the vibration again.
    if (!pFocus) GameVibrationTool::StopShakeCon();
}

void GameManager::SendEvent(const std::string& pKey) const {
    if (auto* analysis = NuvAnalysisManager::Instance()) analysis->SendEvent(pKey);
}

void GameManager::SendEventByDic(const std::string& pKey,
                                 const std::map<std::string, std::string>& pDic) const {
    if (auto* analysis = NuvAnalysisManager::Instance()) analysis->SendEventByDic(pKey, pDic);
}

// Replaces only the first "{0}": "Level{0}_Pre_Level" with level 5 becomes "Level5_Pre_Level".
// Text without the placeholder is stored as it is. The page stays current until the next call and
// goes out with the quit and pause events.
void GameManager::SetPagePlace(const std::string& pFormat, int pLevel) const {
    auto* analysis = NuvAnalysisManager::Instance();
    if (analysis == nullptr) return;
    std::string page = pFormat;
    if (const auto at = page.find("{0}"); at != std::string::npos)
        page.replace(at, 3, std::to_string(pLevel));
    analysis->CurPagePlace = page;
}

// Switches the whole event system, not a single canvas, so each call with false needs a later one
// with true.
void GameManager::SetUiInput(bool pEnabled) {
    if (m_EventSystem) m_EventSystem->SetEnabled(pEnabled);
}

// Returns null without a dialog manager, when no dialog was created, or when the dialog holds no
// popup component, so callers have to check the result.
NuvFramework::NuvPopupBase* GameManager::OpenPopup(const std::string& pPath) {
    auto* dialogs = NuvDialogManager::Instance();
    if (dialogs == nullptr) return nullptr;
    oto::GameObject* go = dialogs->CreateNewDialog(pPath, false, true);
    if (go == nullptr) return nullptr;
    auto* popup = go->GetComponentInChildren<NuvFramework::NuvPopupBase>(true);
    if (popup == nullptr) {
        // No such popup: the stand-in object would only lie about in the scene.
        oto::Debug::LogWarning("GameManager -> no popup " + pPath);
        oto::Destroy(go);
    }
    return popup;
}
