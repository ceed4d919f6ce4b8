#pragma once
// The syringe in the ear canal. The player touches a pimple with it; the syringe turns onto the
// pimple and stabs; holding the finger down then pushes the plunger in and the pimple shrinks
// away. The plunger keeps its place while the finger is lifted.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

namespace oto {
class SkinnedMeshRenderer;
}

class GameToolHandlerNeedleInEar : public GameToolHandler {
  public:
    // Effect: a tween is running and the finger is ignored.
    enum class ClipStatus : int { None = 1, Collide = 2, Complete = 3, Effect = 4 };

    static constexpr const char* kGroupPath = "Obstacle_Parent_PimpleIn_001";

    ClipStatus m_Status = ClipStatus::None;
    oto::Handle<GameObstacleHandler> CurHandler;  // the pimple being injected
    oto::Handle<oto::GameObject> m_ObsParent;     // the pimple sites
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    oto::Handle<oto::SkinnedMeshRenderer> m_ClipSmr;  // the syringe; blend shape 0 is the plunger
    float m_BlendValue = 0;                           // 0..100
    bool m_PressDown = false;
    CanalPlacement m_Placement{
        .SurfaceOffset = 0.2f, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.32f, 64.44f, 0}};

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void DestroyTool() override;
    void Update() override;

  protected:
    void OnShowArrived() override;
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
    void Stab(GameObstacleHandler& pPimple);
    void Inject();
    void SetPlunger(float pValue);
    void StopWorkSoundSoon();
    int m_WorkSoundClear = -1;
};
