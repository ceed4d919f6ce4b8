/*
 * Works out what a finished level earns and unlocks, and pays it. Open does the reading and leaves
 * its results in the fields, which the screen draws from and DecideFollowUps uses later, so Open
 * has to run first. PayCoins is static and uses none of those fields.
 */
#include "src/screens/GameLevelReward.h"

#include "engine/core/Debug.h"
#include "src/data/NuvKeys.h"
#include "src/ui/NuvCurrencyBarControl.h"

void GameLevelReward::Open() {
    GameData& data = GameData::Instance();
    CurLevel = data.GameCurLevel() - 1;
    m_LevelGld = data.GetGldByLevel(CurLevel);
    RewardGold = data.GetLevelRewrad(CurLevel);
    // An amount recorded earlier for this level wins over the level's own GoldReward. The first
    // opening records it, so a later opening pays the same; missing level data gives 0.
    if (RewardGold <= 0) {
        RewardGold = m_LevelGld ? m_LevelGld->GoldReward : 0;
        data.AddLevelReward(CurLevel, RewardGold);
    }
    // Owed from now until the screen pays them.
    if (RewardGold > 0) data.MarkLevelRewardOwed(CurLevel);
    IsDayEnd = data.IsDayEnd(CurLevel);
    IsAllCombUnlocked = data.AreAllCombsUnlocked(CurLevel);
    m_MaxBarValue = GameData::MaxFreeUnlockSkinLevels();

    if (IsAllCombUnlocked) {
        const GameData::SkinProgressStep step = data.AddFreeSkinProgress(data.GameCurLevel());
        NextUnlockSkin = step.Skin;
        HasBar = step.Skin.has_value();
        CurUnlockSkinProgress = step.Progress;
        SkinUnlocked = step.Unlocked;
        m_FromPercent = step.FromPercent;
        m_ToPercent = step.ToPercent;
        BarIcon = step.Icon;
        return;
    }
    HasBar = true;
    if (const std::optional<GameData::CombProgress> bar = data.GetCombProgress(CurLevel)) {
        m_PreUnlockLevel = bar->PreLevel;
        m_NextUnlockLevel = bar->NextLevel;
        m_FromPercent = bar->FromPercent;
        m_ToPercent = bar->ToPercent;
        BarIcon = bar->Icon;
    } else {
        // No later level unlocks anything: the bar keeps its far-away end.
        const long long span = static_cast<long long>(m_NextUnlockLevel) - m_PreUnlockLevel;
        // Divides whole numbers, so fractions drop. With the default ends 0 and 100000, level 3000
        // goes from 2999 * 100 / 100000 = 2 to 3000 * 100 / 100000 = 3 percent.
        m_FromPercent =
            static_cast<int>((static_cast<long long>(CurLevel) - m_PreUnlockLevel - 1) * 100 / span);
        m_ToPercent = static_cast<int>((static_cast<long long>(CurLevel) - m_PreUnlockLevel) * 100 / span);
    }
}

// Picks at most one Popup, in the order free skin, tool combination, gift, while a day's end adds
// DayPop beside it. The early returns matter: AddRvGiftChance changes stored progress, so a level
// that already unlocks something must not reach it.
GameLevelReward::FollowUps GameLevelReward::DecideFollowUps() {
    FollowUps next;
    if (IsDayEnd) next.DayPop = NuvFramework::NuvPopQue(kDayPopup, kDayPopupOrder);
    if (IsAllCombUnlocked && SkinUnlocked && NextUnlockSkin) {
        NuvFramework::NuvPopQue unlock(kUnlockToolPopup, kFollowUpOrder);
        unlock.Info = NextUnlockSkin->Info;
        unlock.Index = NextUnlockSkin->Index;
        next.Popup = unlock;
        return next;
    }
    if (!IsAllCombUnlocked && m_LevelGld && !m_LevelGld->UnlockCombo.empty()) {
        next.Popup = NuvFramework::NuvPopQue(kUnlockToolPopup, kFollowUpOrder);
        return next;
    }
    const GameData::GiftChance gift = GameData::Instance().AddRvGiftChance(CurLevel);
    if (gift.Popup) {
        NuvFramework::NuvPopQue popup(kGiftPopup, kFollowUpOrder);
        popup.Info = gift.Popup->Info;
        popup.Index = gift.Popup->Index;
        next.Popup = popup;
    }
    return next;
}

bool GameLevelReward::PayCoins(int pAmount, float pEffectDelay) {
    // Nothing to pay: the balance stays untouched and the result just tells whether a coin bar
    // exists.
    if (pAmount <= 0) return NuvCurrencyBarControl::GetCurrencyBar(std::string(NuvKeys::GoldKey)) != nullptr;
    if (NuvCurrencyBarControl::GetCurrencyBar(std::string(NuvKeys::GoldKey)) != nullptr) {
        return NuvCurrencyBarControl::AddCurrency(std::string(NuvKeys::GoldKey), pAmount, true, pEffectDelay);
    }
    // No bar to count them up: the coins still belong to the player.
    oto::Debug::LogWarning("GameLevelReward -> no coin bar, " + std::to_string(pAmount) +
                           " coins stored directly");
    NuvKeys::AddCurrency(NuvKeys::GoldKey, pAmount);
    return false;
}
