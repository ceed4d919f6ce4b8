#pragma once
// The bug tweezers: bugs crawl about the canal's wall; touching one catches it (it counts as
// done at once), and the player pulls the tweezers with the bug out of the canal before the
// next one can be taken.
#include "src/tools/GameToolHandlerCanalTweezers.h"

namespace oto {
class Animator;
}

// m_CurObsHandler is the bug in the tweezers.
class GameToolHandlerBugClip : public GameToolHandlerCanalTweezers {
  public:
    GameToolHandlerBugClip()
        : GameToolHandlerCanalTweezers({.OffsetPos = {0, 1},
                                        .SurfaceOffset = 0.45f,
                                        .AnchorOnSurfaceOffset = true,
                                        .AxisPoint = {3.09f, 65.41f, 0}}) {}

    oto::Handle<oto::Animator> m_ClipAnim;

    // The canal's axis point the bugs crawl around.
    static constexpr oto::Vector3 kCrawlCentre{3.09f, 65.41f, -78};
    // Where the tweezers lift a caught bug to, and how they turn.
    static constexpr oto::Vector3 kLiftLocal{3.39f, 64.65f, -77.03f};
    static constexpr oto::Vector3 kLiftEuler{25, 0, 0};
    // World z the tweezers must pass on the way out with a bug.
    static constexpr float kOutZ = -71.0f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ReadyToShow() override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;

  protected:
    void Update() override;
    void ShowToolTips() override;

  private:
    void Catch(GameObstacleHandler& pBug);
    void LetGo();
};
