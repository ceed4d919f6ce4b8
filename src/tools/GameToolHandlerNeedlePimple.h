#pragma once
// The pimple needle on the outer ear. The player takes a pimple group with the needle and
// squeezes it by dragging away from where the drag began; the group swells while the finger
// gets farther away, relaxes when let go, and once full the next move bursts it. The groups go
// to sites of the outer ear in a rotation that lasts across levels and restarts of the app
// (PimpleSiteRecord).
#include <memory>
#include <string>
#include <vector>

#include "src/tools/GameToolHandler.h"

class GameToolHandlerNeedlePimple : public GameToolHandler {
  public:
    enum class PimpleStatus : int { None = 1, Collide = 2, Complete = 3 };

    // The site set: its children are the sites.
    static constexpr const char* kSiteSetPath = "Obstacle_Pimple_Pos_Parent";
    // How far from its site a group may lie; it takes the site's depth, on the skin.
    static constexpr float kSiteJitter = 0.25f;
    static constexpr float kLimitAngle = 30.0f;

    PimpleStatus m_PimpleStatus = PimpleStatus::None;
    oto::Handle<GameObstacleHandler> m_CurObsHandler;  // the group held
    oto::Vector2 OffsetPos{0, 100};
    oto::Handle<oto::GameObject> m_PimplePosParent;
    std::string m_PimplePosRec = "PiPo.rec";
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;   // the burst
    std::vector<std::shared_ptr<oto::AudioClip>> m_DragClips;  // squeezing
    oto::Handle<oto::GameObject> m_ModelRoot;  // the needle model, pushed in as the squeeze goes on
    float LimitY = -20;                        // the needle's tilt, degrees
    bool m_PressDown = false;
    oto::Vector3 m_ToolMoveStartPos{0, 0, 0};
    oto::Vector3 m_ToolMoveEndPos{0, -0.9f, 0};
    oto::Vector2 m_StartDragPos{0, 0};
    oto::Vector3 m_DragDir{0, -1, 0};
    float m_MaxDis = 0;  // squared pixels
    PlanePlacement m_Placement{.OffsetPos = {0, 100}, .m_WorldPlaneZ = 53.21259f};

    // Where the site record lives; the data folder's "PiPo.rec" unless a test says otherwise.
    std::string RecordPath;
    // The sites chosen for this level, in group order.
    std::vector<int> ChosenSites;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void DestroyTool() override;
    void Update() override;

  protected:
    void ShowToolTips() override;

  private:
    void TakeGroup(GameObstacleHandler& pGroup, const oto::PointerEventData& pData);
    void Squeeze(const oto::PointerEventData& pData);
    void Burst();
    // The group's progress and its look: the blend of its pimples and the needle pushed in.
    void SetProgress(GameObstacleHandler& pGroup, float pProgress);
    void StopWorkSoundSoon();
    [[nodiscard]] GameObstacleHandler* GroupUnderNeedle() const;
    int m_WorkSoundClear = -1;
};
