#pragma once
// The controller of the game scene: prepares a level (light, patient, tool sequence), waits on
// the start panel, runs the start sequence into play, routes touches to the current tool or to
// the decoration camera, advances through the tools as they finish and ends the level, enters
// and leaves the decoration scene, dispatches the scene's named buttons, counts play time,
// opens queued popups one at a time and reacts to pause, quit and focus loss. One per game
// scene; `Instance` is how the rest of the gameplay reaches it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "src/data/LevelGld.h"
#include "src/ui/NuvPopQue.h"
#include "src/gameplay/GameCameraPoses.h"
#include "src/gameplay/GameLightType.h"
#include "src/gameplay/GameTransformRef.h"
#include "src/tools/ToolType.h"
#include "src/ui/IBackEventLister.h"

namespace oto {
class Animator;
class Camera;
class EventSystem;
class GameObject;
class ParticleSystem;
class PointerEventData;
class Transform;
}  // namespace oto
namespace NuvFramework {
class NuvCommButtonView;
class NuvPopupBase;
}
namespace NuvAds {
class NuvAdsBtnRv;
}
class AdsItemData;
class GameToolHandler;
class GameToolUiHandler;
class GameUiControl;
class GameOperationControl;
class GameCameraTransitionTool;
class ModelGld;

enum class GameStatus : std::int32_t {
    None = 0,
    Prepare = 10,
    ProcessStartGame = 11,
    Play = 20,
    End = 30,
    SceneView = 40,
};

// The hand hint's animations.
enum class HandTipType : std::int32_t { Circle8 = 0, UpDown = 1, DownUp = 2, Press = 3 };

class GameManager : public oto::Component, public NuvFramework::IBackEventLister {
  public:
    // The live manager of the game scene, or null.
    static GameManager* Instance() { return s_Instance.get(); }
    static void ResetStatics();

    // State and level.
    GameStatus curStatus = GameStatus::None;
    int CurPlayLevel = 1;
    std::shared_ptr<const LevelGld> m_CurGld;
    int m_VipOffsetLv = 0;
    float PlayedTimeInLevel = 0;

    // Tool sequence.
    std::vector<std::string> CombList;
    // Combination key -> that combination's tool handlers in play order.
    std::map<std::string, std::vector<oto::Handle<GameToolHandler>>> AllTools;
    std::vector<oto::Handle<GameToolUiHandler>> CurCombUiHandlers;
    int m_CombIndex = 0;
    int m_ToolIndex = 0;
    int m_ToolUiIndex = 0;
    bool UseFullToolUis = true;
    bool ProcessToolEffect = false;
    bool FirstToolFinished = false;
    // Depths of the canal's obstacle groups; each canal tool takes the first and removes it.
    std::vector<float> ObsDepthList;
    std::vector<std::string> GameHandlerSpoon;
    std::vector<int> thronsColorList;

    // Camera and view.
    oto::Handle<oto::Camera> m_MainCam;
    oto::Handle<oto::Camera> m_UiCam;
    GameTransformRef CamRootTrans;
    GameTransformRef CamRotateRoot;
    float m_OutCamView = GameCameraPoses::kOutCamView;
    float m_InEarCamView = GameCameraPoses::kInEarCamView;
    float m_UnlockScenCamView = GameCameraPoses::kUnlockScenCamView;
    // The start pose of the poses' table unless the scene says otherwise.
    oto::Vector3 m_CamRootDefaultPos = GameCameraPoses::Get(GameCameraPoseId::Start).rigPosition;
    oto::Vector3 m_CamDefaultEulr = GameCameraPoses::Get(GameCameraPoseId::Start).cameraEulerAngles;
    float m_CamEulrY = 0;
    float m_CamEulrToY = 0;
    oto::Vector2 m_CamEulrLimit{-55, 55};
    float EnableCamAutoMove = 0;
    bool m_CamAutoMoveLeft = false;
    float m_RotateDelayTime = 1;
    float m_CameRotateFactor = 1;
    float m_UnlockBtnHideAlpha = 0.25f;
    oto::Handle<GameCameraTransitionTool> CamTransTool;

    // Scene objects.
    oto::Handle<oto::Animator> PlayerAnim;
    std::string AnimController;  // resource path of the patients' animation controller
    oto::Handle<oto::GameObject> EarOutMode;
    oto::Handle<oto::GameObject> EarInModel;
    GameTransformRef ObstaclesParentOutEar;
    GameTransformRef ObstaclesParentInEar;
    GameTransformRef ToolsParent;
    // [0] the dark light set-up, [1] the normal one.
    std::vector<oto::Handle<oto::GameObject>> LightInEars;
    LightType CurLightType = LightType::Normal;
    std::vector<LightType> m_RandomLightTypes;
    oto::Handle<oto::ParticleSystem> FinishParticle;
    oto::Handle<oto::ParticleSystem> ToolCompleteParticle;
    oto::Handle<oto::GameObject> ScreenShotCam;

