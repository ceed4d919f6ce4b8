// GameData: reading the combination, level and model tables, and the look-ups on them.
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "src/data/GameData.h"
#include "src/data/GldValue.h"

namespace {

using oto::Debug;

// Turns three spreadsheets into dictionaries for combinations, tool icons, levels, days and
// decoration models, and answers look-ups on them. InitGLD runs the readers in a fixed order,
// because level records copy their tools from the combinations read before. Faulty cells or rows
// are logged and skipped, so one mistake does not stop the rest of a table from loading. Levels
// the table lacks are made up on request: their day follows from a formula, while their tools and
// rewards come from a random table level.
constexpr const char* kNoCombColumnsError = "注意表格内没给关键字[组合]，导致没有工具配置！！！";

// Where a problem sits, for the designers: "CombGLD_Android row 4, column 2".
std::string At(const GameGldBase& pGld, int pRow, int pCol) {
    return pGld.FilePath + " row " + std::to_string(pRow) + ", column " + std::to_string(pCol);
}

// The header column of pKey, or -1 with an error naming what goes missing.
int RequiredColumn(const GameGldBase& pGld, const char* pKey, std::string_view pWithout) {
    // Every keyword is searched from column 0, so the order of the columns in the sheet does not
    // matter. A negative result tells the caller to do without the column or to give up the table.
    const int col = pGld.GetStartColumn(pKey, 0);
    if (col < 0) {
        Debug::LogError(pGld.FilePath + " has no column \"" + pKey + "\": " + std::string(pWithout));
    }
    return col;
}

// The first and last header columns from pFrom on whose keyword begins with pPrefix.
std::pair<int, int> ColumnRun(const GameGldBase& pGld, std::string_view pPrefix, int pFrom) {
    // Both stay -1 when nothing matches. The callers read every column from first to last, so the
    // matching columns have to stand side by side.
    int first = -1;
    int last = -1;
    if (pGld.All.empty()) {
        return {first, last};
    }
    const auto& header = pGld.All.front();
    for (int col = std::max(pFrom, 0); col < static_cast<int>(header.size()); ++col) {
        if (header[static_cast<std::size_t>(col)].starts_with(pPrefix)) {
            if (first < 0) first = col;
            last = col;
        }
    }
    return {first, last};
}

// True for a row without a single cell. pRow must be a valid row index, as it is not checked here.
bool RowIsBlank(const GameGldBase& pGld, int pRow) {
    return pGld.All[static_cast<std::size_t>(pRow)].empty();
}

// A tolerant number: unparsable text counts as 0 (logged unless the cell is empty).
int TolerantInt(const GameGldBase& pGld, int pRow, int pCol) {
    const std::string cell = pGld.Cell(pRow, pCol);
    const std::optional<int> value = GldValue::ParseInt(cell);
    if (!value && !cell.empty()) {
        Debug::LogWarning(At(pGld, pRow, pCol) + ": \"" + cell + "\" is not a whole number; 0 is used");
    }
    return value.value_or(0);
}

// A large icon with base name "saw" and index 7 becomes "ico_l_saw_007". An unknown type reaches
// this with an empty base name and still yields a name, such as "ico_s__001".
std::string IconName(bool pBig, const std::string& pBase, int pIndex) {
    return std::string("ico_") + (pBig ? "l" : "s") + "_" + pBase + "_" + GldValue::Digits3(pIndex);
}

}  // namespace

void GameData::InitGLD() {
    ABTestGroup = 0;
    // Everything is emptied first so that a second call starts afresh. Leftover levels would make
    // ReadLevels reject every row as a duplicate, and m_MaxLevel can only grow while reading.
    AllCombDic.Clear();
    CombUnlockDayDic.clear();
    CombUnlockLevelDic.clear();
    AllCombIconDic.clear();
    AllToolIconDic.clear();
    m_CombGld = GameGldBase();
    m_CombGld.Init(CombTablePath);
    // Must come before ReadLevels, which looks up each level's tools in AllCombDic and stores a
    // copy in the record.
    ReadCombinations();
    ReadToolIcons();

    AllLevelDic.Clear();
    AllBigLevelDic.clear();
    m_MaxLevel = 1;
    m_LevelGld = GameGldBase();
    m_LevelGld.Init(LevelTablePath);
    ReadLevels();
    ReadModels();
}

