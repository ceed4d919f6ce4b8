/*
 * Carries one tool from its creation to its removal. Create loads the template and runs Init,
 * which picks the obstacle kind, hangs in the current skin and prepares sound, vibration and the
 * mute listener. Show flies the tool in, presses steer the camera and the hand hint, IsFinished
 * tests the obstacles, Hide moves the tool out and DestroyTool removes it with its obstacles and
 * markers. AllObstacles and ToolTips are shared by the hint methods and the finish test. The two
 * placement structs at the end turn finger movement into a tool position, on the canal wall or on
 * a flat plane.
 */
#include "src/tools/GameToolHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/platform/GameVibrationTool.h"
#include "src/tools/GameToolCollider.h"
#include "src/ui/NuvDialogManager.h"

using oto::Vector2;
using oto::Vector3;

namespace {

// Shares no bit with the obstacle mask 256 of the erasers, so obstacles lying on the wall do not
// catch the rays that place tools and obstacles.
constexpr int kModelLayerMask = 16;

// Pads to three digits: prefix "Tool_Spoon_" with 7 gives "Tool_Spoon_007". A longer number keeps
// all its digits, and the buffer has room for any 32-bit value.
std::string Numbered(std::string_view pPrefix, int pNumber) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", pNumber);
    return std::string(pPrefix) + digits;
}

// Where a tool waits before it flies in, and where it flies to.
struct ShowPose {
    Vector3 localPosition;
    Vector3 localEuler;
    bool alongX;  // outer-ear tools come in from the left; in-ear tools along the view
    // World x if alongX is set, otherwise world z; localPosition, by contrast, is relative to the
    // parent.
    float target;
};

ShowPose PoseOf(ToolType pType) {
    switch (pType) {
        case ToolType::Spoon:
            return {{3.239231f, 62.68528f, -60}, {0, 0, 0}, false, -71.72209f};
        case ToolType::SwellingWipeIn:
            return {{3.23394f, 61.94225f, -60}, {0, 0, 0}, false, -71.30466f};
        case ToolType::Sprayer:
        case ToolType::BubbleCreate:
        case ToolType::BubbleWipe:
        case ToolType::EraseDirtyIn:
            return {{3.037197f, 63.90124f, -59.5f}, {0, 0, -2.004f}, false, -71.80148f};
        case ToolType::BugClip:
            return {{3.258422f, 62.6215f, -60}, {0, 0, 0}, false, -73.70748f};
        case ToolType::EraseHurtIn:
            return {{3.35191f, 62.25473f, -60}, {0, 0, 4.745f}, false, -72.53401f};
        case ToolType::LaserInEar:
            return {{3.037197f, 63.2f, -60}, {0, 0, 3.456f}, false, -71.80148f};
        case ToolType::NeedleInEar:
            return {{3.243595f, 62.11641f, -60}, {0, 0, -1.883f}, false, -72.931725f};
        case ToolType::NeedlePimple:
            return {{-17.5f, 55.91414f, -59.98615f}, {0, 0, -20}, true, -4.452656f};
        case ToolType::FeatherOut:
            return {{-17.65f, 55.70258f, -53.41956f}, {-36.848f, 28.966f, -41.647f}, true, -5.230114f};
        case ToolType::SwellingWipeOut:
        case ToolType::EraseSwellingOut:
            return {{-17.65f, 56.31f, -54.43816f}, {10, -10, 0}, true, -4.72f};
        case ToolType::EraseScarOut:
            return {{-17.65f, 59.03135f, -54.34312f}, {0, -30, 0}, true, -5.459863f};
        case ToolType::LaserOutEar:
            return {{-17.5f, 57.58732f, -60.92773f}, {0, 0, 0}, true, -3.314048f};
        case ToolType::ClipThron:
            return {{-17.5f, 61.00562f, -60.80835f}, {0, 0, 0}, true, -4.58329f};
        default:
            // Swab, Scissors, Clip and FeatherIn have no case of their own and use this pose, as
            // would a newly added type.
            return {{3.185957f, 62.07961f, -60}, {0, 0, 0}, false, -72.42448f};
    }
}

// Outer-ear tools slide back out to the left, except the thorn tweezers, which go back up like
// the in-ear tools.
bool LeavesToTheLeft(ToolType pType) {
    return GameManager::IsOnEar(pType) && pType != ToolType::ClipThron;
}

bool IsOnEar(ToolType pType) {
    return GameManager::IsOnEar(pType);
}

void SetLightsActive(oto::GameObject* pRoot, bool pActive) {
    if (pRoot == nullptr) return;
    // Inactive objects are searched too; otherwise lights that were once switched off could not be
    // found to be switched on again.
    for (oto::Light* light : pRoot->GetComponentsInChildren<oto::Light>(true)) {
        light->gameObject()->SetActive(pActive);
    }
}

}  // namespace

GameToolHandler::GameToolHandler() : ToolToObstacleDic(ObstacleMap()) {}

