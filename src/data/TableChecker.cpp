/*
 * Checks the combination, level, model and language tables in a resource folder and returns what
 * it finds as problems with file, row and column. CheckFolder points the resource root at the
 * folder, and a fresh Checker then runs four passes that share its members: the combination pass
 * leaves the known names and their tools for the level pass, and the text pass asks for a text for
 * every combination and model group collected before it. Checks report and go on instead of
 * stopping at the first problem, and the list is sorted by place at the end.
 */
#include "src/data/TableChecker.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "engine/assets/Resources.h"
#include "src/data/GameByteReader.h"
#include "src/data/GameGldBase.h"
#include "src/data/GldValue.h"
#include "src/tools/ToolType.h"

namespace {

using Rows = GameGldBase::Rows;

// FileOf tries these to turn a resource path into a file name for the messages; the tables
// themselves are loaded from the resource path.
const std::vector<std::string> kTextExtensions = {".txt", ".json", ".csv", ".bytes"};

constexpr std::string_view kCombKey = "工具组合";
// Prefixes are compared byte by byte with the header cells, so this source file and the tables
// must use the same encoding.
constexpr std::string_view kCombToolPrefix = "包含工具";
constexpr std::string_view kCombIconKey = "组合的图标";
constexpr std::string_view kToolListKey = "所有道具";
constexpr std::string_view kToolIconKey = "单个道具图标";

constexpr std::string_view kLevelKey = "关卡";
constexpr std::string_view kDayKey = "大关";
// The same word as kCombKey, but in the level table it is a prefix: the first and the last header
// that begin with it bound the run of combination columns.
constexpr std::string_view kLevelCombPrefix = "工具组合";
constexpr std::string_view kRangeKey = "奖励随机范围";
constexpr std::string_view kRewardKey = "奖励金钱";
constexpr std::string_view kUnlockKey = "解锁工具组合";

constexpr std::string_view kModelIdKey = "模型id";
constexpr std::string_view kModelCategoryKey = "模型分类";
constexpr std::string_view kModelNameKey = "模型名字";
constexpr std::string_view kModelGroupKey = "场景分组";
constexpr std::string_view kModelOrderKey = "组内顺序";
constexpr std::string_view kModelPriceKey = "售卖价格";
// Compared as text and not as a number, so a cell holding "00" does not count as a default model.
constexpr std::string_view kDefaultModelId = "0";

// The tools that each take one of the canal's two obstacle depths.
bool TakesCanalDepth(ToolType pType) {
    return pType == ToolType::Spoon || pType == ToolType::Swab || pType == ToolType::NeedleInEar;
}
// CheckLevelTools compares the number of tools that satisfy TakesCanalDepth with this: two in a
// level pass, three are reported.
constexpr int kCanalDepths = 2;

// Numbers are read as the game reads them.
std::optional<int> ParseInt(std::string_view pText) {
    return GldValue::ParseInt(pText);
}

std::string_view Trim(std::string_view pText) {
    return GameByteReader::Trim(pText);
}

std::string Quote(std::string_view pText) {
    return "'" + std::string(pText) + "'";
}

// A cell of the grid; outside it (short rows, missing columns) reads as empty, quietly.
std::string_view CellAt(const Rows& pRows, int pRow, int pCol) {
    // The signs are tested before the casts, because -1, which stands for a missing column, would
    // turn into a huge unsigned index. The returned view points into the table's own string, so it
    // must not outlive the table.
    if (pRow < 0 || pCol < 0 || static_cast<std::size_t>(pRow) >= pRows.size()) return {};
    const auto& row = pRows[static_cast<std::size_t>(pRow)];
    if (static_cast<std::size_t>(pCol) >= row.size()) return {};
    return row[static_cast<std::size_t>(pCol)];
}

// pRow must be a valid row index, since there is no range check here as there is in CellAt. A cell
// with a single space counts as content.
bool RowHasContent(const Rows& pRows, int pRow) {
    const auto& row = pRows[static_cast<std::size_t>(pRow)];
    return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !cell.empty(); });
}

// Column numbers for people: 1-based.
std::string ColumnName(int pCol) {
    return "column " + std::to_string(pCol + 1);
}
std::string RowName(int pRow) {
    return "row " + std::to_string(pRow + 1);
}

// Row is the 0-based grid row where the name first stands; a later row of the same name adds tools
// but does not move it. Tools holds no duplicates, and its first entry decides in CheckLevelTools
// whether the whole combination plays in the outer-ear part or in the canal part of a level.
struct Comb {
    int Row = 0;
    std::vector<ToolType> Tools;
};

// Level and Day are empty when the cell gave no integer of at least 1. That has been reported by
// then, so the later checks pass over the empty value and raise no follow-up problem. Combs holds
// each name once, with the column where it came first, including names that the combination table
// does not know.
struct LevelEntry {
    int Row = 0;
    std::optional<int> Level;
    std::optional<int> Day;
    std::vector<std::pair<std::string, int>> Combs;  // name, column
};

// One language text: key to text, with the line each key was (last) set on.
struct LanguageText {
    bool Found = false;
    std::string File;
    // The number is a 0-based line index, and -1 marks a key that the game's reader found but the
    // line walk has not placed.
    std::map<std::string, int, std::less<>> Lines;
};

// Points the game's resource root at a folder for as long as it lives.
class ResourceRootScope {
  public:
    // The old root is copied in the initializer list, before the body changes it. The destructor
    // puts it back also when an exception leaves the scope.
    explicit ResourceRootScope(const std::filesystem::path& pRoot) : m_Old(oto::Resources::Root()) {
        oto::Resources::SetRoot(pRoot);
    }
    ~ResourceRootScope() { oto::Resources::SetRoot(m_Old); }
    // A copy would put the old root back at its own end, while the first scope still counts on the
    // new one.
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

  private:
    std::filesystem::path m_Old;
};

// Good for a single run: the members gather names from pass to pass and are not reset, and the
// problem list is moved out at the end. CheckFolder therefore makes a new Checker for each call.
class Checker {
  public:
    std::vector<TableProblem> Run() {
        // With the level table first, m_Combs would still be empty and every combination named
        // there would be reported as unknown.
        CheckCombTable();
        CheckLevelTable();
        CheckModelTable();
        CheckTexts();
        return Sorted();
    }

