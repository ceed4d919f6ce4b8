#pragma once
// What the two in-canal tweezers (the flake tweezers and the bug tweezers) share: the grip's
// status, the obstacle held, the place on the canal wall that follows the finger, and the same
// fly-in, press and hint handling. What a grip, a pull and a release do is each one's own.
#include "src/tools/GameToolHandler.h"

class GameToolHandlerCanalTweezers : public GameToolHandler {
  public:
    // Effect: a tween is running and the finger is ignored.
    enum class ClipStatus : int { None = 1, Collide = 2, Complete = 3, Effect = 4 };

    ClipStatus m_ClipStatus = ClipStatus::None;
    oto::Handle<GameObstacleHandler> m_CurObsHandler;  // what the tweezers hold
    CanalPlacement m_Placement;

    void Show(int pStep) override;
    // Free tweezers move with a press and show their hints again when it ends.
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  protected:
    explicit GameToolHandlerCanalTweezers(const CanalPlacement& pPlacement) : m_Placement(pPlacement) {}

    void OnShowArrived() override;
    void UpdatePosition(const oto::Vector2& pDelta);
    // The first unfinished obstacle inside the tip's trigger, or null.
    [[nodiscard]] GameObstacleHandler* UnfinishedUnderTool() const;
};