const std::map<ToolType, ObstacleType>& GameToolHandler::ObstacleMap() {
    // Built once, on the first call, and shared from then on. FeatherIn and FeatherOut both work
    // on Crumb, so an obstacle kind does not lead back to a single tool.
    static const std::map<ToolType, ObstacleType> kMap = {
        {ToolType::Spoon, ObstacleType::Solid},
        {ToolType::Swab, ObstacleType::SwabObs},
        {ToolType::Scissors, ObstacleType::Hair},
        {ToolType::Clip, ObstacleType::Skin},
        {ToolType::NeedlePimple, ObstacleType::Pimple},
        {ToolType::FeatherIn, ObstacleType::Crumb},
        {ToolType::FeatherOut, ObstacleType::Crumb},
        {ToolType::Sprayer, ObstacleType::WaterObs},
        {ToolType::BubbleCreate, ObstacleType::BubbleCreate},
        {ToolType::BubbleWipe, ObstacleType::BubbleDirty},
        {ToolType::BugClip, ObstacleType::Bug},
        {ToolType::SwellingWipeIn, ObstacleType::SwellingIn},
        {ToolType::SwellingWipeOut, ObstacleType::SwellingOut},
        {ToolType::EraseDirtyIn, ObstacleType::EraseDirty},
        {ToolType::EraseHurtIn, ObstacleType::EraseHurt},
        {ToolType::EraseScarOut, ObstacleType::EraseScar},
        {ToolType::EraseSwellingOut, ObstacleType::EraseSwelling},
        {ToolType::LaserInEar, ObstacleType::LaserInEar},
        {ToolType::LaserOutEar, ObstacleType::LaserOurEar},
        {ToolType::ClipThron, ObstacleType::Throns},
        {ToolType::NeedleInEar, ObstacleType::PimpleInEar},
    };
    return kMap;
}

std::string GameToolHandler::ResourcePath(ToolType pType, int pIndex) {
    return Numbered("Tool_" + std::string(ToolTypeName(pType)) + "_", pIndex);
}

std::string GameToolHandler::SkinPath(ToolType pType, int pIndex) {
    return Numbered("_Skins/" + std::string(ToolTypeName(pType)) + "_", pIndex);
}

std::string GameToolHandler::ToolKeyOf(ToolType pType) {
    return "ToolTip_" + std::string(ToolTypeName(pType));
}

void GameToolHandler::ResetStatics() {
    // The count runs on from one tool to the next, so without this reset the choice of light would
    // depend on the tools created before.
    m_CurLight = 0;
}

// Gives null if the template cannot be loaded or has no handler on its root object, so the caller
// has to check. A handler that is returned has already been through Init.
GameToolHandler* GameToolHandler::Create(ToolType pType, oto::Transform* pParent) {
    const std::string path = ResourcePath(pType);
    auto prefab = oto::Prefab::Load(path);
    if (!prefab) {
        oto::Debug::LogError("工具预设不存在！ " + path);
        return nullptr;
    }
    oto::GameObject* go = oto::Instantiate(prefab, pParent);
    auto* handler = go != nullptr ? go->GetComponent<GameToolHandler>() : nullptr;
    if (handler == nullptr) {
        oto::Debug::LogError(path + " carries no tool handler");
        // Without a handler nothing could run or remove this instance, so it must not stay under
        // the parent.
        if (go != nullptr) oto::Destroy(go);
        return nullptr;
    }
    handler->Init(pType);
    return handler;
}

void GameToolHandler::Fields(oto::FieldReader& r) {
    r("PrefabRoot", PrefabRoot)("CurCollider", CurCollider)("ToolTips", ToolTips)("VibrationDuration",
                                                                                  VibrationDuration);
}