  private:
    // pRow and pCol are grid indices (0-based); -1 leaves the part out.
    void AddAt(const std::string& pFile, int pRow, int pCol, std::string pMessage) {
        // Called for its side effect: a file not seen before is appended to m_Files now, so its
        // place is fixed before the sorting asks for it.
        FileIndex(pFile);
        // Adding one turns grid indices into the numbers people count with, and turns -1 into 0,
        // which ToString leaves out. Grid place (4, 2) becomes row 5, column 3; (-1, -1) leaves
        // just the file name.
        m_Problems.push_back({pFile, pRow + 1, pCol + 1, std::move(pMessage)});
    }
    void AddFile(const std::string& pFile, std::string pMessage) {
        AddAt(pFile, -1, -1, std::move(pMessage));
    }

    // The search stops at the first match, so a file that LoadTable or ReadText appends a second
    // time keeps its earlier place.
    int FileIndex(const std::string& pFile) {
        auto it = std::find(m_Files.begin(), m_Files.end(), pFile);
        if (it != m_Files.end()) return static_cast<int>(it - m_Files.begin());
        m_Files.push_back(pFile);
        return static_cast<int>(m_Files.size()) - 1;
    }

    std::vector<TableProblem> Sorted() {
        // The sort is stable, so several problems of one cell keep the order in which the checks
        // found them. Row 0 puts a problem of the whole file before those of its rows. What the
        // level pass files against the combination table ends up among that table's own problems.
        std::stable_sort(m_Problems.begin(), m_Problems.end(), [this](const auto& a, const auto& b) {
            return std::tuple(FileIndex(a.File), a.Row, a.Column) <
                   std::tuple(FileIndex(b.File), b.Row, b.Column);
        });
        // A member is not moved implicitly on return. The move saves copying the list, and
        // m_Problems must not be relied on afterwards.
        return std::move(m_Problems);
    }

    // The file behind a resource path, relative to the root; the resource path itself when
    // there is none.
    static std::string FileOf(std::string_view pResourcePath) {
        auto found = oto::Resources::Find(pResourcePath, kTextExtensions);
        if (!found) return std::string(pResourcePath);
        // lexically_relative works on the paths as written and asks the file system nothing.
        // generic_string uses forward slashes on Windows too, so the messages look the same on
        // every platform.
        return found->lexically_relative(oto::Resources::Root()).generic_string();
    }

    // Loads a table as the game does (through the resource system); false when it is missing.
    bool LoadTable(std::string_view pPath, GameGldBase& pTable, std::string& pFile) {
        pFile = FileOf(pPath);
        // Recorded before loading, so the report follows the order of the passes and not the order
        // in which files first show a problem. pFile is set even when the load then fails.
        m_Files.push_back(pFile);
        pTable.Init(pPath);
        if (!pTable.IsLoaded()) {
            AddFile(pFile, "the table is missing: the game finds no resource " + Quote(pPath));
            return false;
        }
        return true;
    }

    // The column whose header is pKey, found the way the game finds it; a missing one is a
    // problem of the header row.
    int RequireColumn(const GameGldBase& pTable, const std::string& pFile, std::string_view pKey,
                      std::string_view pWhat) {
        // An empty table has no header row to search, so it counts as lacking the column. The
        // negative result is handed on: callers test its sign, and CellAt reads such a column as
        // empty.
        const int col = pTable.All.empty() ? -1 : pTable.GetStartColumn(pKey, 0);
        if (col < 0) {
            AddAt(pFile, 0, -1, "no column headed " + Quote(pKey) + ": " + std::string(pWhat));
        }
        return col;
    }

    // First and last header from pFrom rightwards that begins with pPrefix; every column in
    // between is read by the game as one of them, whatever its header.
    std::pair<int, int> PrefixedColumns(const GameGldBase& pTable, const std::string& pFile, int pFrom,
                                        std::string_view pPrefix) {
        // If the prefix stands at columns 3, 4 and 6 and another header at 5, the result is {3, 6}
        // and column 5 is reported. Without a match the result is {-1, -1}, which the callers test
        // through the first number.
        int first = -1;
        int last = -1;
        if (pTable.All.empty()) return {first, last};
        const auto& header = pTable.All[0];
        // pFrom may be the -1 of a missing column, in which case the search starts at the left
        // edge.
        for (int col = std::max(pFrom, 0); col < static_cast<int>(header.size()); ++col) {
            if (header[static_cast<std::size_t>(col)].starts_with(pPrefix)) {
                if (first < 0) first = col;
                last = col;
            }
        }
        // Without a match both ends are -1, and col <= last alone would let the loop in with index
        // -1. The test of first keeps it out.
        for (int col = first; first >= 0 && col <= last; ++col) {
            const std::string& text = header[static_cast<std::size_t>(col)];
            if (!text.starts_with(pPrefix)) {
                AddAt(pFile, 0, col,
                      "column " + Quote(text) + " stands between the " + Quote(std::string(pPrefix) + "…") +
                          " columns, so the game reads it as one of them");
            }
        }
        return {first, last};
    }

    // A name cell with spaces around it never matches the name it was meant to be.
    void CheckNameSpacing(const std::string& pFile, int pRow, int pCol, std::string_view pText) {
        // This only reports. The caller goes on with the untrimmed name, so the lookups compare
        // the text exactly as it stands in the cell.
        if (Trim(pText) != pText) {
            AddAt(pFile, pRow, pCol, Quote(pText) + " has spaces around it, which are part of the name");
        }
    }

    std::string UnknownComb(std::string_view pName) const {
        std::string text = "unknown combination " + Quote(pName);
        // The hint appears only when trimming would make the name match: ' A ' gets it if the
        // table has 'A', while a misspelt name does not.
        if (Trim(pName) != pName && m_Combs.contains(Trim(pName))) text += " (mind the spaces around it)";
        return text + ": the combination table has no such row";
    }

    // ---- combination table -------------------------------------------------------------------

