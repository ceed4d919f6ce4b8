#pragma once
// The base of every tool the player moves over the patient: creation from its template and of
// its skin model, the fly-in and fly-out, the camera push on the outer ear, the hint markers and
// the hand hint for a tool the player has not used yet, the haptic pulse, the tool's own audio
// source, finishing and destruction. What a press or a drag does is each family's own.
//
// The game manager creates every tool of a level with Create and InitObstacles, calls
// ReadyToShow once the camera is in the ear, Show(0) when the tool becomes current, forwards
// presses and drags, asks IsFinished after every finished obstacle, Hide(0) when it is done and
// DestroyTool when the level is torn down.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "src/obstacles/ObstacleType.h"
#include "src/tools/ToolType.h"
#include "src/ui/SoundLayer.h"

namespace oto {
class AudioSource;
class Camera;
class GameObject;
class PointerEventData;
class AudioClip;
class Transform;
struct RumbleWaveForm;
struct TextAsset;
}  // namespace oto
class GameManager;
class GameObstacleHandler;
class GameToolCollider;
class LevelGld;
struct CanalPlacement;
struct PlanePlacement;

class GameToolHandler : public oto::Component {
  public:
    GameToolHandler();

    // Loads "Tool_{name}_001", builds it under pParent and Init(pType). Null, with an error
    // log, when the template or its handler is missing: the level goes on without the tool.
    static GameToolHandler* Create(ToolType pType, oto::Transform* pParent);
    // "Tool_{name}_{index:D3}".
    [[nodiscard]] static std::string ResourcePath(ToolType pType, int pIndex = 1);
    // "_Skins/{name}_{index:D3}".
    [[nodiscard]] static std::string SkinPath(ToolType pType, int pIndex);
    // The one obstacle kind each tool works on (Null has none).
    [[nodiscard]] static const std::map<ToolType, ObstacleType>& ObstacleMap();
    // The persistent key of the player's progress with a tool: "ToolTip_{name}".
    [[nodiscard]] static std::string ToolKeyOf(ToolType pType);
    // Puts the dark-level light alternation back to its start (a fresh launch).
    static void ResetStatics();

    static constexpr const char* CircleTipPrefab = "GameTipCirclePrefab";
    // Alternates the lights of skin models in dark levels, across every tool of the process.
    static inline int m_CurLight = 0;
    // A dark level's in-ear skin keeps one of its lights: the one at m_CurLight modulo 2, so that
    // consecutive skins light different ones.
    static void KeepAlternateLight(oto::GameObject* pSkin);

    oto::Handle<oto::GameObject> PrefabRoot;  // where the current skin model goes
    oto::Handle<oto::Camera> MainCam;
    oto::Handle<GameManager> m_GM;
    ToolType CurTool = ToolType::Null;
    ObstacleType TargetObstacle = ObstacleType::Solid;
    std::vector<oto::Handle<GameObstacleHandler>> AllObstacles;
    oto::Handle<oto::GameObject> EarCenterTrans;
    oto::Handle<GameToolCollider> CurCollider;
    oto::Handle<oto::AudioSource> SelfAudio;
    bool InVibration = false;
    int ConVibrationIndex = -1;
    std::vector<oto::Handle<oto::GameObject>> ToolTips;  // one per obstacle while the tool is new
    oto::Handle<oto::Camera> UiCamera;
    const std::map<ToolType, ObstacleType> ToolToObstacleDic;
    std::shared_ptr<oto::TextAsset> VibrationFile;  // the tool's haptic pattern (not on Android)
    float VibrationDuration = 0.2f;
    std::shared_ptr<const oto::RumbleWaveForm> VibrationAsset;

    virtual void Init(ToolType pType);
    virtual void InitObstacles(const LevelGld& pLevelGld);
    virtual void Show(int pStep);
    virtual void ReadyToShow();
    virtual void Hide(int pStep);
    // pStatus: 0 drag begin, 1 move, 2 end.
    virtual void ProcessDrag(int pStatus, const oto::PointerEventData& pData);
    virtual void ProcessPress(bool pDown, const oto::PointerEventData& pData);
    virtual void DestroyTool();
    // Every obstacle Completed (an empty list too); then the key is stored and the camera eases back.
    virtual bool IsFinished();

    [[nodiscard]] std::string GetToolKey() const { return ToolKeyOf(CurTool); }

    // Fields: PrefabRoot, CurCollider, ToolTips, VibrationDuration, and each family's own.
    void Fields(oto::FieldReader& r) override;

  protected:
    virtual void OnSelectToolEvent(const std::string& pType, int pIndex);
    virtual void OnMuteAudioEvent(SoundLayer pLayer, bool pMute);
    virtual void InitVibration();
    virtual void StartVibration();
    virtual void ShowToolTips();
    virtual void HideToolTips();
    // When the fly-in has ended. Canal tools take their place on the wall here, where the
    // first touch would put them: the fly-in's end lies below this canal's floor, out of view.
    virtual void OnShowArrived() {}

    // True while the player has not finished or put away this tool yet; setting it stores 1.
    [[nodiscard]] bool IsNewTool() const;
    void SetIsNewTool(bool pValue);
    [[nodiscard]] bool ToolKeyExists() const;