void GameToolHandler::Init(ToolType pType) {
    if (!CurCollider) CurCollider = GetComponentInChildren<GameToolCollider>(true);
    if (auto* dialogs = NuvFramework::NuvDialogManager::Instance()) {
        UiCamera = dialogs->UiCamera;
        // If the dialog manager has no camera set, the one above its UI parent is used. With
        // neither, UiCamera stays empty and ShowTipAt places its markers in screen pixels.
        if (!UiCamera && dialogs->uiParent) {
            UiCamera = dialogs->uiParent->GetComponentInParent<oto::Camera>();
        }
    }
    // Fetched before the camera, because the manager's own camera is the fallback when there is no
    // main one.
    m_GM = GameManager::Instance();
    MainCam = oto::Camera::main();
    if (!MainCam && m_GM) MainCam = m_GM->m_MainCam;
    // Has to be set before OnSelectToolEvent is called below, which ignores a name that does not
    // belong to CurTool.
    CurTool = pType;

    const std::string name(ToolTypeName(pType));
    if (auto it = ToolToObstacleDic.find(pType); it != ToolToObstacleDic.end()) {
        TargetObstacle = it->second;
        if (CurCollider) CurCollider->TargetObstacle = it->second;
    } else {
        oto::Debug::LogError("未配置 工具[" + name + "] 可以操作的污垢类型");
    }

    // Parks the tool ten units below its parent until Show gives it its entry pose.
    transform()->SetLocalPosition({0, -10, 0});
    // The first skin goes in by the same path as a skin chosen later, so both get the same light
    // treatment.
    OnSelectToolEvent(name, 1);

    // This marker object is not put under the tool, so it does not go away with it; DestroyTool
    // and OnDestroy remove it themselves.
    oto::GameObject* center = oto::CreatePrimitive(oto::PrimitiveType::Cube);
    center->SetName("EarCenterTrans_" + name);
    EarCenterTrans = center;

    SelfAudio = GetComponent<oto::AudioSource>();
    if (!SelfAudio) SelfAudio = gameObject()->AddComponent<oto::AudioSource>();
    // The fly-in sound plays on a source of its own, so it never stands in for a work sound.
    oto::GameObject* oneShot = oto::GameObject::Create("ToolOneShotAudio");
    oneShot->transform()->SetParent(transform(), false);
    m_OneShotAudio = oneShot->AddComponent<oto::AudioSource>();
    for (oto::AudioSource* source : {SelfAudio.get(), m_OneShotAudio.get()}) {
        source->playOnAwake = false;
        source->loop = false;
        // Sets the state at the start; later changes of the setting arrive through
        // OnMuteAudioEvent.
        source->mute = !GameData::EnableEffectMusic();
    }
    // The flag keeps a repeated Init from adding the listener twice.
    if (!m_MuteSubscribed) {
        NuvEvents::muteAudiEvent.Add(this, &GameToolHandler::OnMuteAudioEvent);
        m_MuteSubscribed = true;
    }
    InitVibration();
}

oto::Transform* GameToolHandler::PrefabRootTransform() const {
    oto::GameObject* root = PrefabRoot.get();
    return root != nullptr ? root->transform() : nullptr;
}

oto::Camera* GameToolHandler::MainCamera() const {
    if (MainCam) return MainCam.get();
    return oto::Camera::main();
}

// Takes child 0 of the skin parent as the model, which holds because OnSelectToolEvent empties
// that parent before it puts in a new skin.
oto::GameObject* GameToolHandler::SkinModel() const {
    oto::Transform* root = PrefabRootTransform();
    if (root == nullptr || root->childCount() == 0) return nullptr;
    return root->GetChild(0)->gameObject();
}

void GameToolHandler::OnSelectToolEvent(const std::string& pType, int /*pIndex*/) {
    // The event carries the name of a tool type, and a choice made for another type is none of
    // this tool's business.
    if (pType != ToolTypeName(CurTool)) return;
    if (!PrefabRoot) {
        // A template without a skin parent gets one, so that the tool's own children stay.
        oto::GameObject* root = oto::GameObject::Create("PrefabRoot");
        root->transform()->SetParent(transform(), false);
        PrefabRoot = root;
    }
    oto::Transform* root = PrefabRootTransform();
    while (root->childCount() > 0) {
        oto::Transform* child = root->GetChild(root->childCount() - 1);
        // Destruction may take effect later than this call, so the child is detached first.
        // Otherwise childCount would not drop, the loop would not end, and the old skin would
        // still sit at index 0.
        child->SetParent(nullptr);
        oto::Destroy(child->gameObject());
    }

    const std::string path = SkinPath(CurTool, GameData::Instance().GetCurSkinByType(pType));
    auto prefab = oto::Prefab::Load(path);
    if (!prefab) {
        oto::Debug::LogError("工具预设不存在！ " + path);
        // Without a skin the tool's own lights still follow the level's light.
        PutInSkinLights(nullptr);
        return;
    }
    oto::GameObject* skin = oto::Instantiate(prefab, root);
    PutInSkinLights(skin);
}

// Leaves one light on and moves to the other with the next skin: with two lights, a count of 0
// keeps the first, 1 keeps the second and 2 the first again.
void GameToolHandler::KeepAlternateLight(oto::GameObject* pSkin) {
    const auto lights = pSkin->GetComponentsInChildren<oto::Light>(true);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        if (static_cast<int>(i) != m_CurLight % 2) lights[i]->gameObject()->SetActive(false);
    }
    ++m_CurLight;
}

void GameToolHandler::PutInSkinLights(oto::GameObject* pSkin) {
    // Without a game manager the level counts as normally lit.
    const bool dark = m_GM && m_GM->CurLightType != LightType::Normal;
    if (pSkin != nullptr && !IsOnEar(CurTool) && CurTool != ToolType::LaserInEar) {
        if (m_GM) m_GM->SetMatsByLight(pSkin, true);
        if (dark) KeepAlternateLight(pSkin);
    }
    // Searches from the tool's root rather than from the skin, so the needle's lights are set even
    // when no skin could be loaded. The laser below switches the lights of its skin alone.
    if (CurTool == ToolType::NeedleInEar) SetLightsActive(gameObject(), dark);
    if (CurTool == ToolType::LaserInEar && pSkin != nullptr) SetLightsActive(pSkin, dark);
}

