#pragma once
// The thorn tweezers: on the outer ear, the player points the tweezers at a thorn, they grip
// it, downward pulls draw it out part of the way, and the next move yanks it free with a jolt.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

namespace oto {
class SkinnedMeshRenderer;
}

class GameToolHandlerClipThrons : public GameToolHandler {
  public:
    // Effect: a tween is running and the finger is ignored.
    enum class PimpleStatus : int { None = 1, Collide = 2, Complete = 3, Effect = 4 };

    PimpleStatus m_PimpleStatus = PimpleStatus::None;
    oto::Handle<GameObstacleHandler> m_CurObsHandler;  // the thorn held
    oto::Handle<oto::GameObject> m_PimplePosParent;    // the candidate thorn sites of this level
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    oto::Handle<oto::GameObject> m_ModelRoot;
    oto::Handle<oto::SkinnedMeshRenderer> m_ClipSmr;
    bool m_PressDown = false;
    PlanePlacement m_Placement{.OffsetPos = {0, 100}, .m_WorldPlaneZ = 52.21259f};

    static constexpr const char* kSitesPath = "Obstacle_Thron_Pos_Parent";
    // How far a thorn is drawn out before the yank.
    static constexpr float kPullLimit = 0.6f;
    static constexpr oto::Vector3 kRestPosition{-4.58329f, 61.00562f, -60.80835f};
    static constexpr int kObstacleMask = 256;
    static constexpr int kOuterEarMask = 2048;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void DestroyTool() override;

  protected:
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void PlantThorn(oto::Transform& pSite);
    [[nodiscard]] GameObstacleHandler* ThornUnderTool() const;
    void TakeHold(GameObstacleHandler& pThorn);
    void Pull(GameObstacleHandler& pThorn);
    void Yank(GameObstacleHandler& pThorn);
    // The point on the tool's plane under a world point.
    [[nodiscard]] oto::Vector3 OnPlane(const oto::Vector3& pWorld) const;
};
