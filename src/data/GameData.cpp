/*
 * Holds the process-wide progress store. Single numbers and switches are read from and written to
 * PlayerPrefs on each call, with no copy kept here, while level rewards and unlocked models are
 * held in memory and written back as whole record files. Both record files are read through one
 * loader that turns a missing or broken file into usable data, so callers have no load error to
 * handle. InitGame has to run once per start, because it also settles a reward left owed by the
 * previous run. The last part puts decoration models into the scene and tracks the object shown
 * for each category.
 */
#include "src/data/GameData.h"

#include <algorithm>
#include <set>
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/NuvKeys.h"
#include "src/data/RecordFile.h"

namespace {

using oto::Debug;
using oto::PlayerPrefs;

std::unique_ptr<GameData> g_Instance;

// These strings are the names the values are stored under on the device; with a changed string,
// existing players would read the default again.
constexpr const char* kCurLevelKey = "curSelectLevel";
constexpr const char* kCurDayKey = "curPlayedDay";
constexpr const char* kSessionNumKey = "GameSessionNum";
constexpr const char* kTotalTimeKey = "GameTotalTime";
constexpr const char* kShakeKey = "EnableShake";
constexpr const char* kBgAudioKey = "EnableBgAudio";
constexpr const char* kEffectAudioKey = "EnableEffectAudio";
constexpr const char* kFtueStepKey = "CurFtueStep";
constexpr const char* kSkinProgressKey = "UnlockSkinProgress";
constexpr const char* kGiftProgressKey = "RvGiftProgress";
constexpr const char* kDoctorLevelKey = "GameDoctorLevel";

// A key that was never stored reads as 1, so a new player starts with the switch on. Only 1 counts
// as on: a stored 2 reads as off.
bool GetSwitch(const char* pKey) {
    return PlayerPrefs::GetInt(pKey, 1) == 1;
}
void SetSwitch(const char* pKey, bool pOn) {
    PlayerPrefs::SetInt(pKey, pOn ? 1 : 0);
}

// Joins without adding a separator, so pName must bring its own leading slash, as "/lrewd.rec"
// does.
std::string DataFile(const char* pName) {
    return oto::Application::persistentDataPath() + pName;
}

// Reads a record file. A file that does not parse (or only partly) is kept aside as a copy and
// then replaced by what could be read, so the next start does not find it again; a file that
// cannot be read at all is moved aside. Either way the game goes on with what it has.
template <class T>
void LoadRecord(const std::string& pPath, T& pOut, RecordCodec::Check (*pParse)(std::string_view, T&),
                std::string (*pWrite)(const T&)) {
    // Emptied before anything can return, so a missing or unreadable file leaves an empty record
    // and not the caller's old contents.
    pOut = T{};
    RecordFile::RemoveStaleTemporary(pPath);
    const RecordFile::ReadResult read = RecordFile::Read(pPath);
    if (read.Status == RecordFile::ReadStatus::Missing) {
        return;
    }
    // The parser is not run here, as there is no text to parse. The file is moved, not copied, so
    // that a later save does not write over it.
    if (read.Status == RecordFile::ReadStatus::Failed) {
        const std::string aside = RecordFile::KeepAside(pPath, /*pMove=*/true);
        Debug::LogError("Record " + pPath + " cannot be read (" + read.Error + "); " +
                        (aside.empty() ? std::string("it stays where it is") : "it is moved to " + aside) +
                        " and read as empty");
        return;
    }
    const RecordCodec::Check check = pParse(read.Text, pOut);
    if (check.Result == RecordCodec::Status::Good) {
        return;
    }
    // The copy has to be made before the save below, which replaces the original.
    const std::string aside = RecordFile::KeepAside(pPath);
    const bool invalid = check.Result == RecordCodec::Status::Invalid;
    Debug::LogError("Record " + pPath + (invalid ? " does not parse: " : " is damaged: ") + check.Problem +
                    "; " +
                    (aside.empty() ? std::string("no copy could be kept") : "a copy is kept as " + aside) +
                    (invalid ? "; it is read as empty" : "; the rest of it is read"));
    // Without a copy the damaged file is the only one left, so it is not overwritten; the next
    // start then finds and reports it again.
    if (!aside.empty()) {
        RecordFile::Save(pPath, pWrite(pOut));
    }
}

// A stored value outside its range (an older version, a hand-edited store) reads as the
// nearest valid one; each such value is logged once.
int ClampedSetting(std::string_view pKey, int pStored, int pLow, int pHigh) {
    // With the range 1 to 1000000, a stored 0 reads as 1 and 1500000 as 1000000. Only the result
    // is corrected; the stored value stays as it is until a setter writes it.
    const int value = std::clamp(pStored, pLow, pHigh);
    if (value != pStored) {
        // Shared by all calls and kept until the process ends, also across ResetInstance. The
        // entry joins key and value, such as "curSelectLevel=0", so a different bad value of the
        // same key is logged again.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(pKey) + "=" + std::to_string(pStored)).second) {
            Debug::LogWarning("GameData: the stored " + std::string(pKey) + " " + std::to_string(pStored) +
                              " is out of range; it reads as " + std::to_string(value));
        }
    }
    return value;
}

}  // namespace