void GameToolHandler::InitObstacles(const LevelGld& /*pLevelGld*/) {}

void GameToolHandler::Show(int /*pStep*/) {
    // Gravity belongs to the whole physics world, not to this tool, so showing a tool changes it
    // for all falling bodies.
    oto::Physics::gravity = {0, -10.8f, 0};
    PlayHandTip();
    // The entry sound is for tools that go into the ear; outer-ear tools come in silently.
    if (!IsOnEar(CurTool) && m_OneShotAudio) {
        static constexpr std::array<const char*, 3> kEnter = {"Sounds/enter ear", "Sounds/enter ear2",
                                                              "Sounds/enter ear3"};
        if (auto clip = oto::AssetLoader<oto::AudioClip>::Load(kEnter[oto::Random::Range(0, 3)])) {
            m_OneShotAudio->clip = clip;
            m_OneShotAudio->Play();
        }
    }
    if (m_GM) m_GM->HandType = HandTipType::Circle8;

    const ShowPose pose = PoseOf(CurTool);
    oto::Transform* t = transform();
    // A slide-out from Hide may still be running on this transform and would fight the fly-in over
    // the position.
    oto::DOKill(t);
    t->SetLocalPosition(pose.localPosition);
    t->SetLocalEulerAngles(pose.localEuler);
    if (pose.alongX) {
        // Both directions end in OnShowArrived, so work that needs the tool in place belongs there
        // and not straight after Show.
        oto::DOMoveX(t, pose.target, 0.3f).SetEase(oto::Ease::Linear).OnComplete([this] { OnShowArrived(); });
    } else {
        oto::DOMoveZ(t, pose.target, 0.3f).SetEase(oto::Ease::Linear).OnComplete([this] { OnShowArrived(); });
    }
}

void GameToolHandler::ReadyToShow() {}

void GameToolHandler::OnMuteAudioEvent(SoundLayer /*pLayer*/, bool /*pMute*/) {
    // The event's own values are ignored and the stored setting is read again, so this agrees with
    // what Init does.
    const bool mute = !GameData::EnableEffectMusic();
    if (SelfAudio) SelfAudio->mute = mute;
    if (m_OneShotAudio) m_OneShotAudio->mute = mute;
}

void GameToolHandler::Hide(int /*pStep*/) {
    // Hiding a tool is enough to mark it as used, whether or not its obstacles were finished.
    SetIsNewTool(false);
    if (m_GM) m_GM->StopHandTipAnim();
    oto::Transform* t = transform();
    oto::DOKill(t);
    if (LeavesToTheLeft(CurTool)) {
        oto::DOMoveX(t, -17.5f, 0.2f);
    } else {
        // The scale drops to zero on arrival, so the tool is seen going out and is then invisible
        // while its object lives on.
        oto::DOMoveZ(t, -60, 0.3f).OnComplete([t] { t->SetLocalScale({0, 0, 0}); });
    }
}

void GameToolHandler::ProcessDrag(int /*pStatus*/, const oto::PointerEventData& /*pData*/) {}

void GameToolHandler::MoveCamera(float pLocalZ) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    // Press and release can follow each other faster than the half second a move takes. Stopping
    // the old move keeps two of them from pulling the camera to different depths.
    m_CamTween.Kill();
    m_CamTween = oto::DOLocalMoveZ(cam->transform(), pLocalZ, 0.5f).SetEase(oto::Ease::InOutQuad);
}

// The hand hint stops while the finger is down and starts again on release. For outer-ear tools
// the camera also goes to local z -1 and back to 0; for in-ear tools it is left where it is.
void GameToolHandler::ProcessPress(bool pDown, const oto::PointerEventData& /*pData*/) {
    if (pDown) {
        if (m_GM) m_GM->StopHandTipAnim();
        if (IsOnEar(CurTool)) MoveCamera(-1);
    } else {
        if (IsOnEar(CurTool)) MoveCamera(0);
        PlayHandTip();
    }
}

void GameToolHandler::PlayHandTip() {
    if (m_GM) m_GM->PlayHandTipAnim(ToolKeyExists() ? 5.0f : 0.0f);
}

// More than a question: when nothing is left open it also marks the tool as used, stops the
// vibration and sends the camera back to 0. Obstacles that are already gone count as finished, and
// so does an empty list.
bool GameToolHandler::IsFinished() {
    for (const auto& obstacle : AllObstacles) {
        if (obstacle && !obstacle->IsCompleted()) return false;
    }
    SetIsNewTool(false);
    GameVibrationTool::StopShakeCon();
    MoveCamera(0);
    return true;
}

