#pragma once
// The in-ear scar spray: a mist that erases a scar layer on the canal wall, one puff at most
// every ScarOutCoolDown seconds while the finger moves. No tool type of the shipped game carries
// it; it works on whatever obstacle kind its tool type maps to.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/tools/GameToolHandler.h"

namespace oto {
class ParticleSystem;
}

class GameToolHandlerEraseScarIn : public GameToolHandler {
  public:
    static inline std::vector<int> RandomList;
    static inline const std::vector<int> kBagFill{1, 1, 1, 1, 1, 1, 1, 1};

    oto::Vector2 OffsetPos{0, 1};
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    float m_TimeCoolDown = 0;
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -74};
    static constexpr float m_OffSetY = 1.9f;
    CanalPlacement m_Placement{
        .SurfaceOffset = m_OffSetY, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.09f, 65.41f, 0}};
    oto::Handle<oto::ParticleSystem> SprayParticle;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ReadyToShow() override;
    void Show(int pStep) override;
    void Hide(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void Fields(oto::FieldReader& r) override;

  protected:
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
};
