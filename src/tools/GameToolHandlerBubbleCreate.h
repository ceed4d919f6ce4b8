#pragma once
// The foam nozzle: every dirt spot it passes over is covered with a cluster of foam bubbles and
// counts as done; once the last spot of the group is covered the dirt layer fades under the
// foam. The bubbles stay on the wall for the wiper, which collects them when it is shown.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

namespace oto {
class Material;
}

class GameToolHandlerBubbleCreate : public GameToolHandler {
  public:
    // Kept like the sprayer's; the nozzle acts on every move and never changes it.
    enum class ToolStatus : int { None = 1, Bubbled = 2, Complete = 3 };

    ToolStatus m_Status = ToolStatus::None;
    oto::Vector3 m_EarInCenterVec{3.320737f, 65.0131f, -76};
    float m_OffSetY = 3.1f;
    CanalPlacement m_Placement{.SurfaceOffset = 3.1f,
                               .AnchorOnSurfaceOffset = false,
                               .AxisPoint = {3.320737f, 65.0131f, 0}};
    oto::Handle<oto::GameObject> DirtyParent;  // the dirt group of this level
    std::shared_ptr<oto::Material> DirtyMat;   // the dirt layer's own material

    // How long the dirt layer takes to fade once every spot is covered.
    static constexpr float kDirtFadeSeconds = 0.25f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    // The base's, then the dirt group and any bubbles no wiper took.
    void DestroyTool() override;

    // The bubbles made so far (handles: a wiper destroys the ones it collected).
    [[nodiscard]] const std::vector<oto::Handle<GameObstacleHandler>>& Bubbles() const { return m_Bubbles; }

  protected:
    void OnShowArrived() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void CoverWithFoam(GameObstacleHandler& pSpot);
    void MakeBubble(const oto::Vector3& pTowards);
    void FadeDirtLayer();

    std::vector<oto::Handle<GameObstacleHandler>> m_Bubbles;
};