// Destroying the tool object alone would not be enough, since the markers are created under the
// dialog layer and the ear centre marker stands by itself. Handles whose object is already gone
// are skipped.
void GameToolHandler::DestroyTool() {
    UnsubscribeMute();
    if (EarCenterTrans) oto::Destroy(EarCenterTrans.get());
    for (const auto& obstacle : AllObstacles) {
        if (obstacle) oto::Destroy(obstacle->gameObject());
    }
    for (const auto& tip : ToolTips) {
        if (tip) oto::Destroy(tip.get());
    }
    oto::Destroy(gameObject());
}

void GameToolHandler::UnsubscribeMute() {
    // DestroyTool and later OnDestroy both come through here, and the flag turns the second call
    // into a no-op.
    if (!m_MuteSubscribed) return;
    NuvEvents::muteAudiEvent.Remove(this, &GameToolHandler::OnMuteAudioEvent);
    m_MuteSubscribed = false;
}

void GameToolHandler::OnDestroy() {
    // A tool that goes with its scene, without DestroyTool, must not stay on the hub.
    UnsubscribeMute();
    m_CamTween.Kill();
    // After DestroyTool the marker may be waiting for its destruction already, so it is not
    // destroyed a second time.
    if (EarCenterTrans && !EarCenterTrans->IsMarkedForDestroy()) oto::Destroy(EarCenterTrans.get());
}

bool GameToolHandler::IsNewTool() const {
    // A missing key reads as 0, which makes a tool that was never stored a new one.
    return oto::PlayerPrefs::GetInt(GetToolKey(), 0) == 0;
}

// The argument has no effect: any call stores 1, so passing true does not make the tool new again.
void GameToolHandler::SetIsNewTool(bool /*pValue*/) {
    oto::PlayerPrefs::SetInt(GetToolKey(), 1);
}

bool GameToolHandler::ToolKeyExists() const {
    return oto::PlayerPrefs::HasKey(GetToolKey());
}

void GameToolHandler::InitVibration() {
    const auto platform = oto::Application::platform();
    const bool patterns = platform == oto::RuntimePlatform::IPhonePlayer ||
                          (platform == oto::RuntimePlatform::OSXPlayer && oto::Application::isEditor());
    // On other platforms no pattern is loaded and VibrationDuration keeps the value from the
    // template.
    if (!patterns) return;
    // Stands in when the tool has no pattern; a pattern that is found brings its own duration.
    VibrationDuration = 0.2f;
    if (auto pattern = GameVibrationTool::LoadToolPattern(CurTool)) {
        VibrationFile = pattern->file;
        VibrationDuration = pattern->duration;
    }
}

void GameToolHandler::StartVibration() {
    // Calls that come while a pulse is running are dropped, so this can be called on each finger
    // move. The flag is cleared after the gate time chosen below.
    if (InVibration) return;
    InVibration = true;
    const auto platform = oto::Application::platform();
    const bool iOS = platform == oto::RuntimePlatform::IPhonePlayer;
    float gate = 0.2f;
    // A loaded pattern goes first. Otherwise iOS erasers get the common pulse, iOS lasers get it
    // in debug mode and a short 0.02 second pulse outside it, and the rest use the typed shake
    // with a gate of 0.2.
    if (VibrationFile && platform != oto::RuntimePlatform::Android) {
        // Loaded at the first pulse and kept, so later pulses do not load it again.
        if (!VibrationAsset)
            VibrationAsset = GameVibrationTool::LoadRumbleWaveForm(GameVibrationTool::kToolWaveAssetPath);
        GameVibrationTool::PlayVibration(VibrationFile->text, VibrationAsset.get());
        gate = VibrationDuration;
    } else {
        const bool eraser = CurTool == ToolType::EraseDirtyIn || CurTool == ToolType::EraseHurtIn ||
                            CurTool == ToolType::EraseScarOut;
        const bool laser = CurTool == ToolType::LaserInEar || CurTool == ToolType::LaserOutEar;
        const bool common =
            iOS && (eraser || (laser && NuvFramework::GlobalSettingData::Instance().isDebugMode));
        if (common) {
            GameVibrationTool::ShakeByParas(GameVibrationConfig::ComIntensity,
                                            GameVibrationConfig::ComSharpness, true);
            gate = GameVibrationConfig::ComDuration;
        } else if (iOS && laser) {
            GameVibrationTool::ShakeByParas(0.9f, 0.9f, true);
            // With so short a gate the pulse can repeat up to about 50 times a second, which feels
            // like a steady hum.
            gate = 0.02f;
        } else {
            GameVibrationTool::ShakeByType(7);
            gate = 0.2f;
        }
    }
    ConVibrationIndex = oto::TweenManager::DelayedCall(
        gate, [this] { InVibration = false; }, this);
}