    // UI.
    oto::Handle<GameUiControl> UiControl;
    oto::Handle<GameOperationControl> operationControl;
    oto::Handle<oto::GameObject> StartPanel;
    oto::Handle<oto::GameObject> ToolUiParentCanvas;
    oto::Handle<oto::Animator> UiHandTipAnim;
    std::vector<oto::Handle<oto::GameObject>> TipImages;
    HandTipType HandType = HandTipType::Circle8;
    // The rewarded-video buttons of the VIP offer and of skipping a level.
    oto::Handle<NuvAds::NuvAdsBtnRv> VipStartRvBtn;
    oto::Handle<NuvAds::NuvAdsBtnRv> SkipRvBtn;
    oto::Handle<oto::GameObject> SkipRvImage;
    oto::Handle<oto::GameObject> DebugSelectBtn;
    oto::Handle<oto::EventSystem> m_EventSystem;

    // Canvas names for NuvEvents::SetCanvasAlpha.
    std::string StartPanelKey = "StartPanel";
    std::string ScenePanelKey = "SceneUnlockPanel";
    std::string SettingPanelKey = "SettingPanel";
    std::string SceneShopKey = "SceneShopCanvas";
    std::string ToolShopKey = "ToolShopCanvas";

    // Popup queue.
    std::vector<NuvFramework::NuvPopQue> m_PopQue;
    bool EnableAutoPop = false;

    // Time and ads.
    float m_TimeCount = 0;
    int FullScreenAdsDuration = 30;
    static inline int FullScreenAdsDurationWithRV = 45;
    static inline int FullScreenAdsDurationWithFV = 30;
    float FuScAdsTime = 0;
    float waitFullScreenTimer = -1;
    int m_AdEnableLevel = 1;
    int FvLevelCount = 0;
    std::vector<std::string> StaticPageAdsPlatforms{"Vivo", "Oppo"};
    std::vector<std::string> PageAdsPlatforms{"XiaoMi", "Vivo",     "Oppo",      "iOS",  "JuLiang",  "Taptap",
                                              "YingYongBao", "Brisel", "MeiZu", "Kuaishou", "P233", "P4399"};
    std::vector<std::string> ToponAdsPlatforms{"iOS",    "JuLiang", "Taptap",   "YingYongBao",
                                               "Brisel", "MeiZu",   "Kuaishou", "P4399"};

    static inline int hairColor = 1;

    // Operations other parts call.
    void AddPop(const NuvFramework::NuvPopQue& pQue);
    void MoveToNextLevel();
    void OnSelectLevelEvent(int pLevel);
    // True when no popup is open and the state is Play or SceneView.
    [[nodiscard]] bool enableOperation() const;
    void CheckAllFinished();
    void PlayHandTipAnim(float pDelayTime);
    void StopHandTipAnim();
    // The seven outer-ear tools.
    [[nodiscard]] static bool IsOnEar(ToolType pType);
    // Swaps the materials of every renderer under the model for the level's light.
    void SetMatsByLight(oto::GameObject* pModel, bool pIgnoreNormal);
    void CameraFocusModel(const ModelGld& pGld, oto::GameObject* pModel, std::function<void()> pEndAc);
    bool ProcessBackKeyEvent() override;

    // The current tool's handler, or null outside a level's tool sequence.
    [[nodiscard]] GameToolHandler* CurrentTool() const;
    // The depth of the next canal obstacle group: takes the first of ObsDepthList. A level with
    // more canal groups than depths gets the last depth again (logged) rather than nothing.
    float TakeObsDepth();

    // Touch routing from the touch surface.
    void OnPressEvent(bool pDown, oto::PointerEventData& pData);
    void OnDragEvent(int pStatus, oto::PointerEventData& pData);

    // Frame-driven sequences; callers may co_await them.
    oto::Co StartGame();
    oto::Co MoveCameraInEar();
    oto::Co StartUnlockScene(float pTime);
    oto::Co EndUnlockScene(float pTime);
    void UpdateCameraRotate();

    // Level set-up, in the order the preparation and the start sequence run them.
    oto::Co PrepareStartGame();
    void InitGameDefault();
    void CreateCustomPlayer(bool pForceNotVip);
    void CreateToolsAndObstacle();
    void InitTopToolUis();

