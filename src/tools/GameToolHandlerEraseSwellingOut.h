#pragma once
// The ice pad of the outer ear: pressed onto a swelling it cools it down, the swelling's colour
// fading at ScarSwellingSpeed per second of rubbing until it is gone. It works on the swellings
// that other resources (the scars) bring along, taken when the pad is shown.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/tools/GameToolHandler.h"

namespace oto {
class ParticleSystem;
}

class GameToolHandlerEraseSwellingOut : public GameToolHandler {
  public:
    oto::Vector2 OffsetPos{0, 1};
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    float m_TimeCoolDown = 0;
    static constexpr float m_WorldPlaneZ = 47.68179f;
    PlanePlacement m_Placement{.m_WorldPlaneZ = m_WorldPlaneZ};
    oto::Handle<oto::ParticleSystem> SelfParticle;  // the cold mist under the pad
    // A swelling fainter than this is gone.
    static constexpr float kGoneAlpha = 0.15f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ReadyToShow() override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void Fields(oto::FieldReader& r) override;

  protected:
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void StopMist();
    void PlayIceSound();
};
