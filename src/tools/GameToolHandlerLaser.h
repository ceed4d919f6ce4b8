#pragma once
// The laser: it burns off targets on a model inside the canal or on the outer ear. A box swept
// along the beam finishes every target it passes; once fewer than 3 % of the targets are left,
// the rest go with the one just burnt.
#include <vector>

#include "src/tools/GameToolHandler.h"

namespace oto {
class ParticleSystem;
}  // namespace oto

class GameToolHandlerLaser : public GameToolHandler {
  public:
    oto::Vector2 OffsetPos{0, 1};
    std::vector<oto::Handle<oto::GameObject>> m_ObsParents;  // the target models
    // How many target models a level gets: a bag shared by every laser level of a run.
    static inline std::vector<int> RandomCountList;
    oto::Handle<oto::ParticleSystem> LaserParticle;  // the beam
    int m_RayCheckLayer = 11;                        // 12 in the canal, 11 on the outer ear
    oto::Handle<oto::ParticleSystem> HitParticle;    // the burn
    CanalPlacement m_CanalPlacement{
        .SurfaceOffset = 1.5f, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.09f, 65, 0}};
    PlanePlacement m_PlanePlacement{.m_WorldPlaneZ = 53.21259f};
    oto::Vector3 m_EarInCenterVec{3.09f, 65, -74};

    static constexpr const char* kBeamSound = "_Sounds/laser-beam";
    static constexpr float kBeamVolume = 0.25f;
    // The rest is swept up once fewer than this share of the targets is left.
    static constexpr float kSweepShare = 0.03f;
    static constexpr float kCastDistance = 100;

    // The bag's contents when it is refilled.
    [[nodiscard]] static std::vector<int> FullCountBag();
    // Draws one count from the bag (refilled when empty).
    static int DrawModelCount();
    // "inthick_ears_{n:D3}" in the canal, "thick_ears_{n:D3}" on the outer ear.
    [[nodiscard]] static std::string ModelPath(ToolType pType, int pNumber);
    static void ResetStatics() { RandomCountList.clear(); }

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void DestroyTool() override;

    // One burn along the beam from where the tool's tip is now. Gives how many targets went.
    int Burn();
    [[nodiscard]] int UnfinishedCount() const;

  protected:
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    [[nodiscard]] bool InEar() const { return CurTool == ToolType::LaserInEar; }
    void UpdatePosition(const oto::Vector2& pDelta);
    void StopBeam();
};