    // Completion: the tool-finished sequence, the level end, the certificate effect.
    oto::Co ProcessToolFinished();
    oto::Co ShowFinishEffect(bool pOnEar);
    oto::Co ShowUnlockCertEffect();
    // Tries an interstitial when the level and the time since the last one allow it.
    void ShowFullScreenAds(const std::string& pKey, bool pIsChangeTool);

    // The scene's named buttons (NuvEvents::uiButtonClickEvent).
    void OnButtonClick(const std::string& pName);
    // Development shortcuts (R, T, Y, U, I, O, P); the program passes typed keys.
    void ProcessDevelopmentKey(char pKey);

    // Ad results.
    void OnRvResultEvent(const std::shared_ptr<AdsItemData>& pItem, bool pReward);
    void OnFullScreenAdsReward(const std::shared_ptr<AdsItemData>& pItem, bool pReward);
    void OnPageAdsClosed();
    // The skip-level and VIP rewarded-video buttons' callbacks.
    void OnSkipRvResultEvent(bool pReward);
    void OnVipClickResultEvent(bool pReady);
    void OnVipStartResultEvent(bool pReward);

    // Pure rules of the level set-up.
    // Outer-ear combinations first, each group in table order.
    [[nodiscard]] static std::vector<std::string> OrderCombinations(const LevelGld& pGld);
    // Every fifth level (shifted by the offset) can be played with a VIP patient.
    [[nodiscard]] static bool IsVipLevel(int pLevel, int pOffset);
    // Level 1 normal, level 2 as before, level 3 dark, others from the shuffle bag.
    [[nodiscard]] static LightType ChooseLightType(int pLevel, LightType pPrevious, std::vector<LightType>& pBag);
    // One depth when the level has exactly one Spoon, Swab or NeedleInEar, else two.
    [[nodiscard]] static std::vector<float> MakeObsDepthList(const LevelGld& pGld);
    // Multiplies the three fields of view for a screen of this size.
    void ScaleViewsToScreen(int pWidth, int pHeight);

    // Fields set by the scene: every editor-set reference above, by its name.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pPaused) override;
    void OnApplicationFocus(bool pFocus) override;

  private:
    // Puts the rig and the main camera into a pose at once, stopping their tweens first: a tween
    // ending in the same frame would otherwise put back its own end pose after this one.
    void PlaceCamera(const oto::Vector3& pRigPosition, const oto::Vector3& pCameraEuler);
    // The poses of GameCameraPoses as play uses them, with this manager's (screen-scaled) fields
    // of view. PlacePose sets the pose's view (if it has one) and places the camera at once;
    // TweenToPose starts the rig's move and the camera's turn over the pose's tween time and
    // gives that time. Neither shows or hides the ear models.
    void PlacePose(GameCameraPoseId pPose);
    float TweenToPose(GameCameraPoseId pPose);
    [[nodiscard]] float FieldOfViewOf(GameCameraView pView) const;
    [[nodiscard]] GameToolHandler* ToolAt(int pComb, int pTool) const;
    [[nodiscard]] GameToolUiHandler* IconAt(int pIndex) const;
    void SetUiInput(bool pEnabled);
    // True (and the input back on) when the level was prepared again since pSerial.
    bool IsStale(int pSerial);
    void PlayToolCompleteParticleAt(const oto::Vector3& pWorld);
    void StartButtonPressed();
    void StopVipParticles();
    NuvFramework::NuvPopupBase* OpenPopup(const std::string& pPath);
    void UpdatePopupQueue();
    void UpdatePlayTime(float pDelta);
    void SubscribeEvents();
    void UnsubscribeEvents();
    void ShowShopCanvases(int pLevel);
    void SendEvent(const std::string& pKey) const;
    void SendEventByDic(const std::string& pKey, const std::map<std::string, std::string>& pDic) const;
    void SetPagePlace(const std::string& pFormat, int pLevel) const;
    void CameraPress(bool pDown);
    void CameraDrag(const oto::PointerEventData& pData);
    oto::Co ProcessVipAbandon();
    oto::Co CameraFocusModelRoutine(ModelGld pGld, oto::Handle<oto::GameObject> pModel, std::function<void()> pEndAc);
    oto::Co OpenBigLevelRewardForDebug();

    oto::Handle<oto::GameObject> m_PlayerModel;
    bool m_Subscribed = false;
    int m_LevelSerial = 0;
    bool m_FirstToolOnEar = false;
    float m_LastObsDepth = -75.25f;
    static inline oto::Handle<GameManager> s_Instance;
};
