#pragma once
// The tweezers: they grip one skin flake at a time inside the canal; each downward pull peels it
// a little further (its peel animation follows the finger), and once fully peeled the flake flies
// off at the next move. How many flakes a level has comes from a bag of counts that is shared by
// every level of a run, so runs of levels see an even mix.
#include <memory>
#include <vector>

#include "src/tools/GameToolHandlerCanalTweezers.h"

namespace oto {
class SkinnedMeshRenderer;
}

// m_CurObsHandler is the flake held.
class GameToolHandlerClip : public GameToolHandlerCanalTweezers {
  public:
    GameToolHandlerClip()
        : GameToolHandlerCanalTweezers({.OffsetPos = {0, 200},
                                        .SurfaceOffset = 0.25f,
                                        .AnchorOnSurfaceOffset = true,
                                        .AxisPoint = {3.09f, 65.41f, 0}}) {}

    oto::Handle<oto::SkinnedMeshRenderer> m_ClipSmr;  // blend shape 0: how far the tips are closed
    std::vector<std::shared_ptr<oto::AudioClip>> m_OutClips;

    // The bag of flake counts; refilled with kCountBag when empty.
    static inline std::vector<int> RandomCountList;
    static constexpr int kCountBag[] = {2, 3, 4, 2, 3, 1, 2, 3};
    // The flakes a level may have, by their template number.
    static constexpr int kFlakeNumbers[] = {1, 2, 3, 4, 6};
    // The tweezers' turn while open.
    static constexpr oto::Vector3 kOpenEuler{10, 0, 75};
    // Where the tweezers go back to after a flake.
    static constexpr oto::Vector3 kRestPosition{3.185957f, 62.07961f, -72.42448f};

    // Draws one count from the bag (refilling it first when empty).
    static int DrawFlakeCount();
    // The tweezers' turn while holding the named flake.
    [[nodiscard]] static oto::Vector3 HoldEuler(const std::string& pFlakeName);
    static void ResetStatics() { RandomCountList.clear(); }

    void InitObstacles(const LevelGld& pLevelGld) override;
    void ProcessDrag(int pStatus, const oto::PointerEventData& pData) override;

  protected:
    void ShowToolTips() override;

  private:
    void TakeHold(GameObstacleHandler& pFlake);
    void Pull(GameObstacleHandler& pFlake);
    void Release();
    // Closes (100) or opens (0) the tips in pSeconds while the mesh turns to pEuler.
    void CloseTips(float pFrom, float pTo, const oto::Vector3& pEuler, std::function<void()> pDone);
};