void GameData::ReadCombinations() {
    const GameGldBase& gld = m_CombGld;
    const int combCol = gld.IsLoaded() ? gld.GetStartColumn("工具组合", 0) : -1;
    // Tool columns are searched from the combination column onwards. If that column is missing,
    // the search starts at 0, but the check below gives up anyway.
    const auto [firstTool, lastTool] = ColumnRun(gld, "包含工具", combCol);
    if (combCol < 0 || firstTool < 0) {
        Debug::LogError(kNoCombColumnsError);
        return;
    }
    const int iconCol = RequiredColumn(gld, "组合的图标", "the combinations have no icons");

    // The list ends at the first empty combination cell, and rows below it are not read.
    // ReadToolIcons has its own end condition, since the tool list in the same sheet may be longer
    // or shorter.
    for (int row = 1; row < gld.RowCount() && !gld.Cell(row, combCol).empty(); ++row) {
        const std::string comb = gld.Cell(row, combCol);
        AllCombIconDic[comb] = iconCol >= 0 ? gld.Cell(row, iconCol) : std::string();
        // The entry is created even if none of its tool cells turns out valid. A combination named
        // in two rows collects the tools of both and keeps the later icon.
        ToolList& tools = AllCombDic[comb];
        for (int col = firstTool; col <= lastTool; ++col) {
            const std::string name = gld.Cell(row, col);
            if (name.empty()) {
                continue;
            }
            const std::optional<ToolType> tool = ToolTypeFromName(name);
            // The Null tool has a name as well but cannot be part of a combination, so it is
            // refused like an unknown one.
            if (!tool || *tool == ToolType::Null) {
                Debug::LogError(At(gld, row, col) + ": \"" + name + "\" is not a tool; the cell is skipped");
                continue;
            }
            if (std::find(tools.begin(), tools.end(), *tool) != tools.end()) {
                Debug::LogError(comb + " 已经包含工具： " + name);
                continue;
            }
            tools.push_back(*tool);
        }
    }
}

void GameData::ReadToolIcons() {
    const GameGldBase& gld = m_CombGld;
    if (!gld.IsLoaded()) {
        return;
    }
    const int toolCol = RequiredColumn(gld, "所有道具", "the tools have no icons");
    const int iconCol = RequiredColumn(gld, "单个道具图标", "the tools have no icons");
    if (toolCol < 0 || iconCol < 0) {
        return;
    }
    for (int row = 1; row < gld.RowCount() && !gld.Cell(row, toolCol).empty(); ++row) {
        const std::string name = gld.Cell(row, toolCol);
        // Look-ups by ToolType go through ToolTypeName, so a row whose name is no tool could not
        // be found that way.
        if (!ToolTypeFromName(name)) {
            Debug::LogError(At(gld, row, toolCol) + ": \"" + name + "\" is not a tool; the row is skipped");
            continue;
        }
        AllToolIconDic[name] = gld.Cell(row, iconCol);
    }
}

