#pragma once
// The game's data: the three designers' tables and their look-ups, every persisted progress
// value, the rules that turn progress into unlocks and rewards, the decoration models, and the
// hand-over fields between the game manager and the screens. Created on first use; lives for
// the process.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math3D.h"
#include "src/data/CertificateData.h"
#include "src/data/GameGldBase.h"
#include "src/data/LevelGld.h"
#include "src/data/ModelGld.h"
#include "src/ui/NuvPopQue.h"
#include "src/data/OrderedMap.h"
#include "src/data/RecordCodec.h"
#include "src/tools/ToolType.h"

class GameData {
  public:
    using ToolList = LevelGld::ToolList;
    using LevelPtr = std::shared_ptr<const LevelGld>;
    using NuvPopQue = NuvFramework::NuvPopQue;

    static GameData& Instance();
    // Drops the instance and the run's static fields (tests, and the debug data wipe).
    static void ResetInstance();

    static constexpr int MaxDoctorLevel = 10;
    static constexpr int MaxSkinCount = 3;
    static constexpr float ContinueUiAnimTime = 1.5f;
    static constexpr int MaxBallSkins = 12;
    static constexpr std::string_view ContainerType = "container";
    // Finished levels per free skin.
    [[nodiscard]] static int MaxFreeUnlockSkinLevels() { return 5; }

    static constexpr const char* CombTablePath = "_GLD/CombGLD_Android";
    static constexpr const char* LevelTablePath = "_GLD/LevelGLD_Android";
    static constexpr const char* ModelTablePath = "_GLD/ModelGld";
    // Below the data folder.
    static constexpr const char* LevelRewardFile = "/lrewd.rec";
    static constexpr const char* UnlockedModelFile = "/usm.rec";

    // Counts a game start ("GameSessionNum"), then loads the tables and gives every skin type
    // its first skin.
    void InitGame();

    // ---- Tables ---------------------------------------------------------------------------
    // Loads and indexes the combination, level and model tables (and the unlocked models).
    void InitGLD();
    // The highest level number of the level table (1 before loading).
    [[nodiscard]] int MaxLevel() const { return m_MaxLevel; }
    // The table's record of the level; for a level the table lacks, a record made up afresh on
    // every call from a random table level. Never null.
    [[nodiscard]] LevelPtr GetGldByLevel(int pLevel) const;
    // The day of a level, without drawing anything: the table's, or the made-up one.
    [[nodiscard]] int GetDayOfLevel(int pLevel) const;
    // A copy of the combination's tools; empty (logged) for a name the table lacks.
    [[nodiscard]] ToolList GetToolsByComb(std::string_view pComb) const;
    // "ico_{l|s}_{icon base name}_{index, three digits}".
    [[nodiscard]] std::string GetToolIcon(std::string_view pType, bool pBig, int pIndex) const;
    [[nodiscard]] std::string GetToolIcon(ToolType pType, bool pBig, int pIndex) const;
    [[nodiscard]] std::string GetCombIcon(std::string_view pKey, bool pBig, int pIndex) const;
    // The day and the level that unlock the combination; 0 when it is available from the start.
    [[nodiscard]] int GetCombUnlockDay(std::string_view pKey) const;
    [[nodiscard]] int GetCombUnlockLevel(std::string_view pKey) const;

    // Combinations in table order with their tools.
    OrderedMap<std::string, ToolList> AllCombDic;
    std::map<std::string, std::string, std::less<>> AllCombIconDic;
    std::map<std::string, std::string, std::less<>> AllToolIconDic;
    std::map<std::string, int, std::less<>> CombUnlockDayDic;
    std::map<std::string, int, std::less<>> CombUnlockLevelDic;
    // Levels in table order.
    OrderedMap<int, LevelPtr> AllLevelDic;
    // Day number to its levels, in table order.
    std::map<int, std::vector<LevelPtr>> AllBigLevelDic;
    // Group name (in ordinal text order) to its models in ascending Order.
    std::map<std::string, std::vector<ModelGld>> AllModelDic;
    int ABTestGroup = 0;