    void CheckCombTable() {
        // The sheet holds two lists side by side, the combinations and the tool icons, and each
        // ends at its own first empty cell. Both are read before they are compared, because a
        // combination may use a tool whose icon row stands further down.
        GameGldBase table;
        if (!LoadTable(TableChecker::kCombTablePath, table, m_CombFile)) return;
        const Rows& rows = table.All;
        const std::string& file = m_CombFile;

        const int combCol = RequireColumn(table, file, kCombKey, "the game reads no combinations");
        // Kept for the level pass, which reports an unplayed combination at its name cell in this
        // table.
        m_CombCol = combCol;
        const auto [firstTool, lastTool] = PrefixedColumns(table, file, combCol, kCombToolPrefix);
        if (combCol >= 0 && firstTool < 0) {
            AddAt(file, 0, -1,
                  "no column right of " + Quote(kCombKey) + " is headed " +
                      Quote(std::string(kCombToolPrefix) + "…") + ": the game reads no combinations");
        }
        const int iconCol = RequireColumn(table, file, kCombIconKey, "combinations have no icons");
        const int toolListCol = RequireColumn(table, file, kToolListKey, "tools have no icons");
        const int toolIconCol = RequireColumn(table, file, kToolIconKey, "tools have no icons");

        // Without a name column or tool columns the rows are not read, since the header problem
        // already explains what is wrong and one more problem per row would bury it.
        if (combCol >= 0 && firstTool >= 0) {
            // Row 0 is the header. The counter is declared outside the loop because its final
            // value, the row of the empty cell, is where ReportAfterListEnd takes over.
            int row = 1;
            for (; row < table.RowCount() && !CellAt(rows, row, combCol).empty(); ++row) {
                ReadComb(rows, row, combCol, firstTool, lastTool, iconCol);
            }
            ReportAfterListEnd(rows, row, combCol, "combination");
        }

        std::set<ToolType> iconTools;
        if (toolListCol >= 0) {
            std::map<ToolType, int> firstRow;
            int row = 1;
            for (; row < table.RowCount() && !CellAt(rows, row, toolListCol).empty(); ++row) {
                const std::string_view name = CellAt(rows, row, toolListCol);
                const auto type = ToolTypeFromName(name);
                // ToolType::Null is refused like an unknown name, here and in ReadComb, so it gets
                // neither into iconTools nor into a combination's tools. The bad row is skipped
                // but does not end the list.
                if (!type || *type == ToolType::Null) {
                    AddAt(file, row, toolListCol, "unknown tool " + Quote(name) + " in the tool list");
                    continue;
                }
                // emplace changes nothing when the key exists, so it->second is still the first
                // row, and a third listing is reported against that one too.
                if (auto [it, added] = firstRow.emplace(*type, row); !added) {
                    AddAt(file, row, toolListCol,
                          "tool " + Quote(name) + " is listed again (first in " + RowName(it->second) +
                              "): the later icon replaces the first");
                }
                iconTools.insert(*type);
                // A missing icon column is reported once by RequireColumn; the test of toolIconCol
                // keeps it from being reported again for each tool.
                if (toolIconCol >= 0 && CellAt(rows, row, toolIconCol).empty()) {
                    AddAt(file, row, toolIconCol, "tool " + Quote(name) + " has no icon name");
                }
            }
            ReportAfterListEnd(rows, row, toolListCol, "tool");
        }

        std::set<ToolType> used;
        // Walking m_CombOrder instead of the map keeps table order, so a tool without an icon is
        // reported at the topmost combination that uses it.
        for (const auto& name : m_CombOrder) {
            const Comb& comb = m_Combs.at(name);
            for (ToolType type : comb.Tools) {
                used.insert(type);
                // Without a tool list column iconTools is empty and every tool would be reported
                // here, on top of the header problem.
                if (toolListCol >= 0 && !iconTools.contains(type)) {
                    AddAt(file, comb.Row, combCol,
                          "tool " + Quote(ToolTypeName(type)) + " of " + Quote(name) +
                              " has no icon: it is not in the " + Quote(kToolListKey) + " list");
                    iconTools.insert(type);  // once per tool is enough
                }
            }
        }
        // Skipped when the combinations could not be read, because used would then be empty and
        // every tool would look unused.
        if (combCol >= 0 && firstTool >= 0) {
            for (ToolType type : AllToolTypes()) {
                if (!used.contains(type)) {
                    AddFile(file, "no combination uses the tool " + Quote(ToolTypeName(type)));
                }
            }
        }
    }

    // Takes one row into m_Combs. A repeated name adds to the entry it already has: a first row
    // with the tools x and y and a second with y and z give x, y, z, with y reported as named
    // twice.
    void ReadComb(const Rows& pRows, int pRow, int pCombCol, int pFirstTool, int pLastTool, int pIconCol) {
        const std::string& file = m_CombFile;
        const std::string name(CellAt(pRows, pRow, pCombCol));
        CheckNameSpacing(file, pRow, pCombCol, name);
        // try_emplace leaves an existing entry untouched, so Row and the tools gathered so far
        // survive a repeat, and only a new name enters m_CombOrder.
        auto [it, added] = m_Combs.try_emplace(name, Comb{pRow, {}});
        if (added) {
            m_CombOrder.push_back(name);
        } else {
            AddAt(file, pRow, pCombCol,
                  "combination " + Quote(name) + " is listed again (first in " + RowName(it->second.Row) +
                      "): its tools join the first row's and its icon replaces the first row's");
        }
        Comb& comb = it->second;
        for (int col = pFirstTool; col <= pLastTool; ++col) {
            const std::string_view cell = CellAt(pRows, pRow, col);
            // An empty tool cell is just a gap; tools to the right of it are still read.
            if (cell.empty()) continue;
            const auto type = ToolTypeFromName(cell);
            if (!type || *type == ToolType::Null) {
                AddAt(file, pRow, col, "unknown tool " + Quote(cell) + " in combination " + Quote(name));
            } else if (std::find(comb.Tools.begin(), comb.Tools.end(), *type) != comb.Tools.end()) {
                AddAt(file, pRow, col,
                      "combination " + Quote(name) + " names the tool " + Quote(cell) +
                          " twice: the game skips the second");
            } else {
                comb.Tools.push_back(*type);
            }
        }
        // Tested on a name's first row only. A repeat shares the entry of that first row, where a
        // lack of tools has already been reported.
        if (added && comb.Tools.empty()) {
            AddAt(file, pRow, pCombCol, "combination " + Quote(name) + " has no tools");
        }
        if (pIconCol >= 0 && CellAt(pRows, pRow, pIconCol).empty()) {
            AddAt(file, pRow, pIconCol, "combination " + Quote(name) + " has no icon name");
        }
    }

