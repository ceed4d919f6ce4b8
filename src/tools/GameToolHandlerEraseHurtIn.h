#pragma once
// The in-ear ointment: it heals the wound layers that the washed-off dirt leaves bare. It brings
// no obstacles of its own; once the camera is in the ear it takes every wound layer under the
// in-ear obstacle parent, each with a soft brush, so a wound fades over several passes.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

class GameToolHandlerEraseHurtIn : public GameToolHandler {
  public:
    oto::Vector2 OffsetPos{0, 1};
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    float m_TimeCoolDown = 0;
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74};
    static constexpr float m_OffSetY = 0.45f;
    CanalPlacement m_Placement{
        .SurfaceOffset = m_OffSetY, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.09f, 65.41f, 0}};

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ReadyToShow() override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  protected:
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
};
