#pragma once
// One finished level's reward and what it unlocks, as the level-end screens apply it: on opening
// the level just finished (the current level minus one), its pinned coin reward, whether it ends
// a day, and the progress bar (towards the next tool combination, or once every combination is
// unlocked, one step towards the next free skin, which unlocks the skin on the fifth step); on
// closing the payment and the popups that follow.
//
// Opening applies the skin progress at once, so a screen that is opened and never closed has
// already counted its level.
#include <optional>
#include <string>

#include "src/data/GameData.h"
#include "src/ui/NuvPopQue.h"

class GameLevelReward {
  public:
    static constexpr const char* kUnlockToolPopup = "GameUnlockToolPopup";
    static constexpr const char* kGiftPopup = "GameRvGiftPopup";
    static constexpr const char* kDayPopup = "GameBigLevelRewardPopup";
    static constexpr int kDayPopupOrder = -10;
    static constexpr int kFollowUpOrder = 1;

    int CurLevel = 0;
    GameData::LevelPtr m_LevelGld;
    int RewardGold = 0;
    bool IsDayEnd = false;
    bool IsAllCombUnlocked = false;
    // The skin the progress works towards (all combinations unlocked), or none.
    std::optional<NuvFramework::NuvPopQue> NextUnlockSkin;
    int CurUnlockSkinProgress = 0;
    int m_MaxBarValue = 5;
    int m_PreUnlockLevel = 0;
    int m_NextUnlockLevel = 100000;
    int m_FromPercent = 0;
    int m_ToPercent = 0;
    // The small icon shown by the bar (a sprite name); empty when the bar is hidden.
    std::string BarIcon;
    // False when every combination is unlocked and no skin is left to earn.
    bool HasBar = true;
    // This level completed the skin progress: the skin is unlocked already.
    bool SkinUnlocked = false;

    // Reads the finished level, pins its reward and applies the free-skin progress.
    void Open();

    // What closing queues with the game manager, in order, and the day reward entry it hands
    // over in GameData::CuraDayPop. Applies the gift box chance when nothing else follows.
    struct FollowUps {
        std::optional<NuvFramework::NuvPopQue> Popup;
        std::optional<NuvFramework::NuvPopQue> DayPop;
    };
    FollowUps DecideFollowUps();

    // Pays the coins: through the coin bar "Gold" (saved at once, shown with the delay), or
    // straight into the store when no bar is there to count them. Saturates at the largest
    // balance; gives whether a bar shows it.
    static bool PayCoins(int pAmount, float pEffectDelay);
};