GameData& GameData::Instance() {
    if (!g_Instance) g_Instance = std::make_unique<GameData>();
    return *g_Instance;
}

// References from an earlier Instance() dangle after this. The static fields live outside the
// object and must be cleared by hand; a new static run field needs its line here too. PlayerPrefs
// and the record files are not touched.
void GameData::ResetInstance() {
    g_Instance.reset();
    gameIsStart = false;
    PlayedTime = 0;
    CurRvId.clear();
    CurRvPlace.clear();
    CurRvType.clear();
}

// The tables come before the skins, since InitSkinData works on the combinations they define. The
// owed reward needs no table: its amount comes from the reward record, which loads itself when
// asked.
void GameData::InitGame() {
    PlayerPrefs::SetInt(kSessionNumKey, SessionNum() + 1);
    InitGLD();
    InitSkinData();
    PayOwedLevelReward();
}

// ---- Persisted values -----------------------------------------------------------------------

int GameData::GameCurLevel() const {
    return ClampedSetting(kCurLevelKey, PlayerPrefs::GetInt(kCurLevelKey, 1), 1, kMaxLevel);
}
void GameData::SetGameCurLevel(int pLevel) {
    PlayerPrefs::SetInt(kCurLevelKey, std::clamp(pLevel, 1, kMaxLevel));
}

int GameData::CurDay() const {
    return ClampedSetting(kCurDayKey, PlayerPrefs::GetInt(kCurDayKey, 1), 1, kMaxLevel);
}
void GameData::SetCurDay(int pDay) {
    PlayerPrefs::SetInt(kCurDayKey, std::clamp(pDay, 1, kMaxLevel));
}

int GameData::SessionNum() {
    return PlayerPrefs::GetInt(kSessionNumKey, 0);
}

int GameData::TotalTime() {
    return PlayerPrefs::GetInt(kTotalTimeKey, 0);
}
void GameData::SetTotalTime(int pMinutes) {
    PlayerPrefs::SetInt(kTotalTimeKey, pMinutes);
}

// The stored total grows across runs, while PlayedTime counts this run only and is not stored.
void GameData::AddPlayedMinute() {
    SetTotalTime(TotalTime() + 1);
    ++PlayedTime;
}

bool GameData::EnableShake() {
    return GetSwitch(kShakeKey);
}
void GameData::SetEnableShake(bool pOn) {
    SetSwitch(kShakeKey, pOn);
}
bool GameData::EnableBgMusic() {
    return GetSwitch(kBgAudioKey);
}
void GameData::SetEnableBgMusic(bool pOn) {
    SetSwitch(kBgAudioKey, pOn);
}
bool GameData::EnableEffectMusic() {
    return GetSwitch(kEffectAudioKey);
}
void GameData::SetEnableEffectMusic(bool pOn) {
    SetSwitch(kEffectAudioKey, pOn);
}

