#pragma once
// The ear spoon: it catches one lump of wax at a time, the player carries it up the canal, and
// the lump counts once it has passed the canal's entrance and the finger moves again.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

class GameToolHandlerSpoon : public GameToolHandler {
  public:
    // Effect: a tween is running and the finger is ignored.
    enum class ClipStatus : int { None = 1, Collide = 2, Complete = 3, Effect = 4 };

    ClipStatus m_Status = ClipStatus::None;
    oto::Handle<GameObstacleHandler> CurHandler;  // the lump on the spoon
    oto::Handle<oto::GameObject> m_ObsParent;
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    CanalPlacement m_Placement{
        .SurfaceOffset = 1.1f, .AnchorOnSurfaceOffset = true, .AxisPoint = {3.32f, 64.44f, 0}};

    // World z the lump must pass on its way out.
    static constexpr float kEntranceZ = -72.2f;

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;
    void DestroyTool() override;

  protected:
    void OnShowArrived() override;
    void ShowToolTips() override;

  private:
    void UpdatePosition(const oto::Vector2& pDelta);
};
