#pragma once
// The feather: crumbs it touches stick to it or are tossed off. In the canal it takes every
// crumb it touches at once; on the outer ear one crumb per cool-down.
#include <memory>
#include <string>

#include "src/tools/GameToolHandler.h"

class GameToolHandlerFeather : public GameToolHandler {
  public:
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74};
    oto::Handle<oto::GameObject> CrumbPosParent;  // the outer-ear crumb position set
    std::string CrumbPosParentPath = "Obstacle_Crumb_Pos_Parent";
    float m_TimeCoolDown = 0;  // the outer-ear feather flicks again from this time on
    // The feather keeps its own turn while it follows the wall.
    CanalPlacement m_CanalPlacement{.SurfaceOffset = 0.5f,
                                    .AnchorOnSurfaceOffset = false,
                                    .AxisPoint = {3.09f, 65.41f, 0},
                                    .OrientTool = false};
    PlanePlacement m_PlanePlacement{.m_WorldPlaneZ = 47.64201f};

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void DestroyTool() override;

    // Fields: the base's, and "CrumbPosParent" (the resource of the outer-ear position set).
    void Fields(oto::FieldReader& r) override;

  private:
    [[nodiscard]] bool InEar() const { return CurTool != ToolType::FeatherOut; }
    void UpdatePosition(const oto::Vector2& pDelta);
    void CreateInEarCrumb();
    void CreateOutEarCrumb();
  protected:
    void OnShowArrived() override;
};
