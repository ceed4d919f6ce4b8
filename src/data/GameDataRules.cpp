// GameData: skins, the unlock and reward rules, certificates.
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameData.h"

namespace {

using oto::Debug;
using oto::PlayerPrefs;

// Works out what a player has unlocked and earned from two sources: the dictionaries filled from
// the tables and the progress values kept in PlayerPrefs. Skin unlocks are stored as text, one
// record per combination or tool. GetCurUnlockSkin picks the next skin from those records, and
// both the free-skin progress and the gift chance build on its answer. The day rules serve the
// gift chance and the day reward. The tables have to be loaded first, because the skin, day and
// unlock rules loop over or look into them.
constexpr const char* kGiftPopup = "GameRvGiftPopup";

std::string UnlockedSkinKey(std::string_view pType) {
    return "UnlockedSkinType_" + std::string(pType);
}
std::string CurSkinKey(std::string_view pType) {
    return "CurSkinFor" + std::string(pType);
}
std::string SkinTag(int pIndex) {
    return "tag_" + std::to_string(pIndex);
}

// The record is a list of "tag_{n}," tokens. Whole tokens are compared, so that skin 1 is not
// taken for unlocked because "tag_10" contains "tag_1".
bool HasSkinTag(std::string_view pRecord, int pIndex) {
    const std::string tag = SkinTag(pIndex);
    std::size_t start = 0;
    // The bound includes size() so that a last token without a comma is still compared. For
    // "tag_1,tag_10," the tokens are "tag_1", "tag_10" and an empty one, which matches no tag.
    while (start <= pRecord.size()) {
        std::size_t end = pRecord.find(',', start);
        if (end == std::string_view::npos) {
            end = pRecord.size();
        }
        if (pRecord.substr(start, end - start) == tag) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Rounds towards zero, and pWhole must not be 0. The long long parameters keep pPart * 100 from
// overflowing for large level numbers.
int Percent(long long pPart, long long pWhole) {
    return static_cast<int>(pPart * 100 / pWhole);
}

// The sum is formed in long long and then clamped, so a huge stored value stops at the int limit
// instead of wrapping to a negative one.
int SaturatingAdd(int pA, int pB) {
    return static_cast<int>(std::clamp<long long>(
        static_cast<long long>(pA) + pB, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// ---- Skins ----------------------------------------------------------------------------------

void GameData::InitSkinData() {
    auto giveFirstSkin = [this](std::string_view pType) {
        // Selecting happens only together with the first unlock. On later starts skin 1 is already
        // in the record, so the skin the player has chosen since then stays selected. A tool that
        // occurs in several combinations is handled once for the same reason.
        if (!IsSkinUnlocked(pType, 1)) {
            UnlockSkin(pType, 1);
            SetCurSkinByType(pType, 1);
        }
    };
    for (const auto& [comb, tools] : AllCombDic) {
        giveFirstSkin(comb);
        for (ToolType tool : tools) {
            giveFirstSkin(ToolTypeName(tool));
        }
    }
}

void GameData::UnlockSkin(std::string_view pType, int pIndex) {
    const std::string key = UnlockedSkinKey(pType);
    std::string record = PlayerPrefs::GetString(key, "");
    // A second unlock leaves the record unchanged and counts as a caller error, which is why
    // callers ask IsSkinUnlocked first.
    if (HasSkinTag(record, pIndex)) {
        Debug::LogError("皮肤已经解锁类型" + std::string(pType) + "里: " + std::to_string(pIndex));
        return;
    }
    if (!record.empty() && record.back() != ',') {
        record += ',';  // a hand-edited record without its last comma
    }
    record += SkinTag(pIndex) + ",";
    PlayerPrefs::SetString(key, record);
    Debug::Log("当前解锁皮肤类型" + std::string(pType) + ": " + SkinTag(pIndex) + ", 总共解锁了：" + record);
}

bool GameData::IsSkinUnlocked(std::string_view pType, int pIndex) const {
    return HasSkinTag(PlayerPrefs::GetString(UnlockedSkinKey(pType), ""), pIndex);
}

int GameData::GetCurSkinByType(std::string_view pType) const {
    return std::max(1, PlayerPrefs::GetInt(CurSkinKey(pType), 1));
}

void GameData::SetCurSkinByType(std::string_view pType, int pIndex) {
    PlayerPrefs::SetInt(CurSkinKey(pType), std::max(1, pIndex));
}

void GameData::UnlockCombSkin(std::string_view pComb, int pIndex) {
    std::vector<std::string> types{std::string(pComb)};
    // A combination the table lacks still gets the skin itself, just without any tools.
    if (const ToolList* tools = AllCombDic.Find(pComb)) {
        for (ToolType tool : *tools) {
            types.emplace_back(ToolTypeName(tool));
        }
    }
    for (const std::string& type : types) {
        // A tool shared with another combination may have the skin already.
        if (!IsSkinUnlocked(type, pIndex)) {
            UnlockSkin(type, pIndex);
        }
        SetCurSkinByType(type, pIndex);
    }
}

std::optional<GameData::NuvPopQue> GameData::GetCurUnlockSkin(int pLevel) const {
    std::vector<std::pair<std::string, int>> combs;
    // Combinations without an unlock level count as level 0 and therefore sort to the front; the
    // stable sort keeps table order among equals.
    for (const auto& [comb, tools] : AllCombDic) {
        combs.emplace_back(comb, GetCombUnlockLevel(comb));
    }
    std::stable_sort(combs.begin(), combs.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // The skin number is the outer loop, so skin 2 of every combination the player has reached
    // comes before skin 3 of the first one. Skin 1 is left out because InitSkinData gives it to
    // everyone.
    for (int skin = 2; skin <= MaxSkinCount; ++skin) {
        for (const auto& [comb, unlockLevel] : combs) {
            if (unlockLevel < pLevel && !IsSkinUnlocked(comb, skin)) {
                NuvPopQue next(kGiftPopup, 0);
                next.Info = comb;
                next.Index = skin;
                return next;
            }
        }
    }
    return std::nullopt;
}

// ---- Combinations, free skins, gifts --------------------------------------------------------

bool GameData::AreAllCombsUnlocked(int pFinishedLevel) const {
    int last = 0;
    for (const auto& [comb, level] : CombUnlockLevelDic) {
        last = std::max(last, level);
    }
    return pFinishedLevel > last;
}

bool GameData::IsCombLocked(std::string_view pComb) const {
    const int unlockLevel = GetCombUnlockLevel(pComb);
    if (unlockLevel == 0) {
        return false;
    }
    const int curLevel = GameCurLevel();
    // Both the day and the level must not have been passed yet. A combination unlocked by level 8
    // is still locked while 8 is the current level and becomes available at level 9.
    return GetCombUnlockDay(pComb) >= GetDayOfLevel(curLevel) && unlockLevel >= curLevel;
}

GameData::SkinProgressStep GameData::AddFreeSkinProgress(int pCurLevel) {
    SkinProgressStep step;
    // The skin is chosen before anything is stored, so the progress stays untouched when no skin
    // is left to earn.
    step.Skin = GetCurUnlockSkin(pCurLevel);
    if (!step.Skin) {
        Debug::LogError("不存在可解锁的皮肤! ");
        return step;
    }
    const int full = MaxFreeUnlockSkinLevels();
    step.Progress = std::clamp(UnlockSkinProgress() + 1, 0, full);
    SetUnlockSkinProgress(step.Progress);
    // With 5 levels per skin, a stored progress of 3 becomes 4 and the bar runs from 60 to 80
    // percent.
    step.FromPercent = Percent(step.Progress - 1, full);
    step.ToPercent = Percent(step.Progress, full);
    step.Icon = GetCombIcon(step.Skin->Info, false, step.Skin->Index);
    // Only the stored progress returns to 0; step.Progress stays at 5 so that the caller can still
    // show a full bar.
    if (step.Progress >= full) {
        UnlockCombSkin(step.Skin->Info, step.Skin->Index);
        SetUnlockSkinProgress(0);
        step.Unlocked = true;
    }
    return step;
}

std::optional<GameData::CombProgress> GameData::GetCombProgress(int pFinishedLevel) const {
    int pre = 0;
    const LevelGld* next = nullptr;
    for (const auto& [number, record] : AllLevelDic) {
        if (record->UnlockCombo.empty()) {
            continue;
        }
        // The finished level itself counts as the next unlock, not the previous one. Taking the
        // maximum and minimum makes the result independent of the row order in the table.
        if (number < pFinishedLevel) {
            pre = std::max(pre, number);
        } else if (next == nullptr || number < next->Level) {
            next = record.get();
        }
    }
    if (next == nullptr) {
        return std::nullopt;
    }
    CombProgress bar;
    bar.PreLevel = pre;
    bar.NextLevel = next->Level;
    // At least 1, since pre lies below the finished level and next does not, so Percent never
    // divides by 0. With unlocks at 4 and 9, finishing level 6 fills the bar from 20 to 40
    // percent.
    const long long span = static_cast<long long>(next->Level) - pre;
    bar.FromPercent = Percent(static_cast<long long>(pFinishedLevel) - pre - 1, span);
    bar.ToPercent = Percent(static_cast<long long>(pFinishedLevel) - pre, span);
    bar.Icon = GetCombIcon(next->UnlockCombo, false, 1);
    bar.UnlocksHere = next->Level == pFinishedLevel;
    return bar;
}

GameData::GiftChance GameData::AddRvGiftChance(int pFinishedLevel) {
    GiftChance chance;
    chance.Added = oto::Random::Range(3, 6);  // 3 to 5
    chance.Progress = SaturatingAdd(RvGiftProgress(), chance.Added);
    SetRvGiftProgress(chance.Progress);
    if (AreAllCombsUnlocked(pFinishedLevel)) {
        Debug::Log("道具全解锁了，但进度条还没填满，要几率出礼物盒了 " + std::to_string(chance.Progress));
    } else {
        Debug::Log("此时道具还未全解锁，但当前关卡还不能解锁道具，也不是一天结束时，要几率出礼物盒了 " +
                   std::to_string(chance.Progress));
    }
    // At 3 to 5 points a level, 10 points are reached from 0 after two to four levels. The points
    // are not lowered here, so a gift skipped at the end of a day can still be offered after the
    // next level.
    if (chance.Progress > 9 && !IsDayEnd(pFinishedLevel)) {
        if (const std::optional<NuvPopQue> skin = GetCurUnlockSkin(pFinishedLevel)) {
            Debug::Log("检查后 按顺序解锁皮肤为 " + skin->Info);
            NuvPopQue popup(kGiftPopup, 1);
            popup.Info = skin->Info;
            popup.Index = skin->Index;
            chance.Popup = popup;
        } else {
            Debug::Log("检查后 不存在可解锁的皮肤 ");
        }
    }
    return chance;
}

// ---- Days -----------------------------------------------------------------------------------

bool GameData::IsDayEnd(int pFinishedLevel) const {
    if (const LevelPtr* found = AllLevelDic.Find(pFinishedLevel)) {
        const auto day = AllBigLevelDic.find((*found)->Group);
        // Compares level numbers instead of taking the last entry, because a day's levels are
        // stored in row order.
        return day == AllBigLevelDic.end() ||
               std::none_of(day->second.begin(), day->second.end(),
                            [&](const LevelPtr& level) { return level->Level > pFinishedLevel; });
    }
    // After a table ending at level 50, the days end at 55, 60 and so on.
    return (static_cast<long long>(pFinishedLevel) - LastTableLevel()) % 5 == 0;
}

std::vector<int> GameData::GetDayLevels(int pLevel) const {
    std::vector<int> levels;
    const bool inTable = AllLevelDic.Contains(pLevel);
    const int lastLevel = LastTableLevel();
    if (!inTable && pLevel > lastLevel) {
        // A made-up day: its run of five levels after the table.
        const long long first = lastLevel + (static_cast<long long>(pLevel) - lastLevel - 1) / 5 * 5 + 1;
        for (long long level = first; level < first + 5 && level <= std::numeric_limits<int>::max();
             ++level) {
            levels.push_back(static_cast<int>(level));
        }
        return levels;
    }
    if (const auto day = AllBigLevelDic.find(GetDayOfLevel(pLevel)); day != AllBigLevelDic.end()) {
        for (const LevelPtr& level : day->second) {
            levels.push_back(level->Level);
        }
    }
    if (!inTable) {
        levels.push_back(pLevel);  // a level made up in a gap of the table
    }
    return levels;
}

int GameData::GetDayReward(int pFinishedLevel) {
    int sum = 0;
    for (int level : GetDayLevels(pFinishedLevel)) {
        // Levels without a pinned reward add 0.
        sum = SaturatingAdd(sum, GetLevelRewrad(level));
    }
    return sum;
}

// ---- Certificates ---------------------------------------------------------------------------

int GameData::ClaimCertificate() {
    const int before = CurDoctorLevel();
    const int level = std::clamp(before + 1, 1, MaxDoctorLevel);
    SetCurDoctorLevel(level);
    // At the maximum level the clamp returns the same level, and CurUnlockCert is left alone so
    // that no certificate is announced twice.
    if (level > before) {
        CurUnlockCert = level;
    }
    return level;
}

void GameData::AddGoldCert(int pLv) {
    std::string record = GoldCertRecord();
    if (CertificateData::IsGoldIn(record, pLv)) {
        Debug::Log("已存在金色证书 " + record);
        return;
    }
    // Each number needs an underscore on both sides: an empty record becomes "_3_" for level 3,
    // and adding 5 gives "_3_5_".
    if (record.empty() || record.back() != '_') {
        record += '_';
    }
    record += std::to_string(pLv) + "_";
    PlayerPrefs::SetString(CertificateData::GoldCertKey, record);
    Debug::Log("已存储的金色证书 " + record);
}