void GameToolHandler::CreateToolTips(float pScale) {
    // A tool that was used before gets no markers at all, and ShowTipAt then ignores the indexes
    // it is given.
    if (!IsNewTool()) return;
    auto prefab = oto::Prefab::Load(CircleTipPrefab);
    if (!prefab) {
        oto::Debug::LogWarning(std::string("no hint marker ") + CircleTipPrefab);
        return;
    }
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    oto::Transform* parent =
        dialogs != nullptr && dialogs->uiParent ? dialogs->uiParent->transform() : nullptr;
    ToolTips.clear();
    // Makes one hidden marker per obstacle, so AllObstacles has to be filled before this is
    // called. Obstacles added later have no marker.
    for (std::size_t i = 0; i < AllObstacles.size(); ++i) {
        oto::GameObject* tip = oto::Instantiate(prefab, parent);
        tip->transform()->SetLocalScale({pScale, pScale, pScale});
        tip->SetActive(false);
        ToolTips.emplace_back(tip);
    }
}

void GameToolHandler::ShowTipAt(std::size_t pIndex, const Vector3& pWorld) {
    // Makes an index beyond the list, or a marker that is already destroyed, do nothing, so
    // callers need not check first.
    if (pIndex >= ToolTips.size() || !ToolTips[pIndex]) return;
    oto::GameObject* tip = ToolTips[pIndex].get();
    if (oto::Camera* cam = MainCamera()) {
        // The obstacle and the marker are seen by different cameras. The world point becomes a
        // pixel of the main camera, and the UI camera turns that pixel into a point of its own
        // space.
        const Vector3 screen = cam->WorldToScreenPoint(pWorld);
        if (UiCamera) {
            tip->transform()->SetPosition(UiCamera->ScreenToWorldPoint({screen.x, screen.y, 0}));
        } else {
            // An overlay canvas lays its children out in screen pixels.
            tip->transform()->SetPosition({screen.x, screen.y, 0});
        }
    }
    tip->SetActive(true);
}

void GameToolHandler::ShowToolTips() {
    if (ToolKeyExists()) return;
    // Here marker i belongs to obstacle i in list order, unlike in ShowTipsInOrder, where it
    // belongs to a place in the sorted order.
    for (std::size_t i = 0; i < ToolTips.size() && i < AllObstacles.size(); ++i) {
        const auto& obstacle = AllObstacles[i];
        if (obstacle && !obstacle->IsCompleted()) ShowTipAt(i, obstacle->transform()->position());
    }
}

// A larger z counts as nearer, because in-ear tools fly in from about -60 towards -72: an obstacle
// at -70 is marked before one at -73.
void GameToolHandler::ShowFirstUnfinishedTip(const std::function<Vector3(GameObstacleHandler&)>& pMarkPoint) {
    // The obstacle nearest the canal's entrance first.
    ShowTipsInOrder([](GameObstacleHandler& a,
                       GameObstacleHandler& b) { return a.transform()->position().z > b.transform()->position().z; },
                    pMarkPoint, true);
}

void GameToolHandler::ShowTipsInOrder(const std::function<bool(GameObstacleHandler&, GameObstacleHandler&)>& pBefore,
                                      const std::function<Vector3(GameObstacleHandler&)>& pMarkPoint,
                                      bool pFirstOnly) {
    if (!IsNewTool()) return;
    std::vector<GameObstacleHandler*> order;
    for (const auto& obstacle : AllObstacles) {
        if (obstacle) order.push_back(obstacle.get());
    }
    // Equal obstacles keep their order from AllObstacles, so a marker does not jump between them
    // from one call to the next. pBefore must be a strict comparison, giving false for two equal
    // obstacles.
    std::stable_sort(order.begin(), order.end(),
                     [&pBefore](GameObstacleHandler* a, GameObstacleHandler* b) { return pBefore(*a, *b); });
    // If the first in order is finished and the second is not, marker 0 is hidden and marker 1 is
    // shown. With pFirstOnly the walk ends there, and the markers after it stay as they were.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!order[i]->IsCompleted()) {
            ShowTipAt(i, pMarkPoint(*order[i]));
            if (pFirstOnly) return;
        } else if (i < ToolTips.size() && ToolTips[i]) {
            ToolTips[i]->SetActive(false);
        }
    }
}

// Each placement keeps its own screen position, so the one not chosen does not move along and goes
// on later from where it was left.
void GameToolHandler::PlaceInOrOnEar(bool pInEar, CanalPlacement& pCanal, PlanePlacement& pPlane,
                                     const Vector2& pDelta) {
    oto::Camera* cam = MainCamera();
    if (cam == nullptr) return;
    if (pInEar) {
        pCanal.Place(*cam, *transform(), pDelta);
    } else {
        pPlane.Place(*cam, *transform(), pDelta);
    }
}

void GameToolHandler::HideToolTips() {
    for (const auto& tip : ToolTips) {
        if (tip) tip->SetActive(false);
    }
}