    // The game stops a list at its first empty cell; anything below is never read.
    void ReportAfterListEnd(const Rows& pRows, int pEndRow, int pCol, std::string_view pWhat) {
        // pEndRow is the empty cell itself, so the scan starts one below it and finds nothing when
        // the list ran to the last row. Problems go to m_CombFile, so this serves the two lists of
        // the combination table and no other.
        for (int row = pEndRow + 1; row < static_cast<int>(pRows.size()); ++row) {
            const std::string_view cell = CellAt(pRows, row, pCol);
            if (!cell.empty()) {
                AddAt(m_CombFile, row, pCol,
                      std::string(pWhat) + " " + Quote(cell) + " comes after the empty cell in " +
                          RowName(pEndRow) + " that ends the list: the game never reads it");
            }
        }
    }

    // ---- level table -------------------------------------------------------------------------

    void CheckLevelTable() {
        // Reads the rows first and then runs the checks that need the whole table: number order,
        // unlocks, tools in play order and unplayed combinations. Unlike the lists of the
        // combination table, this one does not end at an empty key cell; such a row is skipped and
        // reading goes on.
        GameGldBase table;
        if (!LoadTable(TableChecker::kLevelTablePath, table, m_LevelFile)) return;
        const Rows& rows = table.All;
        const std::string& file = m_LevelFile;

        const auto [firstComb, lastComb] = PrefixedColumns(table, file, 0, kLevelCombPrefix);
        if (firstComb < 0) {
            AddAt(file, 0, -1,
                  "no column is headed " + Quote(std::string(kLevelCombPrefix) + "…") +
                      ": the game reads no levels");
        }
        const int levelCol = RequireColumn(table, file, kLevelKey, "the game reads no levels");
        const int dayCol = RequireColumn(table, file, kDayKey, "levels have no day");
        const int rangeCol = RequireColumn(table, file, kRangeKey, "levels have no reward range");
        const int rewardCol = RequireColumn(table, file, kRewardKey, "levels pay nothing");
        const int unlockCol = RequireColumn(table, file, kUnlockKey, "no level unlocks a combination");
        // Placed after the RequireColumn calls, so that a single run reports every missing header
        // and not just the first.
        if (levelCol < 0) return;

        std::vector<LevelEntry> levels;
        // Keyed by combination name, with the rows in table order. The level is empty when the
        // row's number was not usable.
        std::map<std::string, std::vector<std::pair<int, std::optional<int>>>> unlocks;  // row, level
        for (int row = 1; row < table.RowCount(); ++row) {
            const std::string_view levelText = CellAt(rows, row, levelCol);
            if (levelText.empty()) {
                if (RowHasContent(rows, row)) {
                    AddAt(file, row, levelCol,
                          "the row has no level number in " + Quote(kLevelKey) + ", so the game skips it");
                }
                continue;
            }
            LevelEntry entry;
            entry.Row = row;
            entry.Level = ParseInt(levelText);
            if (!entry.Level) {
                AddAt(file, row, levelCol, "level number " + Quote(levelText) + " is not an integer");
            } else if (*entry.Level < 1) {
                AddAt(file, row, levelCol, "level number " + Quote(levelText) + " is below 1");
                // The row stays in the list without a number: its combinations and tools are still
                // checked, while the checks on level numbers and unlocks pass over it.
                entry.Level.reset();
            }
            if (dayCol >= 0) {
                const std::string_view dayText = CellAt(rows, row, dayCol);
                entry.Day = ParseInt(dayText);
                if (!entry.Day) {
                    AddAt(file, row, dayCol,
                          dayText.empty() ? std::string("the level has no day")
                                          : "day " + Quote(dayText) + " is not an integer");
                } else if (*entry.Day < 1) {
                    AddAt(file, row, dayCol, "day " + Quote(dayText) + " is below 1");
                    entry.Day.reset();
                }
            }
            ReadLevelCombs(rows, entry, firstComb, lastComb);
            CheckReward(rows, row, rangeCol, rewardCol);
            if (unlockCol >= 0) {
                const std::string name(CellAt(rows, row, unlockCol));
                if (!name.empty()) {
                    if (!m_Combs.contains(name)) {
                        AddAt(file, row, unlockCol, UnknownComb(name));
                    }
                    // Kept for an unknown name as well, so CheckUnlocks still notices when the
                    // same misspelt name is unlocked twice.
                    unlocks[name].emplace_back(row, entry.Level);
                }
            }
            levels.push_back(std::move(entry));
        }

        CheckLevelNumbers(levels, levelCol, dayCol);
        CheckUnlocks(levels, unlocks, unlockCol);
        for (const auto& entry : levels) {
            CheckLevelTools(entry, firstComb);
        }
        // m_Played is complete only once every level row has been read, so this comes last. It
        // walks m_CombOrder, which has each name once even if the table lists it twice.
        for (const auto& name : m_CombOrder) {
            if (!m_Played.contains(name)) {
                AddAt(m_CombFile, m_Combs.at(name).Row, m_CombCol,
                      "no level plays combination " + Quote(name));
            }
        }
    }

    void ReadLevelCombs(const Rows& pRows, LevelEntry& pEntry, int pFirst, int pLast) {
        const std::string& file = m_LevelFile;
        for (int col = pFirst; pFirst >= 0 && col <= pLast; ++col) {
            const std::string name(CellAt(pRows, pEntry.Row, col));
            if (name.empty()) continue;
            // An unknown name is reported but still kept, so the row does not also count as
            // playing no combination. CheckLevelTools skips it when its lookup fails.
            if (!m_Combs.contains(name)) {
                AddAt(file, pEntry.Row, col, UnknownComb(name));
            }
            auto twice = std::find_if(pEntry.Combs.begin(), pEntry.Combs.end(),
                                      [&](const auto& comb) { return comb.first == name; });
            if (twice != pEntry.Combs.end()) {
                AddAt(file, pEntry.Row, col,
                      "the level names combination " + Quote(name) + " twice (first in " +
                          ColumnName(twice->second) + ")");
                // A repeated name is not added again; otherwise CheckLevelTools would count its
                // tools twice and report follow-up problems for the same slip.
                continue;
            }
            pEntry.Combs.emplace_back(name, col);
            m_Played.insert(name);
        }
        // Without combination columns pFirst is -1 and each level would end up here, though the
        // header problem has already said why.
        if (pEntry.Combs.empty() && pFirst >= 0) {
            AddAt(file, pEntry.Row, pFirst, "the level plays no combination");
        }
    }