    // ---- Persisted values -----------------------------------------------------------------
    // "curSelectLevel": the next level to play, 1 and above.
    // Levels and days stored beyond this read as it: far past any table, and far from
    // overflowing what is counted from them.
    static constexpr int kMaxLevel = 1000000;
    [[nodiscard]] int GameCurLevel() const;
    void SetGameCurLevel(int pLevel);
    // "curPlayedDay": the day of the current level, 1 and above.
    [[nodiscard]] int CurDay() const;
    void SetCurDay(int pDay);
    // "GameSessionNum".
    [[nodiscard]] static int SessionNum();
    // "GameTotalTime": whole minutes played.
    [[nodiscard]] static int TotalTime();
    static void SetTotalTime(int pMinutes);
    // One more minute of play: TotalTime and this run's PlayedTime.
    static void AddPlayedMinute();
    // "EnableShake", "EnableBgAudio", "EnableEffectAudio": on unless 0 (stored as 1 or 0).
    [[nodiscard]] static bool EnableShake();
    static void SetEnableShake(bool pOn);
    [[nodiscard]] static bool EnableBgMusic();
    static void SetEnableBgMusic(bool pOn);
    [[nodiscard]] static bool EnableEffectMusic();
    static void SetEnableEffectMusic(bool pOn);
    // "CurFtueStep": tutorial steps done.
    [[nodiscard]] static int CurFtueStep();
    static void SetCurFtueStep(int pStep);
    // "UnlockSkinProgress": 0 to MaxFreeUnlockSkinLevels.
    [[nodiscard]] int UnlockSkinProgress() const;
    void SetUnlockSkinProgress(int pProgress);
    // "RvGiftProgress": 0 and above.
    [[nodiscard]] int RvGiftProgress() const;
    void SetRvGiftProgress(int pProgress);
    // "GameDoctorLevel": certificates earned, 0 to MaxDoctorLevel.
    [[nodiscard]] int CurDoctorLevel() const;
    void SetCurDoctorLevel(int pLevel);
    // "GameGoldCertKey": "_" followed by "{level}_" per gold certificate.
    [[nodiscard]] std::string GoldCertRecord() const;

    // The reward pinned for the level ("/lrewd.rec"), 0 when none is.
    [[nodiscard]] int GetLevelRewrad(int pLevel);
    void AddLevelReward(int pLevel, int pReward);
    // A finished level's coins are shown before they are paid: the level is marked while they
    // are owed, so that a game stopped in between pays them at its next start.
    static constexpr const char* kUnpaidRewardLevelKey = "UnpaidRewardLevel";
    void MarkLevelRewardOwed(int pLevel);
    void MarkLevelRewardPaid();
    // Pays the stored reward of a level still marked owed (logged); the coins paid.
    int PayOwedLevelReward();

    // ---- Skins ----------------------------------------------------------------------------
    // Every combination and every tool in a combination gets skin 1, unlocked and selected.
    void InitSkinData();
    void UnlockSkin(std::string_view pType, int pIndex);
    [[nodiscard]] bool IsSkinUnlocked(std::string_view pType, int pIndex) const;
    // "CurSkinFor{type}", 1 when none is stored.
    [[nodiscard]] int GetCurSkinByType(std::string_view pType) const;
    void SetCurSkinByType(std::string_view pType, int pIndex);
    // Unlocks and selects skin pIndex of the combination and of each of its tools.
    void UnlockCombSkin(std::string_view pComb, int pIndex);
    // The next skin to earn for a player at level pLevel: a "GameRvGiftPopup" request (order 0)
    // whose Info is the combination and Index the skin; nothing when every skin is unlocked.
    [[nodiscard]] std::optional<NuvPopQue> GetCurUnlockSkin(int pLevel) const;

    // ---- Unlock and reward rules ----------------------------------------------------------
    // True once pFinishedLevel is past every level that unlocks a combination.
    [[nodiscard]] bool AreAllCombsUnlocked(int pFinishedLevel) const;
    // Shown as locked in the tool cabinet for a player at the stored current level.
    [[nodiscard]] bool IsCombLocked(std::string_view pComb) const;

    // One finished level's step towards a free skin.
    struct SkinProgressStep {
        // The skin worked towards; empty when no skin is left (the bar is hidden).
        std::optional<NuvPopQue> Skin;
        int Progress = 0;
        // The bar fills from FromPercent to ToPercent; Icon is the skin's small icon.
        int FromPercent = 0;
        int ToPercent = 0;
        std::string Icon;
        // The progress was full: the skin is now unlocked and the progress back at 0.
        bool Unlocked = false;
    };
    // pCurLevel is the level after the finished one.
    SkinProgressStep AddFreeSkinProgress(int pCurLevel);

    // The progress towards the next combination unlock, for a finished level.
    struct CombProgress {
        int PreLevel = 0;
        int NextLevel = 0;
        int FromPercent = 0;
        int ToPercent = 0;
        // Small icon of the next level's combination, skin 1.
        std::string Icon;
        // The finished level itself unlocks a combination.
        bool UnlocksHere = false;
    };
    // Nothing when no level at or after pFinishedLevel unlocks a combination.
    [[nodiscard]] std::optional<CombProgress> GetCombProgress(int pFinishedLevel) const;

