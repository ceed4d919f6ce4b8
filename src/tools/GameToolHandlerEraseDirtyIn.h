#pragma once
// The in-ear wash spray: it washes a dirt layer off the canal wall where its nozzle points.
// Each level's dirt comes from a shuffle bag shared by the whole run, so the four stains come
// round evenly; the dirt resources also carry the wound layers the ointment heals afterwards.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

class GameToolHandlerEraseDirtyIn : public GameToolHandler {
  public:
    // The dirt numbers still in the bag; refilled from kBagFill when empty.
    static inline std::vector<int> RandomList;
    static inline const std::vector<int> kBagFill{1, 3, 4, 5, 1, 3, 4, 5};

    oto::Vector2 OffsetPos{0, 1};
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    float m_TimeCoolDown = 0;
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74};
    static constexpr float m_OffSetY = 2.3f;
    CanalPlacement m_Placement{
        .SurfaceOffset = m_OffSetY, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.09f, 65.41f, 0}};
    // The number this tool drew from the bag.
    int m_DirtNumber = 0;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ReadyToShow() override;
    void Show(int pStep) override;
    void Hide(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

  protected:
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
};