void GameData::ReadLevels() {
    const GameGldBase& gld = m_LevelGld;
    // Only headers that begin with the keyword count. The unlock column's header contains the same
    // words further in, and the prefix test keeps it out of this run.
    const auto [firstComb, lastComb] = ColumnRun(gld, "工具组合", 0);
    if (firstComb < 0) {
        Debug::LogError(kNoCombColumnsError);
        return;
    }
    const int levelCol = RequiredColumn(gld, "关卡", "no level is read");
    const int dayCol = RequiredColumn(gld, "大关", "no level is read");
    if (levelCol < 0 || dayCol < 0) {
        return;
    }
    // These three columns are optional: without one of them the levels are still read, and the
    // matching fields keep the defaults of LevelGld.
    const int rangeCol = RequiredColumn(gld, "奖励随机范围", "the levels have no reward range");
    const int goldCol = RequiredColumn(gld, "奖励金钱", "every level pays the default reward");
    const int unlockCol = RequiredColumn(gld, "解锁工具组合", "no level unlocks a combination");

    for (int row = 1; row < gld.RowCount(); ++row) {
        // Empty rows are passed over and do not end the table, so designers may leave gaps between
        // levels.
        if (RowIsBlank(gld, row) || gld.Cell(row, levelCol).empty()) {
            continue;
        }
        const std::string levelText = gld.Cell(row, levelCol);
        const std::optional<int> level = GldValue::ParseInt(levelText);
        // Levels and days start at 1 because 0 has a meaning of its own: LastTableLevel returns it
        // for an empty table, and the unlock look-ups return it for a combination available from
        // the start.
        if (!level || *level < 1) {
            Debug::LogError(At(gld, row, levelCol) + ": the level \"" + levelText +
                            "\" is not a whole number from 1; the row is skipped");
            continue;
        }
        const std::string dayText = gld.Cell(row, dayCol);
        const std::optional<int> day = GldValue::ParseInt(dayText);
        if (!day || *day < 1) {
            Debug::LogError(At(gld, row, dayCol) + ": the day \"" + dayText +
                            "\" is not a whole number from 1; the row is skipped");
            continue;
        }
        if (AllLevelDic.Contains(*level)) {
            Debug::LogError(At(gld, row, levelCol) + ": level " + levelText +
                            " is already in the table; the row is skipped");
            continue;
        }

        // All checks that reject a row lie before this point, so a skipped row leaves nothing
        // behind in the dictionaries.
        auto record = std::make_shared<LevelGld>(*level);
        record->Group = *day;
        for (int col = firstComb; col <= lastComb; ++col) {
            const std::string comb = gld.Cell(row, col);
            if (comb.empty()) {
                continue;
            }
            if (record->FindComb(comb) != nullptr) {
                Debug::LogError(At(gld, row, col) + ": level " + levelText + " names " + comb +
                                " twice; the second is skipped");
                continue;
            }
            // A combination missing from the combination table is still added to the level, with
            // an empty tool list; GetToolsByComb logs it.
            record->AllTools.emplace_back(comb, GetToolsByComb(comb));
        }
        if (rangeCol >= 0) {
            const std::string range = gld.Cell(row, rangeCol);
            const std::size_t comma = range.find(',');
            if (comma != std::string::npos) {
                const std::string_view text(range);
                // Only the first two numbers count: "10,20,5" gives 10 and 20. Without a second
                // comma next is npos, the length becomes huge, and substr cuts it off at the end
                // of the text.
                const std::size_t next = text.find(',', comma + 1);
                record->GoldRandomMin = GldValue::ParseIntOrZero(text.substr(0, comma));
                record->GoldRandomMax = GldValue::ParseIntOrZero(text.substr(comma + 1, next - comma - 1));
            } else if (!range.empty()) {
                Debug::LogError(At(gld, row, rangeCol) + ": the reward range \"" + range +
                                "\" has no comma; the range is left at 0");
            }
        }
        if (goldCol >= 0) {
            // An empty or unreadable cell sets the reward to 0, unlike a missing column, which
            // leaves the default in place.
            record->GoldReward = TolerantInt(gld, row, goldCol);
        }
        if (unlockCol >= 0) {
            record->UnlockCombo = gld.Cell(row, unlockCol);
            if (!record->UnlockCombo.empty()) {
                if (!AllCombDic.Contains(record->UnlockCombo)) {
                    Debug::LogWarning(At(gld, row, unlockCol) + ": the combination table lacks " +
                                      record->UnlockCombo);
                }
                // Recorded even after the warning above. If several levels name the same
                // combination, the last row read decides its day and level.
                CombUnlockDayDic[record->UnlockCombo] = *day;
                CombUnlockLevelDic[record->UnlockCombo] = *level;
            }
        }
        // The maximum is needed because the rows need not be in ascending order.
        m_MaxLevel = std::max(m_MaxLevel, *level);
        // Both dictionaries share one record, so the level seen through its day is the same
        // object.
        AllLevelDic[*level] = record;
        AllBigLevelDic[*day].push_back(record);
    }
}

void GameData::ReadModels() {
    AllModelDic.clear();
    // Loaded before the table is opened, so the player's models are there even if the table is
    // missing, and so that UnlockModel below can recognise the ones already unlocked.
    LoadUnlockedModels();
    m_ModelGld = GameGldBase();
    m_ModelGld.Init(ModelTablePath);
    const GameGldBase& gld = m_ModelGld;
    if (!gld.IsLoaded()) {
        return;
    }
    const char* const keys[] = {"模型id", "模型分类", "模型名字", "场景分组", "组内顺序", "售卖价格"};
    int cols[6];
    bool complete = true;
    // Runs through all six keywords without stopping early, so one start reports every missing
    // column. The positions in cols follow the order of keys.
    for (int i = 0; i < 6; ++i) {
        cols[i] = RequiredColumn(gld, keys[i], "no decoration model is read");
        complete = complete && cols[i] >= 0;
    }
    if (!complete) {
        return;
    }

    m_DeferModelSave = true;
    const std::size_t unlockedBefore = UnlockedModels.size();
    for (int row = 1; row < gld.RowCount(); ++row) {
        // The test for a row without cells has to come first, since front() on an empty row is
        // undefined.
        if (RowIsBlank(gld, row) || gld.All[static_cast<std::size_t>(row)].front().empty()) {
            continue;
        }
        ModelGld model;
        model.Id = gld.Cell(row, cols[0]);
        model.Category = gld.Cell(row, cols[1]);
        model.ModelPrefab = gld.Cell(row, cols[2]);
        model.Group = gld.Cell(row, cols[3]);
        model.Order = TolerantInt(gld, row, cols[4]);
        model.Price = TolerantInt(gld, row, cols[5]);
        model.RvLock = false;
        AllModelDic[model.Group].push_back(model);
        // Models with the id "0" are the defaults every player owns. UnlockModel leaves those from
        // an earlier run as they are.
        if (model.Id == "0") {
            UnlockModel(model);
        }
    }
    m_DeferModelSave = false;
    // A changed count means defaults were added, and they are written in one go. On later starts
    // nothing is new, so the file is not touched.
    if (UnlockedModels.size() != unlockedBefore) {
        SaveUnlockedModels();
    }
    for (auto& [group, models] : AllModelDic) {
        // Sorting waits until all rows are in; models with equal Order keep their table order.
        std::stable_sort(models.begin(), models.end(),
                         [](const ModelGld& a, const ModelGld& b) { return a.Order < b.Order; });
    }
}

