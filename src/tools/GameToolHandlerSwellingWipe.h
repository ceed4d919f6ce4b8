#pragma once
// The wiping pad: swellings under it fade while the finger moves and are gone once faint
// enough. In the canal it works on whatever lies under its tip; on the outer ear on the
// swelling under the finger.
#include "src/tools/GameToolHandler.h"

class GameToolHandlerSwellingWipe : public GameToolHandler {
  public:
    CanalPlacement m_CanalPlacement{
        .SurfaceOffset = 0.5f, .AnchorOnSurfaceOffset = false, .AxisPoint = {3.09f, 65.41f, 0}};
    PlanePlacement m_PlanePlacement{.m_WorldPlaneZ = 47.68179f};

    // A swelling fainter than this is gone.
    static constexpr float kGoneAlpha = 0.25f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  private:
    [[nodiscard]] bool InEar() const { return CurTool != ToolType::SwellingWipeOut; }
    void UpdatePosition(const oto::Vector2& pDelta);
    void Wipe(GameObstacleHandler& pSwelling);
  protected:
    void OnShowArrived() override;
};