    void CheckReward(const Rows& pRows, int pRow, int pRangeCol, int pRewardCol) {
        const std::string& file = m_LevelFile;
        // Set only when the range cell is well formed, so a broken range is reported once and the
        // reward is then not measured against it.
        std::optional<std::pair<int, int>> range;
        if (pRangeCol >= 0) {
            const std::string_view text = CellAt(pRows, pRow, pRangeCol);
            const auto comma = text.find(',');
            if (comma == std::string_view::npos) {
                AddAt(file, pRow, pRangeCol,
                      "reward range " + Quote(text) + " has no comma: write it as min,max (in quotes)");
            } else {
                // "10,20,30" splits into low "10" and rest "20,30". The high bound is parsed from
                // "20", and the comma still in rest then picks the case of too many numbers.
                // Without a second comma find gives npos, and substr takes the whole rest.
                const std::string_view rest = text.substr(comma + 1);
                const auto low = ParseInt(text.substr(0, comma));
                const auto high = ParseInt(rest.substr(0, rest.find(',')));
                if (!low || !high) {
                    AddAt(file, pRow, pRangeCol,
                          "reward range " + Quote(text) + " is not two integers min,max");
                } else if (rest.find(',') != std::string_view::npos) {
                    AddAt(file, pRow, pRangeCol,
                          "reward range " + Quote(text) + " has more than two numbers");
                } else if (*low > *high) {
                    // Equal bounds are accepted: "5,5" is a range of one value.
                    AddAt(file, pRow, pRangeCol,
                          "reward range " + Quote(text) + " has its minimum above its maximum");
                } else {
                    range.emplace(*low, *high);
                }
            }
        }
        if (pRewardCol >= 0) {
            const std::string_view text = CellAt(pRows, pRow, pRewardCol);
            const auto reward = ParseInt(text);
            if (!reward) {
                AddAt(file, pRow, pRewardCol,
                      "reward " + Quote(text) + " is not an integer: the game pays 0");
            } else if (*reward <= 0) {
                AddAt(file, pRow, pRewardCol, "reward " + Quote(text) + " pays no coins");
            } else if (range && (*reward < range->first || *reward > range->second)) {
                // Both bounds belong to the range: with 10,20 the rewards 10 and 20 pass and 21 is
                // reported. A reward of zero or less has been dealt with above, so a cell gets one
                // message at most.
                AddAt(file, pRow, pRewardCol,
                      "reward " + Quote(text) + " lies outside the level's reward range " +
                          std::to_string(range->first) + "," + std::to_string(range->second));
            }
        }
    }

    void CheckLevelNumbers(const std::vector<LevelEntry>& pLevels, int pLevelCol, int pDayCol) {
        const std::string& file = m_LevelFile;
        // Sorted by level number, so the gap and day checks below run in level order whatever the
        // order of the rows. The pointers lead into pLevels, which must not change while the map
        // is in use.
        std::map<int, const LevelEntry*> byLevel;
        std::optional<int> previous;
        for (const auto& entry : pLevels) {
            if (!entry.Level) continue;
            const int level = *entry.Level;
            if (auto [it, added] = byLevel.emplace(level, &entry); !added) {
                AddAt(file, entry.Row, pLevelCol,
                      "level " + std::to_string(level) + " is listed again (first in " +
                          RowName(it->second->Row) + ")");
                // A repeated number must not touch previous, or the rows after it would be
                // compared with the duplicate.
                continue;
            }
            // Each row is compared with the one before it and not with the highest so far: the
            // order 1, 3, 2, 4 gives a single report, at 2. The gap check below finds nothing
            // there, since it sees 1, 2, 3, 4.
            if (previous && level < *previous) {
                AddAt(file, entry.Row, pLevelCol,
                      "level " + std::to_string(level) + " comes after level " + std::to_string(*previous) +
                          ": keep the levels in ascending order");
            }
            previous = level;
        }

        // expected is the lowest number not yet accounted for. With levels 1, 2 and 5 it is 3 on
        // reaching 5, which gives "levels 3 to 4 are"; with 1 and 3 it is 2 on reaching 3, which
        // gives "level 2 is".
        int expected = 1;
        for (const auto& [level, entry] : byLevel) {
            if (level > expected) {
                const std::string missing =
                    level - 1 == expected
                        ? "level " + std::to_string(expected) + " is"
                        : "levels " + std::to_string(expected) + " to " + std::to_string(level - 1) + " are";
                AddAt(file, entry->Row, pLevelCol,
                      missing + " missing before level " + std::to_string(level) +
                          ": the game makes up a random level there");
            }
            expected = level + 1;
        }

        if (pDayCol < 0) return;
        std::optional<int> lastDay;
        for (const auto& [level, entry] : byLevel) {
            // A level without a usable day is left out, so the step from one day to the next is
            // judged between the neighbours that have one.
            if (!entry->Day) continue;
            const int day = *entry->Day;
            if (!lastDay) {
                if (day != 1) {
                    AddAt(file, entry->Row, pDayCol,
                          "the first level belongs to day " + std::to_string(day) + ": days start at 1");
                }
            } else if (day == *lastDay + 1 || day == *lastDay) {
                // the same day goes on, or the next one begins
            } else if (day > *lastDay) {
                AddAt(file, entry->Row, pDayCol,
                      "level " + std::to_string(level) + " starts day " + std::to_string(day) +
                          " right after day " + std::to_string(*lastDay) +
                          ": the days between have no levels");
            } else {
                AddAt(file, entry->Row, pDayCol,
                      "level " + std::to_string(level) + " goes back to day " + std::to_string(day) +
                          " after day " + std::to_string(*lastDay) +
                          ": each day must be one run of consecutive levels");
            }
            // The highest day so far is kept, not the latest. For the days 1, 2, 1, 2 only the
            // third level is reported; with the latest day kept, a following 3 instead of the last
            // 2 would be reported as a jump as well.
            lastDay = lastDay ? std::max(*lastDay, day) : day;
        }
    }