// ---- Look-ups -------------------------------------------------------------------------------

GameData::LevelPtr GameData::GetGldByLevel(int pLevel) const {
    if (const LevelPtr* found = AllLevelDic.Find(pLevel)) {
        return *found;
    }
    // The made-up record is not stored, so a second call may bring other tools and rewards. A
    // caller that needs them to stay the same has to keep the pointer. UnlockCombo is not copied,
    // so a made-up level does not unlock a combination again.
    auto made = std::make_shared<LevelGld>(pLevel);
    made->Group = GetDayOfLevel(pLevel);

    // A random table level below the last one (the last one itself when it is alone).
    std::vector<const LevelGld*> sources;
    for (const auto& [number, record] : AllLevelDic) {
        if (number < m_MaxLevel) {
            sources.push_back(record.get());
        }
    }
    if (sources.empty()) {
        if (const LevelPtr* last = AllLevelDic.Find(m_MaxLevel)) {
            sources.push_back(last->get());
        }
    }
    // With an empty table the record keeps its default tools and rewards.
    if (!sources.empty()) {
        // Sorting by level ties the random index to the level number and not to the row order of
        // the table.
        std::sort(sources.begin(), sources.end(),
                  [](const LevelGld* a, const LevelGld* b) { return a->Level < b->Level; });
        const LevelGld* source =
            sources[static_cast<std::size_t>(oto::Random::Range(0, static_cast<int>(sources.size())))];
        made->AllTools = source->AllTools;
        made->GoldReward = source->GoldReward;
        made->GoldRandomMin = source->GoldRandomMin;
        made->GoldRandomMax = source->GoldRandomMax;
    }
    return made;
}

int GameData::LastTableLevel() const {
    // m_MaxLevel is 1 even without any level, so the empty table has to be told apart here.
    return AllLevelDic.empty() ? 0 : m_MaxLevel;
}

int GameData::GetDayOfLevel(int pLevel) const {
    if (const LevelPtr* found = AllLevelDic.Find(pLevel)) {
        return (*found)->Group;
    }
    const int lastLevel = LastTableLevel();
    const LevelPtr* last = AllLevelDic.Find(lastLevel);
    const long long lastDay = last != nullptr ? (*last)->Group : 0;
    // Five made-up levels to a day after the table's last day. The division truncates towards
    // zero, which is what the formula means for levels in a gap of the table as well.
    const long long day = lastDay + (static_cast<long long>(pLevel) - lastLevel - 1) / 5 + 1;
    return static_cast<int>(std::clamp<long long>(day, 1, std::numeric_limits<int>::max()));
}

GameData::ToolList GameData::GetToolsByComb(std::string_view pComb) const {
    if (const ToolList* tools = AllCombDic.Find(pComb)) {
        return *tools;
    }
    Debug::LogError("SSSSSS 未发现组合 " + std::string(pComb));
    return {};
}

std::string GameData::GetToolIcon(std::string_view pType, bool pBig, int pIndex) const {
    const auto it = AllToolIconDic.find(pType);
    return IconName(pBig, it != AllToolIconDic.end() ? it->second : std::string(), pIndex);
}

std::string GameData::GetToolIcon(ToolType pType, bool pBig, int pIndex) const {
    return GetToolIcon(ToolTypeName(pType), pBig, pIndex);
}

std::string GameData::GetCombIcon(std::string_view pKey, bool pBig, int pIndex) const {
    const auto it = AllCombIconDic.find(pKey);
    return IconName(pBig, it != AllCombIconDic.end() ? it->second : std::string(), pIndex);
}

int GameData::GetCombUnlockDay(std::string_view pKey) const {
    const auto it = CombUnlockDayDic.find(pKey);
    // 0 cannot be mistaken for a table value, because ReadLevels accepts days from 1 only.
    return it != CombUnlockDayDic.end() ? it->second : 0;
}

int GameData::GetCombUnlockLevel(std::string_view pKey) const {
    const auto it = CombUnlockLevelDic.find(pKey);
    // IsCombLocked relies on this 0 to treat a combination that no level unlocks as open.
    return it != CombUnlockLevelDic.end() ? it->second : 0;
}
