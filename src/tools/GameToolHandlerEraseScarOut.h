#pragma once
// The scar spray bottle of the outer ear: while the finger is down it sprays (its cone shows,
// its hiss loops) and every scar layer its line of sight pierces is erased, one puff at most
// every ScarOutCoolDown seconds.
#include "engine/core/Object.h"
#include "src/tools/GameToolHandler.h"

namespace oto {
class ParticleSystem;
}

class GameToolHandlerEraseScarOut : public GameToolHandler {
  public:
    oto::Vector2 OffsetPos{0, 1};
    float m_TimeCoolDown = 0;
    static constexpr float m_WorldPlaneZ = 47.68179f;
    PlanePlacement m_Placement{.m_WorldPlaneZ = m_WorldPlaneZ};
    oto::Handle<oto::ParticleSystem> SprayParticle;
    oto::Handle<oto::GameObject> SprayAnim;  // the visible spray cone

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void Fields(oto::FieldReader& r) override;

  protected:
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void StopSounds();
};
