#pragma once
// The foam wiper: it takes over the bubbles the nozzle left on the wall when it is shown, and
// every bubble under it grows fainter while the finger moves, until it is gone.
#include "src/tools/GameToolHandler.h"

class GameToolHandlerBubbleWipe : public GameToolHandler {
  public:
    // Kept like the sprayer's; the wiper acts on every move and never changes it.
    enum class ToolStatus : int { None = 1, Bubbled = 2, Complete = 3 };

    ToolStatus m_Status = ToolStatus::None;
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74.5f};
    float m_OffSetY = 3.1f;
    CanalPlacement m_Placement{.SurfaceOffset = 3.1f,
                               .AnchorOnSurfaceOffset = false,
                               .AxisPoint = {3.09f, 65.41f, 0}};

    static constexpr oto::Vector3 kUpperBoundPoint{3.320737f, 63.9131f, -76};
    // A bubble fainter than this is gone.
    static constexpr float kGoneAlpha = 0.3f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    // The base's, then collects the bubbles now on the wall.
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  protected:
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
};
