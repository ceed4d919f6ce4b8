#pragma once
// The scissors: they cut the hairs growing in the canal, one hair per cutting interval, however
// many are under the blades. The hairs sway on their own while the scissors wait. The third
// skin hums from the first touch until the last hair is cut, and plays no snip of its own.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandler.h"

namespace oto {
class Animator;
class Material;
}  // namespace oto

class GameToolHandlerScissors : public GameToolHandler {
  public:
    oto::Handle<oto::Animator> SelfAnim;  // the blades
    oto::Vector2 OffsetPos{0, 1};
    oto::Vector3 m_EarInCenterVec{3.09f, 65.41f, -76};
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;
    std::shared_ptr<oto::AudioClip> newOutClips;  // the hum of the third skin
    float m_TimeCoolDown = 0;                     // no cut before this time
    oto::Vector2 m_CurScreenPos{-1, 0};
    std::shared_ptr<oto::Material> m_HairMat;

    static constexpr int kHumSkin = 3;
    static constexpr float kHumVolume = 0.25f;
    // The scissors stand this far off the wall, along its normal.
    static constexpr float kWallOffset = 0.3f;

    // "_ForLight/hair_{colour:D3}" with "_dark" in a dark level.
    [[nodiscard]] static std::string HairMaterialPath(int pColor, bool pDark);

    void InitObstacles(const LevelGld& pLevelGld) override;
    void Show(int pStep) override;
    // The hairs begin to sway (and keep swaying as long as the scissors exist).
    void ReadyToShow() override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;
    void ProcessPress(bool pDown, const oto::PointerEventData& pData) override;

    // One sway: a third of the uncut hairs (one to five) sway for a moment. Gives how many.
    int SwayHairs();

  protected:
    void ShowToolTips() override;
    void OnShowArrived() override;

  private:
    void CreateHair();
    void UpdatePosition(const oto::Vector2& pDelta);
    void PlaceOnWall();
    void ScheduleSway();
    [[nodiscard]] bool HumSkin() const;
    bool m_HumStarted = false;
    bool m_Swaying = false;
};