int GameData::CurFtueStep() {
    return PlayerPrefs::GetInt(kFtueStepKey, 0);
}
void GameData::SetCurFtueStep(int pStep) {
    PlayerPrefs::SetInt(kFtueStepKey, pStep);
}

// Clamped when read as well as when written, so a stored 7 reads as 5; unlike the level and the
// day, this is not logged.
int GameData::UnlockSkinProgress() const {
    return std::clamp(PlayerPrefs::GetInt(kSkinProgressKey, 0), 0, MaxFreeUnlockSkinLevels());
}
void GameData::SetUnlockSkinProgress(int pProgress) {
    PlayerPrefs::SetInt(kSkinProgressKey, std::clamp(pProgress, 0, MaxFreeUnlockSkinLevels()));
}

int GameData::RvGiftProgress() const {
    return std::max(0, PlayerPrefs::GetInt(kGiftProgressKey, 0));
}
void GameData::SetRvGiftProgress(int pProgress) {
    PlayerPrefs::SetInt(kGiftProgressKey, std::max(0, pProgress));
}

int GameData::CurDoctorLevel() const {
    return std::clamp(PlayerPrefs::GetInt(kDoctorLevelKey, 0), 0, MaxDoctorLevel);
}
void GameData::SetCurDoctorLevel(int pLevel) {
    PlayerPrefs::SetInt(kDoctorLevelKey, std::clamp(pLevel, 0, MaxDoctorLevel));
}

std::string GameData::GoldCertRecord() const {
    return PlayerPrefs::GetString(CertificateData::GoldCertKey, CertificateData::EmptyGoldCertRecord);
}

// ---- Level rewards --------------------------------------------------------------------------

std::map<int, int>& GameData::LevelRewards() {
    if (!m_LevelRewards) {
        m_LevelRewards.emplace();
        LoadRecord(DataFile(LevelRewardFile), *m_LevelRewards, &RecordCodec::ParseLevelRewards,
                   &RecordCodec::WriteLevelRewards);
    }
    return *m_LevelRewards;
}

int GameData::GetLevelRewrad(int pLevel) {
    const auto& rewards = LevelRewards();
    // Looked up with find, because operator[] would add a 0 for every level asked about and the
    // next save would write it.
    const auto it = rewards.find(pLevel);
    return it == rewards.end() ? 0 : it->second;
}

void GameData::AddLevelReward(int pLevel, int pReward) {
    // Calling LevelRewards() first makes sure the stored rewards are loaded; saving without them
    // would reduce the file to this one entry. A reward already pinned for the level is replaced.
    LevelRewards()[pLevel] = pReward;
    RecordFile::Save(DataFile(LevelRewardFile), RecordCodec::WriteLevelRewards(*m_LevelRewards));
}

// There is room for one level only: a second mark replaces the first. The amount is not part of
// the mark, so the reward must also be pinned with AddLevelReward to be paid later.
void GameData::MarkLevelRewardOwed(int pLevel) {
    PlayerPrefs::SetInt(kUnpaidRewardLevelKey, pLevel);
}

void GameData::MarkLevelRewardPaid() {
    PlayerPrefs::DeleteKey(kUnpaidRewardLevelKey);
}

