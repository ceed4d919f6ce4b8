#pragma once
// The water sprayer: drops on the canal floor are blown off the wall as the nozzle passes over
// them. Given any other tool type the same class works in two phases of foam: first every
// obstacle it touches turns to foam, and once all are foamed, passing over them again rubs the
// foam away.
#include "src/tools/GameToolHandler.h"

class GameToolHandlerWater : public GameToolHandler {
  public:
    // The foam mode's phases (the sprayer itself never leaves None).
    enum class ToolStatus : int { None = 1, Bubbled = 2, Complete = 3 };

    ToolStatus m_Status = ToolStatus::None;
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74.5f};
    float m_OffSetY = 3.1f;
    CanalPlacement m_Placement{.SurfaceOffset = 3.1f,
                               .AnchorOnSurfaceOffset = false,
                               .AxisPoint = {3.09f, 65.41f, 0}};

    // The deepest the nozzle may aim: the screen height of this point bounds the finger.
    static constexpr oto::Vector3 kUpperBoundPoint{3.320737f, 63.9131f, -76};
    // Foam fainter than this is gone.
    static constexpr float kGoneAlpha = 0.3f;
    // How fast foam fades while rubbed (alpha per second).
    static constexpr float kFoamFadeRate = 2.5f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  protected:
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void CreateDrop();
    void Spray();
    void Foam();
};