void GameToolHandler::PlayWorkSound(const std::vector<std::shared_ptr<oto::AudioClip>>& pClips, float pPause,
                                    bool pClearAtEnd) {
    oto::AudioSource* source = SelfAudio.get();
    if (source == nullptr) return;
    // A paused source is not playing either. Without the second test, a sound held by the timer
    // below would count as ended and start over at the next move.
    const bool ended = !source->isPlaying() && !source->isPaused();
    // An empty clip means that a new sound is due, so one is drawn at random. With no clips to
    // draw from, the method leaves without setting a timer.
    if (!source->clip) {
        if (pClips.empty()) return;
        source->clip =
            pClips[static_cast<std::size_t>(oto::Random::Range(0, static_cast<int>(pClips.size())))];
        source->Play();
    } else if (ended) {
        source->SetTime(0);
        if (pClearAtEnd) {
            // Dropping the clip makes the next call draw a new one, so the sounds vary; otherwise
            // the same clip starts again from the beginning.
            source->clip = nullptr;
        } else {
            source->Play();
        }
    }
    // The sound runs only while the finger moves: each move grants it a little more time.
    if (m_WorkSoundPause > 0) oto::TweenManager::Cancel(m_WorkSoundPause);
    // Goes on from the point where the timer paused the sound.
    source->UnPause();
    // With a pause of 0.2 and a move every 0.05 seconds the timer is replaced before it can fire,
    // so the sound falls silent 0.2 seconds after the last move.
    m_WorkSoundPause = oto::TweenManager::DelayedCall(
        pPause,
        [this] {
            if (SelfAudio) SelfAudio->Pause();
        },
        this);
}

void GameToolHandler::ClearWorkSound() {
    if (!SelfAudio) return;
    SelfAudio->Stop();
    // With the clip gone, the next PlayWorkSound draws a new sound instead of replaying this one.
    SelfAudio->clip = nullptr;
}

std::vector<std::shared_ptr<oto::AudioClip>> GameToolHandler::LoadClips(
    std::initializer_list<const char*> pPaths) {
    std::vector<std::shared_ptr<oto::AudioClip>> clips;
    for (const char* path : pPaths) {
        // A clip that cannot be loaded is left out, so the result can be shorter than the list of
        // paths, or empty, which PlayWorkSound accepts.
        if (auto clip = oto::AssetLoader<oto::AudioClip>::Load(path)) clips.push_back(std::move(clip));
    }
    return clips;
}

oto::GameObject* GameToolHandler::InstantiateGroup(const std::string& pPath, oto::Transform* pParent) {
    auto prefab = oto::Prefab::Load(pPath);
    if (!prefab) {
        oto::Debug::LogError("obstacle group missing: " + pPath);
        return nullptr;
    }
    oto::GameObject* group = oto::Instantiate(prefab, pParent);
    if (m_GM) {
        Vector3 p = group->transform()->position();
        // Only the depth comes from the game manager; x and y stay as instantiated.
        p.z = m_GM->TakeObsDepth();
        group->transform()->SetPosition(p);
    }
    return group;
}

void GameToolHandler::SeatOnCanalWall(GameObstacleHandler& pObstacle) {
    oto::Transform* t = pObstacle.transform();
    const Vector3 pos = t->position();
    // The point on the canal's axis at the obstacle's own depth, so the direction taken from it
    // lies straight across the canal.
    const Vector3 p{3.32f, 64.44f, pos.z};
    const Vector3 toAxis = p - pos;
    // An obstacle on the axis has no direction to the wall, and normalizing a zero vector would
    // give no usable numbers.
    if (glm::length(toAxis) < 1e-5f) return;
    const Vector3 d = glm::normalize(toAxis);
    t->SetUp(d);
    oto::RaycastHit hit;
    // The ray runs from the axis outwards through the obstacle to the wall. For an obstacle 4
    // below the axis, d points straight up; a wall hit at y 60 seats it at 60.03, just clear of
    // the surface. Without a hit the obstacle is turned but not moved.
    if (oto::Physics::Raycast(p, -d, hit, 100, kModelLayerMask)) t->SetPosition(hit.point + d * 0.03f);
}

oto::Transform* GameToolHandler::InEarParent() const {
    return m_GM && m_GM->ObstaclesParentInEar ? m_GM->ObstaclesParentInEar.get() : nullptr;
}

oto::Transform* GameToolHandler::OutEarParent() const {
    return m_GM && m_GM->ObstaclesParentOutEar ? m_GM->ObstaclesParentOutEar.get() : nullptr;
}

// Returns a list of its own, so a caller can finish or remove obstacles while walking it even if
// the collider's list changes meanwhile.
std::vector<GameObstacleHandler*> GameToolHandler::ObstaclesUnderTool() const {
    std::vector<GameObstacleHandler*> out;
    if (!CurCollider) return out;
    for (const auto& obstacle : CurCollider->CurObstacles) {
        if (obstacle) out.push_back(obstacle.get());
    }
    return out;
}