    void CheckUnlocks(const std::vector<LevelEntry>& pLevels,
                      const std::map<std::string, std::vector<std::pair<int, std::optional<int>>>>& pUnlocks,
                      int pUnlockCol) {
        const std::string& file = m_LevelFile;
        std::map<std::string, int> unlockLevel;  // as the game keeps it: the last row wins
        for (const auto& [name, rows] : pUnlocks) {
            // Starts at the second row, because the first unlock is no repeat. An entry exists
            // only after a row was put into it, so rows[0] and rows.back() are valid.
            for (std::size_t i = 1; i < rows.size(); ++i) {
                AddAt(file, rows[i].first, pUnlockCol,
                      "combination " + Quote(name) + " is unlocked again (first in " +
                          RowName(rows[0].first) + "): the last row decides when it unlocks");
            }
            // If the last row has no usable level number, the combination gets no entry, and the
            // check below leaves it alone instead of falling back to an earlier row.
            if (rows.back().second) unlockLevel[name] = *rows.back().second;
        }
        for (const auto& entry : pLevels) {
            if (!entry.Level) continue;
            for (const auto& [name, col] : entry.Combs) {
                auto found = unlockLevel.find(name);
                // The unlocking level itself still counts as too early: a combination unlocked by
                // level 5 is reported when level 5 plays it and passes from level 6 on. A
                // combination without an entry is not restricted.
                if (found != unlockLevel.end() && *entry.Level <= found->second) {
                    AddAt(file, entry.Row, col,
                          "level " + std::to_string(*entry.Level) + " plays " + Quote(name) +
                              ", which becomes available only after level " + std::to_string(found->second));
                }
            }
        }
    }