    // Shared helpers of the families.
    [[nodiscard]] oto::Transform* PrefabRootTransform() const;
    [[nodiscard]] oto::Camera* MainCamera() const;
    // The first child of the skin model, or null.
    [[nodiscard]] oto::GameObject* SkinModel() const;
    // One hidden marker per obstacle under the UI parent, while the tool is new.
    void CreateToolTips(float pScale = 1.0f);
    // Places marker pIndex over the world point and shows it.
    void ShowTipAt(std::size_t pIndex, const oto::Vector3& pWorld);
    // While the tool is new: walks the obstacles nearest the canal's entrance first, with marker
    // i alongside; hides the markers of finished ones and shows the first unfinished one's over
    // pMarkPoint of it.
    void ShowFirstUnfinishedTip(const std::function<oto::Vector3(GameObstacleHandler&)>& pMarkPoint);
    // While the tool is new: walks the obstacles in the order pBefore sorts them into, with marker
    // i alongside; hides the markers of finished ones and shows the unfinished ones' over
    // pMarkPoint of them (with pFirstOnly the first unfinished one's alone, none after it).
    void ShowTipsInOrder(const std::function<bool(GameObstacleHandler&, GameObstacleHandler&)>& pBefore,
                         const std::function<oto::Vector3(GameObstacleHandler&)>& pMarkPoint, bool pFirstOnly);
    // Moves the tool by canal surface placement in the ear, else by screen plane placement.
    void PlaceInOrOnEar(bool pInEar, CanalPlacement& pCanal, PlanePlacement& pPlane,
                        const oto::Vector2& pDelta);
    // Plays the hand hint: after 5 s once the tool is known, at once while it is new.
    void PlayHandTip();
    // Work sound while the finger moves: a random clip of pClips, paused again after pPause s.
    // With pClearAtEnd a clip that has run out is cleared so the next frame picks another.
    void PlayWorkSound(const std::vector<std::shared_ptr<oto::AudioClip>>& pClips, float pPause,
                       bool pClearAtEnd);
    // Stops the work sound and forgets its clip.
    void ClearWorkSound();
    [[nodiscard]] static std::vector<std::shared_ptr<oto::AudioClip>> LoadClips(
        std::initializer_list<const char*> pPaths);
    // An obstacle group from its template, set to the next depth of the manager's list. Null,
    // logged, when the template is missing.
    oto::GameObject* InstantiateGroup(const std::string& pPath, oto::Transform* pParent);
    // Turns an obstacle towards the canal's centre line and drops it onto the wall below it.
    static void SeatOnCanalWall(GameObstacleHandler& pObstacle);
    [[nodiscard]] oto::Transform* InEarParent() const;
    [[nodiscard]] oto::Transform* OutEarParent() const;
    // The live obstacles inside the tip's trigger, finished ones included (a copy: finishing
    // one may change the list).
    [[nodiscard]] std::vector<GameObstacleHandler*> ObstaclesUnderTool() const;
    // The obstacle is done: it plays its removal and the manager checks the tool.
    void ReportFinished(GameObstacleHandler& pObstacle);
    // Eases the main camera's local z (the push-in on the outer ear).
    void MoveCamera(float pLocalZ);

    void OnDestroy() override;

    oto::Handle<oto::AudioSource> m_OneShotAudio;

  private:
    void PutInSkinLights(oto::GameObject* pSkin);
    void UnsubscribeMute();
    bool m_MuteSubscribed = false;
    int m_WorkSoundPause = -1;
    oto::Tween m_CamTween;
};

// Moving a tool with the finger. Every family keeps one of these with its own numbers.
//
// Canal surface placement (in-ear tools): a screen anchor follows the finger; a ray from the
// main camera through anchor + OffsetPos finds the canal wall, and the tool sits SurfaceOffset
// off the wall towards the canal's centre line, its up along that direction.
struct CanalPlacement {
    oto::Vector2 OffsetPos{0, 1};
    oto::Vector2 m_CurScreenPos{-1, 0};        // unset while x < 0
    float SurfaceOffset = 0;                   // along the tool's up from the reference point
    bool AnchorOnSurfaceOffset = true;         // the anchor starts from the tool minus up * offset
    oto::Vector3 AxisPoint{3.09f, 65.41f, 0};  // the canal's centre line (x and y; z follows the hit)
    float m_MaxScreenY = -1;                   // < 0: the whole screen height
    bool OrientTool = true;                    // the tool's up follows the wall's direction

    [[nodiscard]] bool AnchorSet() const { return m_CurScreenPos.x >= 0; }
    void ResetAnchor() { m_CurScreenPos = {-1, 0}; }
    // Sets the anchor from the tool where it now is (the finger continues from there).
    void AnchorAtTool(const oto::Camera& pCam, const oto::Transform& pTool);
    // The same, and from now on the finger goes no higher on screen than where pUpperBound shows.
    void AnchorAtTool(const oto::Camera& pCam, const oto::Transform& pTool, const oto::Vector3& pUpperBound);
    // One step: anchor += delta * speed (clamped), ray, move. True when the ray met the wall.
    bool Place(const oto::Camera& pCam, oto::Transform& pTool, const oto::Vector2& pDelta, float pSpeed = 1);
    // A tool following the finger on the wall: anchored at the tool (bounded by pUpperBound) the
    // first time, then Place.
    bool Follow(const oto::Camera& pCam, oto::Transform& pTool, const oto::Vector2& pDelta,
                const oto::Vector3& pUpperBound, float pSpeed = 1);
};

// Screen plane placement (outer-ear tools): the tool stays at a fixed distance in front of the
// camera under anchor + OffsetPos.
struct PlanePlacement {
    oto::Vector2 OffsetPos{0, 1};
    oto::Vector2 m_CurScreenPos{-1, 0};
    float m_WorldPlaneZ = 0;

    [[nodiscard]] bool AnchorSet() const { return m_CurScreenPos.x >= 0; }
    void Place(const oto::Camera& pCam, oto::Transform& pTool, const oto::Vector2& pDelta);
};