// With level 7 marked and 120 pinned for it, this adds 120 gold, drops the mark and returns 120; a
// second call finds no mark and returns 0.
int GameData::PayOwedLevelReward() {
    if (!PlayerPrefs::HasKey(kUnpaidRewardLevelKey)) return 0;
    const int level = PlayerPrefs::GetInt(kUnpaidRewardLevelKey, 0);
    const int coins = level > 0 ? GetLevelRewrad(level) : 0;
    if (coins > 0) {
        // Paid before the mark goes: stopped in between, the player is paid twice, never not at all.
        NuvKeys::AddCurrency(NuvKeys::GoldKey, coins);
        Debug::LogWarning("GameData: the " + std::to_string(coins) + " coins of level " + std::to_string(level) +
                          " were shown but not paid when the game stopped; they are paid now");
    }
    // Also reached when nothing was paid, so a mark without a pinned reward does not come back at
    // every start.
    MarkLevelRewardPaid();
    return coins;
}

// ---- Decoration models ----------------------------------------------------------------------

void GameData::LoadUnlockedModels() {
    LoadRecord(DataFile(UnlockedModelFile), UnlockedModels, &RecordCodec::ParseModels,
               &RecordCodec::WriteModels);
}

void GameData::SaveUnlockedModels() {
    RecordFile::Save(DataFile(UnlockedModelFile), RecordCodec::WriteModels(UnlockedModels));
}

void GameData::UnlockModel(const ModelGld& pGld) {
    if (IsModelUnlocked(pGld)) {
        return;
    }
    // The old selection is cleared before the new model is added as selected, which keeps at most
    // one selected model per category.
    for (ModelGld& model : UnlockedModels) {
        if (model.Category == pGld.Category) {
            model.IsSelect = false;
        }
    }
    ModelGld& added = UnlockedModels.emplace_back(pGld);
    added.IsSelect = true;
    // While the flag is set the change exists in memory only, and whoever set it has to save
    // afterwards.
    if (!m_DeferModelSave) {
        SaveUnlockedModels();
    }
}

// A model is its resource: the ids repeat ("0" in every category), the resource names do not.
bool GameData::IsModelUnlocked(const ModelGld& pGld) const {
    return std::any_of(UnlockedModels.begin(), UnlockedModels.end(),
                       [&](const ModelGld& model) { return model.ModelPrefab == pGld.ModelPrefab; });
}

// The pointer leads into UnlockedModels, so use it at once: unlocking another model can move the
// elements.
const ModelGld* GameData::GetSelectedModel(std::string_view pCategory) const {
    for (const ModelGld& model : UnlockedModels) {
        if (model.IsSelect && model.Category == pCategory) {
            return &model;
        }
    }
    return nullptr;
}

oto::GameObject* GameData::CreateModel(const ModelGld& pGld, bool /*pShowAnim*/) {
    const std::string path = "_Models/" + pGld.ModelPrefab;
    oto::World* world = oto::World::CurrentOrNull();
    const std::shared_ptr<oto::Prefab> prefab = oto::Prefab::Load(path);
    if (prefab == nullptr || world == nullptr) {
        Debug::LogError("CreateModel: no model resource " + path + "; the category " + pGld.Category +
                        " keeps what it shows");
        return nullptr;
    }
    // The model stands under its category's slot, which gives it its place in the room.
    oto::Transform* parent = nullptr;
    // Without a root the parent stays null and the model is created at the top of the scene.
    if (oto::GameObject* root = m_ModelRoot.get()) {
        parent = root->transform()->Find("Slot_" + pGld.Category);
        if (parent == nullptr) {
            Debug::LogError("CreateModel: the decoration root has no slot Slot_" + pGld.Category + " for " +
                            pGld.ModelPrefab + "; it stands at the root");
            parent = root->transform();
        }
    }
    oto::GameObject* model = oto::Instantiate(prefab, parent);
    if (model == nullptr) {
        return nullptr;
    }
    // Reached only once the new model exists, so every failure above leaves the previous one
    // standing and still recorded. A category seen for the first time gets an empty entry here and
    // has nothing to destroy.
    auto& shown = CreatedModelsDic[pGld.Category];
    if (oto::GameObject* previous = shown.get(); previous != nullptr && previous != model) {
        world->Destroy(previous);
    }
    shown = model;
    return model;
}