    // The tools of a level in play order: combinations that start on the outer ear first, then
    // the ear-canal ones, each in table order.
    void CheckLevelTools(const LevelEntry& pEntry, int pFirstComb) {
        const std::string& file = m_LevelFile;
        const std::string levelName = pEntry.Level ? "level " + std::to_string(*pEntry.Level) : "the level";
        std::vector<std::pair<ToolType, int>> order;  // tool, column of its combination
        // The first pass takes the combinations whose first tool is an outer-ear tool, the second
        // the others; a combination's tools stay together even if a later one differs from the
        // first. Canal combination A (a1, a2), outer-ear combination B (b1) and canal combination
        // C (c1) give b1, a1, a2, c1.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [name, col] : pEntry.Combs) {
                auto comb = m_Combs.find(name);
                // Unknown names were reported while the row was read. The test for an empty tool
                // list is needed before front(), which is undefined on an empty vector.
                if (comb == m_Combs.end() || comb->second.Tools.empty()) continue;
                if (IsOuterEarTool(comb->second.Tools.front()) != (pass == 0)) continue;
                for (ToolType type : comb->second.Tools) order.emplace_back(type, col);
            }
        }
        const auto depthTools =
            std::count_if(order.begin(), order.end(), [](const auto& t) { return TakesCanalDepth(t.first); });
        // The excess comes from several combinations together, so the one message goes to the
        // first combination column and not to a single culprit.
        if (depthTools > kCanalDepths) {
            AddAt(file, pEntry.Row, pFirstComb,
                  levelName + " has " + std::to_string(depthTools) +
                      " Spoon, Swab and NeedleInEar tools: the ear canal has room for two of them");
        }
        // The pimple needle's groups draw their sites from one rotation: a second pimple needle in
        // the level would put its groups onto the same sites.
        int pimpleNeedles = 0;
        for (const auto& [type, col] : order) {
            // The short circuit raises the counter for this tool alone, and comparing with exactly
            // 2 gives one message per level even if a third follows.
            if (type == ToolType::NeedlePimple && ++pimpleNeedles == 2) {
                AddAt(file, pEntry.Row, col,
                      levelName + " has more than one NeedlePimple tool: their pimple groups would take the same "
                                  "sites of the outer ear");
            }
        }
        // Reports each pTool that plays before the first pBefore. In the order wiper, nozzle,
        // wiper the first wiper is reported and the second is not, because seen stays true once
        // set. The column is that of the combination that brings the tool.
        auto needs = [&](ToolType pTool, ToolType pBefore, std::string_view pWhy) {
            bool seen = false;
            for (const auto& [type, col] : order) {
                if (type == pBefore) seen = true;
                if (type == pTool && !seen) {
                    AddAt(file, pEntry.Row, col,
                          std::string(ToolTypeName(pTool)) + " plays in " + levelName + " without " +
                              std::string(ToolTypeName(pBefore)) + " before it: " + std::string(pWhy));
                }
            }
        };
        // The flakes lie at fixed places of the canal and the thorns at the outer ear's fixed
        // sites: a second set of the same tool would lie on the first.
        for (const auto& [tool, what] :
             {std::pair{ToolType::Clip, "its skin flakes lie at fixed places of the canal"},
              std::pair{ToolType::ClipThron, "its thorns go to the outer ear's fixed sites"}}) {
            // Counted afresh for each tool. Other tools skip the increment through the short
            // circuit, and the first, third and later plays are passed over, so the message lands
            // on the second.
            int seen = 0;
            for (const auto& [type, col] : order) {
                if (type != tool || ++seen != 2) continue;
                AddAt(file, pEntry.Row, col,
                      std::string(ToolTypeName(tool)) + " plays twice in " + levelName + ": " + what +
                          ", so a second set would lie on the first");
            }
        }
        needs(ToolType::BubbleWipe, ToolType::BubbleCreate, "the wiper finds no foam to wipe");
        // The nozzle's foam stays on the canal wall until a wiper after it rubs it off, and a
        // level has room for one dirt group: they all lie on the same stretch of the floor.
        int nozzles = 0;
        for (auto it = order.begin(); it != order.end(); ++it) {
            if (it->first != ToolType::BubbleCreate) continue;
            if (++nozzles == 2) {
                AddAt(file, pEntry.Row, it->second,
                      levelName + " plays BubbleCreate twice: its dirt groups would lie on the same stretch of "
                                  "the canal floor");
            }
            // Looks for a wiper anywhere later in the level, not just next: nozzle, nozzle, wiper
            // leaves neither without one, while in nozzle, wiper, nozzle the last is reported. For
            // the last tool the range is empty and any_of gives false.
            const bool wiped = std::any_of(it + 1, order.end(), [](const auto& t) { return t.first == ToolType::BubbleWipe; });
            if (!wiped) {
                AddAt(file, pEntry.Row, it->second,
                      "BubbleCreate plays in " + levelName +
                          " without BubbleWipe after it: its foam would stay on the canal wall");
            }
        }
        needs(ToolType::EraseHurtIn, ToolType::EraseDirtyIn,
              "the wound layers come with the dirt spray's stains");
        // The hairs grow in one place of the canal, and the level-finished screen shows one hair
        // colour; each laser's target models sit in fixed places on the ear.
        const std::pair<ToolType, std::string_view> kOnce[] = {
            {ToolType::Scissors, "the second set of hairs would grow among the first, in another colour"},
            {ToolType::LaserInEar, "the second laser's targets would lie on top of the first's"},
            {ToolType::LaserOutEar, "the second laser's targets would lie on top of the first's"}};
        for (const auto& [tool, why] : kOnce) {
            int seen = 0;
            for (const auto& [type, col] : order) {
                if (type == tool && ++seen == 2) {
                    AddAt(file, pEntry.Row, col,
                          levelName + " plays " + std::string(ToolTypeName(tool)) + " twice: " + std::string(why));
                }
            }
        }
        needs(ToolType::EraseSwellingOut, ToolType::EraseScarOut,
              "the swellings come with the scar spray's scars");
    }

    // ---- model table -------------------------------------------------------------------------

    void CheckModelTable() {
        // Reads the model rows in one pass. The maps remember the first row of each id, name and
        // category default, so a repeat can point back to it, and the scene groups are collected
        // for the text pass.
        GameGldBase table;
        std::string file;
        if (!LoadTable(TableChecker::kModelTablePath, table, file)) return;
        const Rows& rows = table.All;

        const int idCol = RequireColumn(table, file, kModelIdKey, "models have no id");
        const int categoryCol = RequireColumn(table, file, kModelCategoryKey, "models have no category");
        const int nameCol = RequireColumn(table, file, kModelNameKey, "models have no model resource");
        const int groupCol =
            RequireColumn(table, file, kModelGroupKey, "models belong to no decoration button");
        const int orderCol = RequireColumn(table, file, kModelOrderKey, "models have no order");
        const int priceCol = RequireColumn(table, file, kModelPriceKey, "models cost nothing");

        std::map<std::string, int> idRows;
        std::map<std::string, int> nameRows;
        std::map<std::string, int> defaultRows;  // category, row of its default model
        for (int row = 1; row < table.RowCount(); ++row) {
            // The test is on column 0 whatever its header says, not on the id column, which may
            // stand elsewhere in the sheet.
            if (CellAt(rows, row, 0).empty()) {
                if (RowHasContent(rows, row)) {
                    AddAt(file, row, 0, "the row's first cell is empty, so the game skips it");
                }
                continue;
            }
            // A missing column reads as an empty cell without a report here, since its header
            // problem has been filed already. The text is returned even when empty, so the checks
            // below must test for that before they use it.
            auto required = [&](int pCol, std::string_view pWhat) {
                const std::string_view cell = CellAt(rows, row, pCol);
                if (pCol >= 0 && cell.empty())
                    AddAt(file, row, pCol, "the model has no " + std::string(pWhat));
                return std::string(cell);
            };
            const std::string id = required(idCol, "id");
            const std::string category = required(categoryCol, "category");
            const std::string name = required(nameCol, "model name");
            const std::string group = required(groupCol, "scene group");
            if (!group.empty()) m_ModelGroups.insert(group);
            if (!name.empty()) CheckNameSpacing(file, row, nameCol, name);

            // Default models share the id 0, so they are left out of the duplicate check; for them
            // the rule is one per category, tested further down.
            if (!id.empty() && id != kDefaultModelId) {
                if (auto [it, added] = idRows.emplace(id, row); !added) {
                    AddAt(file, row, idCol,
                          "model id " + Quote(id) + " is used again (first in " + RowName(it->second) +
                              "): buying one counts as buying the other");
                }
            }
            if (!name.empty()) {
                // Default models take part here: unlike their id, their name has to be unique in
                // the table.
                if (auto [it, added] = nameRows.emplace(name, row); !added) {
                    AddAt(file, row, nameCol,
                          "model " + Quote(name) + " is listed again (first in " + RowName(it->second) +
                              "): only one of them can be bought");
                }
            }
            if (id == kDefaultModelId && !category.empty()) {
                if (auto [it, added] = defaultRows.emplace(category, row); !added) {
                    AddAt(file, row, idCol,
                          "category " + Quote(category) + " has a second default model (first in " +
                              RowName(it->second) + "): only the last one is placed");
                }
            }
            if (orderCol >= 0) {
                const std::string_view text = CellAt(rows, row, orderCol);
                if (!ParseInt(text)) {
                    AddAt(file, row, orderCol,
                          "order " + Quote(text) + " is not an integer: the game reads 0");
                }
            }
            if (priceCol >= 0) {
                const std::string_view text = CellAt(rows, row, priceCol);
                const auto price = ParseInt(text);
                // The cases exclude one another, so a price cell gets one message at most. Id 0
                // with price 50 and id 7 with price 0 are both reported; id 0 with 0 and id 7 with
                // 50 pass.
                if (!price) {
                    AddAt(file, row, priceCol,
                          "price " + Quote(text) + " is not an integer: the game reads 0");
                } else if (*price < 0) {
                    AddAt(file, row, priceCol, "price " + Quote(text) + " is negative");
                } else if (id == kDefaultModelId && *price != 0) {
                    AddAt(
                        file, row, priceCol,
                        "price " + Quote(text) + " of a default model (id 0): it is given for free, write 0");
                } else if (id != kDefaultModelId && *price == 0) {
                    AddAt(file, row, priceCol, "price 0: the model would be sold for nothing");
                }
            }
        }
    }

    // ---- language texts ----------------------------------------------------------------------

    // The keys are those the game's reader finds; the lines are walked once more for their
    // numbers and for the lines the game passes over. The per-language format: "key = value"
    // lines, "//" comments, leading control bytes and empty lines skipped, a later key
    // replacing an earlier one.
    LanguageText ReadText(std::string_view pResource) {
        // Found stays false and Lines empty when the resource is missing, so a caller can walk the
        // result without a special case. The file is entered in the order of the report either
        // way.
        LanguageText text;
        text.File = FileOf(pResource);
        m_Files.push_back(text.File);
        auto reader = GameByteReader::FromResource(pResource);
        if (!reader) {
            AddFile(text.File, "the language text is missing");
            return text;
        }
        text.Found = true;
        // The copy is taken before ReadDictionary is called on the reader, so the walk below
        // begins from the state before that call.
        GameByteReader lines = *reader;
        // Only the keys matter here, so the texts are dropped. A key whose line the walk does not
        // find keeps -1.
        for (auto& [key, value] : reader->ReadDictionary()) text.Lines.emplace(key, -1);

        int index = -1;
        while (auto read = lines.ReadLine(false)) {
            // Raised before any of the skips below, so that comments and empty lines count too and
            // the reported numbers fit the lines read.
            ++index;
            // The cast to unsigned char matters for texts in Chinese: where char is signed, a
            // UTF-8 byte such as 0xE4 would be -28, pass the test for 31 or less, and be cut off
            // the key.
            std::string_view line = *read;
            while (!line.empty() && static_cast<unsigned char>(line.front()) <= 31) line.remove_prefix(1);
            if (line.empty() || line.starts_with("//")) continue;
            // The first equals sign divides the line, so a text may contain more of them: "a=b=c"
            // is the key a with the text "b=c".
            const auto equals = line.find('=');
            if (equals == std::string_view::npos) {
                AddAt(text.File, index, 0,
                      "the line is neither key = value nor a // comment: the game ignores it");
                continue;
            }
            const std::string key(Trim(line.substr(0, equals)));
            if (key.empty() || Trim(line.substr(equals + 1)).empty()) {
                AddAt(
                    text.File, index, 0,
                    std::string(key.empty() ? "the line has no key" : "key " + Quote(key) + " has no text") +
                        ": the game ignores it");
                continue;
            }
            auto found = text.Lines.find(key);
            if (found == text.Lines.end()) continue;  // the game's reader does not see it as a key
            if (found->second >= 0) {
                AddAt(text.File, index, 0,
                      "key " + Quote(key) + " is set again (first on line " +
                          std::to_string(found->second + 1) + "): the later text wins");
            }
            found->second = index;
        }
        return text;
    }

    void CheckTexts() {
        // Every language is read before the return below, so missing files and bad lines are
        // reported even when there is no English text to compare with.
        const LanguageText english = ReadText(TableChecker::kEnglishText);
        const LanguageText chinese = ReadText(TableChecker::kChineseText);
        std::vector<LanguageText> others;
        for (std::string_view name : TableChecker::kMainScreenTexts) {
            others.push_back(ReadText(name));
        }
        // English is the reference for all comparisons that follow; against an empty key list
        // every key of the others would be reported as foreign.
        if (!english.Found) return;

        auto lineOf = [](const LanguageText& pText, const std::string& pKey) {
            // at() throws for an unknown key, so pKey must come from the same text. A key without
            // a known line adds nothing to the message.
            const int line = pText.Lines.at(pKey);
            return line < 0 ? std::string() : " (" + pText.File + " line " + std::to_string(line + 1) + ")";
        };
        // Chinese is compared in both directions and must have the same keys as English. The other
        // languages are only searched for foreign keys, so a key they lack is not a problem.
        if (chinese.Found) {
            for (const auto& [key, line] : english.Lines) {
                if (!chinese.Lines.contains(key)) {
                    AddFile(chinese.File, "key " + Quote(key) + " is missing" + lineOf(english, key));
                }
            }
            for (const auto& [key, line] : chinese.Lines) {
                if (!english.Lines.contains(key)) {
                    // A known line is reported at its first column. A line of -1 goes with column
                    // -1, which makes it a problem of the whole file.
                    AddAt(chinese.File, line, line < 0 ? -1 : 0,
                          "key " + Quote(key) + " is not in " + english.File);
                }
            }
        }
        for (const auto& other : others) {
            for (const auto& [key, line] : other.Lines) {
                if (!english.Lines.contains(key)) {
                    AddAt(other.File, line, line < 0 ? -1 : 0,
                          "key " + Quote(key) + " is not in " + english.File);
                }
            }
        }

        // Texts the tables ask for: the name of every combination and the title of every
        // decoration button.
        for (const auto& name : m_CombOrder) {
            const std::string key = "tool_name_" + name;
            if (!english.Lines.contains(key)) {
                AddFile(english.File, "no text " + Quote(key) + " for the combination " + Quote(name));
            }
        }
        for (const auto& group : m_ModelGroups) {
            const std::string key = "txt_unlock_title_" + group;
            if (!english.Lines.contains(key)) {
                AddFile(english.File, "no text " + Quote(key) + " for the decoration group " + Quote(group));
            }
        }
    }

    std::vector<TableProblem> m_Problems;
    std::vector<std::string> m_Files;  // in the order checked, for sorting
    std::string m_CombFile;
    std::string m_LevelFile;
    int m_CombCol = -1;
    // The transparent comparison lets the lookups take a string_view, as UnknownComb does with the
    // trimmed name.
    std::map<std::string, Comb, std::less<>> m_Combs;
    // The names in table order, each once. The map sorts by name and cannot give this order back.
    std::vector<std::string> m_CombOrder;
    // Names as written in the level table, unknown ones included; those do no harm, because only
    // known names are looked up here.
    std::set<std::string> m_Played;
    // A set, so a group shared by many models is asked for its title once.
    std::set<std::string> m_ModelGroups;
};

}  // namespace

// Gives "file:5:3: message" for a cell, "file:5: message" for a row and "file: message" for the
// whole file. A column without a row is not shown.
std::string TableProblem::ToString() const {
    std::string text = File;
    if (Row > 0) {
        text += ":" + std::to_string(Row);
        if (Column > 0) text += ":" + std::to_string(Column);
    }
    return text + ": " + Message;
}

std::vector<TableProblem> TableChecker::CheckFolder(const std::filesystem::path& pResourceDir) {
    // The scope needs a name: an unnamed temporary would end with this statement and put the old
    // root back before the checks run. As a local it lasts until the result has been built.
    ResourceRootScope root(pResourceDir);
    return Checker().Run();
}