void GameToolHandler::ReportFinished(GameObstacleHandler& pObstacle) {
    // Comes before the overall check, so that the check already meets this obstacle in its
    // finished state.
    pObstacle.ProcessFinished();
    if (m_GM) m_GM->CheckAllFinished();
}

// Placement.

void CanalPlacement::AnchorAtTool(const oto::Camera& pCam, const oto::Transform& pTool) {
    // Place sets the tool SurfaceOffset away from the wall along its up vector. Taking that off
    // again gives the wall point beneath the tool, provided up points to the axis.
    const Vector3 reference =
        AnchorOnSurfaceOffset ? pTool.position() - pTool.up() * SurfaceOffset : pTool.position();
    const Vector3 screen = pCam.WorldToScreenPoint(reference);
    // Place adds OffsetPos back before it casts its ray, so a first move of zero aims at the
    // reference point again and the tool does not jump.
    m_CurScreenPos = Vector2{screen.x, screen.y} - OffsetPos;
}

void CanalPlacement::AnchorAtTool(const oto::Camera& pCam, const oto::Transform& pTool, const Vector3& pUpperBound) {
    AnchorAtTool(pCam, pTool);
    // Kept in pixels as seen at this moment, so the bound does not follow a camera that moves
    // later.
    m_MaxScreenY = pCam.WorldToScreenPoint(pUpperBound).y;
}

bool CanalPlacement::Follow(const oto::Camera& pCam, oto::Transform& pTool, const Vector2& pDelta,
                            const Vector3& pUpperBound, float pSpeed) {
    // The upper bound is read when the anchor is set; a different pUpperBound passed during the
    // same drag has no effect.
    if (!AnchorSet()) AnchorAtTool(pCam, pTool, pUpperBound);
    return Place(pCam, pTool, pDelta, pSpeed);
}

bool CanalPlacement::Place(const oto::Camera& pCam, oto::Transform& pTool, const Vector2& pDelta,
                           float pSpeed) {
    if (!AnchorSet()) AnchorAtTool(pCam, pTool);
    // A negative bound means that none was set, and the full height is allowed.
    const float maxY = m_MaxScreenY >= 0 ? m_MaxScreenY : static_cast<float>(pCam.targetHeight());
    m_CurScreenPos += pDelta * pSpeed;
    // The stored position itself is clamped, so movement past the edge is not saved up. At width
    // 1080, 1070 plus 50 stops at 1080, and moving back by 30 gives 1050 at once.
    m_CurScreenPos.x = std::clamp(m_CurScreenPos.x, 0.0f, static_cast<float>(pCam.targetWidth()));
    m_CurScreenPos.y = std::clamp(m_CurScreenPos.y, 0.0f, std::max(maxY, 0.0f));

    const Vector2 point = m_CurScreenPos + OffsetPos;
    oto::RaycastHit hit;
    // On a miss the tool stays where it is, but the new screen position is kept, so the next move
    // goes on from there and can find the wall again.
    if (!oto::Physics::Raycast(pCam.ScreenPointToRay({point.x, point.y, 0}), hit, 100, kModelLayerMask))
        return false;
    // The axis point takes the depth of the hit, so the direction lies straight across the canal
    // and the tool does not tilt along it.
    const Vector3 toAxis = Vector3{AxisPoint.x, AxisPoint.y, hit.point.z} - hit.point;
    // A hit on the centre line itself has no direction to the wall; stay put.
    if (glm::length(toAxis) < 1e-5f) return true;
    const Vector3 axis = glm::normalize(toAxis);
    if (OrientTool) pTool.SetUp(axis);
    // Moves from the wall towards the axis: with a SurfaceOffset of 0.5 the tool's origin ends
    // half a unit inside the canal.
    pTool.SetPosition(hit.point + axis * SurfaceOffset);
    return true;
}

void PlanePlacement::Place(const oto::Camera& pCam, oto::Transform& pTool, const Vector2& pDelta) {
    // Until an anchor exists, the tool's present place on the screen is the start, so the first
    // move is relative to where the tool is and not to where the finger landed.
    if (!AnchorSet()) {
        const Vector3 screen = pCam.WorldToScreenPoint(pTool.position());
        m_CurScreenPos = Vector2{screen.x, screen.y} - OffsetPos;
    }
    m_CurScreenPos += pDelta;
    m_CurScreenPos.x = std::clamp(m_CurScreenPos.x, 0.0f, static_cast<float>(pCam.targetWidth()));
    m_CurScreenPos.y = std::clamp(m_CurScreenPos.y, 0.0f, static_cast<float>(pCam.targetHeight()));
    const Vector2 point = m_CurScreenPos + OffsetPos;
    // No ray is cast here: the third component stays fixed, so the tool slides on one plane and
    // the shape of the ear does not affect it.
    pTool.SetPosition(pCam.ScreenToWorldPoint({point.x, point.y, m_WorldPlaneZ}));
}
