#pragma once
// The bug tweezers: bugs crawl about the canal's wall; touching one catches it (it counts as
// done at once), and the player pulls the tweezers with the bug out of the canal before the
// next one can be taken.
#include "src/tools/GameToolHandler.h"

namespace oto {
class Animator;
}

class GameToolHandlerBugClip : public GameToolHandler {
  public:
    // Effect: a tween is running and the finger is ignored.
    enum class ClipStatus : int { None = 1, Collide = 2, Complete = 3, Effect = 4 };

    ClipStatus m_ClipStatus = ClipStatus::None;
    oto::Handle<GameObstacleHandler> m_CurObsHandler;  // the bug in the tweezers
    oto::Handle<oto::Animator> m_ClipAnim;
    CanalPlacement m_Placement{.OffsetPos = {0, 1},
                               .SurfaceOffset = 0.45f,
                               .AnchorOnSurfaceOffset = true,
                               .AxisPoint = {3.09f, 65.41f, 0}};

    // The canal's axis point the bugs crawl around.
    static constexpr oto::Vector3 kCrawlCentre{3.09f, 65.41f, -78};
    // Where the tweezers lift a caught bug to, and how they turn.
    static constexpr oto::Vector3 kLiftLocal{3.39f, 64.65f, -77.03f};
    static constexpr oto::Vector3 kLiftEuler{25, 0, 0};
    // World z the tweezers must pass on the way out with a bug.
    static constexpr float kOutZ = -71.0f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ReadyToShow() override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;

  protected:
    void Update() override;
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void Catch(GameObstacleHandler& pBug);
    void LetGo();
};