    struct GiftChance {
        int Added = 0;
        int Progress = 0;
        // The gift popup request ("GameRvGiftPopup", order 1, with the skin it would offer)
        // when a gift is to be offered.
        std::optional<NuvPopQue> Popup;
    };
    // Adds 3 to 5 gift points for a finished level and decides whether a gift is offered.
    GiftChance AddRvGiftChance(int pFinishedLevel);

    // True when the finished level is the last of its day.
    [[nodiscard]] bool IsDayEnd(int pFinishedLevel) const;
    // The level numbers of the day of pLevel (table days from the table, made-up days as
    // their runs of five levels).
    [[nodiscard]] std::vector<int> GetDayLevels(int pLevel) const;
    // The sum of the pinned rewards of the day of pFinishedLevel.
    [[nodiscard]] int GetDayReward(int pFinishedLevel);

    // A new certificate is on offer while the doctor level is below the maximum.
    [[nodiscard]] bool CanClaimCertificate() const { return CurDoctorLevel() < MaxDoctorLevel; }
    // Raises the doctor level by one (1 to MaxDoctorLevel), hands it to CurUnlockCert and returns it.
    int ClaimCertificate();
    [[nodiscard]] CertificateData GetDortorDataByLv(int pLv) const { return CertificateData(pLv); }
    // Makes the certificate of doctor level pLv gold.
    void AddGoldCert(int pLv);

    // ---- Decoration models ----------------------------------------------------------------
    // "/usm.rec"; at most one model per category is selected.
    std::vector<ModelGld> UnlockedModels;
    // Category to the model object shown in the decoration scene.
    std::map<std::string, oto::Handle<oto::GameObject>, std::less<>> CreatedModelsDic;

    // Records the model as unlocked and placed (selected in its category); a model already
    // unlocked is left as it is.
    void UnlockModel(const ModelGld& pGld);
    [[nodiscard]] bool IsModelUnlocked(const ModelGld& pGld) const;
    // The unlocked model placed in the category, or null.
    [[nodiscard]] const ModelGld* GetSelectedModel(std::string_view pCategory) const;
    // Creates the model's resource "_Models/{ModelPrefab}" under the decoration root, in place of
    // the category's previous one. A missing resource is logged, leaves the previous model
    // standing and gives null. pShowAnim is the caller's business.
    oto::GameObject* CreateModel(const ModelGld& pGld, bool pShowAnim);
    // Where CreateModel places models (the in-game interface sets it): each category's model goes
    // under the root's child "Slot_{Category}"; null means the scene root.
    void SetModelRoot(oto::GameObject* pRoot) { m_ModelRoot = pRoot; }

    // ---- Hand-over fields of one run ------------------------------------------------------
    // Set when the store login of the Xiaomi channel has succeeded.
    static inline bool gameIsStart = false;
    // Minutes played in this run.
    static inline int PlayedTime = 0;
    // The rewarded video last asked for (empty: none).
    static inline std::string CurRvId;
    static inline std::string CurRvPlace;
    static inline std::string CurRvType;

    float LevelPlayedTime = 0.0f;
    int LevelPlayedStep = 0;
    bool HaveWatchedRv = false;
    // Wet earwax variant 1 to 3 of the current level; 0 when it has none.
    int CurWetObsType = 0;
    int VipRewardValue = 1000;
    std::optional<NuvPopQue> CuraDayPop;
    std::optional<NuvPopQue> CurUnlockSkin;
    // Doctor level whose certificate was just earned; 0 when none.
    int CurUnlockCert = 0;
    std::vector<int> FtueStepList{1, 3, 1, 3, 2, 1, 2, 3, 2, 1, 2, 3};
    std::array<oto::Vector3, 3> FtuePosArray{oto::Vector3(-170, -110, 0), oto::Vector3(0, -110, 0),
                                             oto::Vector3(170, -110, 0)};
    int GameEndLimitLv = 51;

  private:
    void ReadCombinations();
    void ReadToolIcons();
    void ReadLevels();
    void ReadModels();
    // The last level of the table, 0 when the table has none.
    [[nodiscard]] int LastTableLevel() const;

    std::map<int, int>& LevelRewards();
    void LoadUnlockedModels();
    void SaveUnlockedModels();

    int m_MaxLevel = 1;
    GameGldBase m_CombGld;
    GameGldBase m_LevelGld;
    GameGldBase m_ModelGld;
    std::optional<RecordCodec::LevelRewards> m_LevelRewards;
    // While the model table is read, the defaults are saved once at the end.
    bool m_DeferModelSave = false;
    oto::Handle<oto::GameObject> m_ModelRoot;
};
