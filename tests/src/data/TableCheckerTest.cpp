/*
 * Runs TableChecker::CheckFolder on the shipped tables, which must give no finding, and on a
 * temporary copy that the tests edit. Reset builds that copy and fits language texts to it, the
 * helpers change single cells, rows or files, and Check returns the findings. BrokenCases lists
 * edits with the place and message expected for each, and one test loops through them, calling
 * Reset before each edit so that no break carries over. The other tests cover spellings that are
 * accepted, the play order of tools, the order of findings and their text form.
 */
#include "src/data/TableChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "src/data/GameGldBase.h"

namespace {

namespace fs = std::filesystem;
using Rows = GameGldBase::Rows;

// These paths serve twice: they locate a table below the root of the copy, and they are compared
// with TableProblem::File. A spelling that differs from the checker's would make the cases fail
// although the finding is there.
constexpr const char* kComb = "_GLD/CombGLD_Android.csv";
constexpr const char* kLevel = "_GLD/LevelGLD_Android.csv";
constexpr const char* kModel = "_GLD/ModelGld.csv";

// Reading in binary mode keeps line ends and a byte order mark as they are, which matters when a
// file is read only to be written back longer. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Text for failure messages. An empty list is spelled out as (none), so a failing case shows that
// nothing at all was found.
std::string Describe(const std::vector<TableProblem>& pProblems) {
    std::string text;
    for (const auto& problem : pProblems) text += "  " + problem.ToString() + "\n";
    return text.empty() ? "  (none)\n" : text;
}

// CSV out again, quoting what needs it, so an edited table reads back as it was edited.
std::string ToCsv(const Rows& pRows) {
    std::string text;
    for (const auto& row : pRows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += ',';
            const std::string& cell = row[i];
            // Only a cell holding a comma, a quote or a line break is quoted. The reward range
            // 15,30 needs it: written bare, it would read back as two cells and shift the columns
            // after it.
            if (cell.find_first_of(",\"\r\n") == std::string::npos) {
                text += cell;
                continue;
            }
            text += '"';
            for (char c : cell) {
                // A quote inside a quoted cell is doubled, so a"b is written as "a""b".
                if (c == '"') text += '"';
                text += c;
            }
            text += '"';
        }
        // A row without cells becomes a bare line break. The tests that insert an empty line into
        // a table rely on this.
        text += "\r\n";
    }
    return text;
}

// The loaders warn on every table they load; the findings are what the tests look at.
class QuietTest : public ::testing::Test {
  protected:
    // The switch is global to the process, so TearDown has to turn the output on again for the
    // tests that follow. A fixture that overrides these two methods must still call them.
    void SetUp() override { oto::Debug::SetStderrEnabled(false); }
    void TearDown() override { oto::Debug::SetStderrEnabled(true); }
};

// A copy of the shipped tables in a folder of its own, with language texts made to fit them,
// which each case breaks in one place.
class TableCheckerTest : public QuietTest {
  protected:
    void SetUp() override {
        QuietTest::SetUp();
        // The test's own name is part of the folder's name, so tests of this suite that run side
        // by side in separate processes do not delete each other's files.
        m_Root = fs::temp_directory_path() /
                 ("oto_tables_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Reset();
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail the test, and the output is still switched back on.
        std::error_code ec;
        fs::remove_all(m_Root, ec);
        QuietTest::TearDown();
    }

  public:
    // The pristine copy: shipped tables, and texts holding every key the tables ask for.
    void Reset() {
        std::error_code ec;
        // The whole folder goes first, because a case may have deleted or rewritten any file in
        // it. An error is ignored here, while the calls below throw if the copy cannot be built.
        fs::remove_all(m_Root, ec);
        fs::create_directories(m_Root / "_GLD");
        for (const char* table : {kComb, kLevel, kModel}) {
            fs::copy_file(fs::path(OTO_TEST_RESOURCE_DIR) / table, m_Root / table);
        }
        std::string keys = "// the tables' texts\n";  // line 3
        const Rows comb = Read(kComb);
        // Starts below the header and stops at the first empty name, since an empty cell ends the
        // combination list for the checker as well.
        for (std::size_t row = 1; row < comb.size() && !comb[row].empty() && !comb[row][0].empty(); ++row) {
            keys += "tool_name_" + comb[row][0] + " = " + comb[row][0] + "\n";
        }
        // Many models share a group. The set leaves one title for each, as a key written twice
        // would be a finding of its own.
        std::set<std::string> groups;
        for (const auto& row : Read(kModel)) {
            if (row.size() > 3) groups.insert(row[3]);
        }
        // The loop above also took in the header row, so its heading is removed here and gets no
        // title text.
        groups.erase("场景分组");
        for (const auto& group : groups) keys += "txt_unlock_title_" + group + " = Room " + group + "\n";
        // English and Chinese get the same keys, because a key present in only one of the two is
        // reported.
        WriteFile("language_en.txt", "// the main screen\ntxt_coin_not_enough = Not enough coins\n" + keys);
        WriteFile("language_zh_hans.txt", "// 主界面\ntxt_coin_not_enough = 金币不足\n" + keys);
        // These languages need no more than the main-screen text. Their files must still exist,
        // since a missing language is a finding.
        for (const char* name : {"ja", "ko", "ru", "fr", "it", "de", "es", "pt"}) {
            WriteFile(std::string("language_") + name + ".txt", "txt_coin_not_enough = ...\n");
        }
    }

    // Uses the parser of the table classes, so the rows the tests count are the parsed ones. Empty
    // lines are among them.
    Rows Read(const std::string& pFile) const { return GameGldBase::Parse(ReadFile(m_Root / pFile)); }
    void Write(const std::string& pFile, const Rows& pRows) const { WriteFile(pFile, ToCsv(pRows)); }
    void WriteFile(const std::string& pFile, const std::string& pText) const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a check or a Read opens it.
        std::ofstream(m_Root / pFile, std::ios::binary) << pText;
    }
    // Text put in front moves all the old lines down, which the expected line numbers have to
    // allow for.
    void PrependFile(const std::string& pFile, const std::string& pText) const {
        WriteFile(pFile, pText + ReadFile(m_Root / pFile));
    }
    void RemoveFile(const std::string& pFile) const { fs::remove(m_Root / pFile); }

    // Rows and columns as a spreadsheet counts them, from 1.
    void SetCell(const std::string& pFile, int pRow, int pCol, const std::string& pValue) const {
        Rows rows = Read(pFile);
        // Spreadsheet row 1 is index 0. A row outside the table makes at() throw, so the case
        // stops and does not edit something else.
        auto& row = rows.at(static_cast<std::size_t>(pRow - 1));
        // A row may be stored with fewer cells than the header. It is widened with empty cells, so
        // that writing to a later column does not run past its end.
        if (row.size() < static_cast<std::size_t>(pCol)) row.resize(static_cast<std::size_t>(pCol));
        row[static_cast<std::size_t>(pCol - 1)] = pValue;
        Write(pFile, rows);
    }
    void RemoveRow(const std::string& pFile, int pRow) const {
        Rows rows = Read(pFile);
        // The rows below move up by one, so removing the same number twice takes two neighbouring
        // rows. The row must exist, as the iterator is not checked.
        rows.erase(rows.begin() + (pRow - 1));
        Write(pFile, rows);
    }
    void InsertRow(const std::string& pFile, int pRow, const GameGldBase::Row& pCells) const {
        Rows rows = Read(pFile);
        // The new row takes the number pRow, and the row that had it moves down with all that
        // follow. Edits by row number therefore depend on whether they come before or after this
        // call.
        rows.insert(rows.begin() + (pRow - 1), pCells);
        Write(pFile, rows);
    }
    // The 1-based column of a header in row 1.
    int Column(const std::string& pFile, const std::string& pHeader) const {
        const Rows rows = Read(pFile);
        const auto& header = rows.at(0);
        // A heading that is not in row 1 gives the number after the last column, since find then
        // returns the end. SetCell would then add a cell there and not change an existing one.
        return static_cast<int>(std::find(header.begin(), header.end(), pHeader) - header.begin()) + 1;
    }
    // The 1-based row whose first cell is pKey.
    int RowOf(const std::string& pFile, const std::string& pKey) const {
        // Returns 0 when the key is absent. Passed on to SetCell, 0 becomes an index far too large
        // and at() throws, so a combination that has left the shipped table stops its case.
        const Rows rows = Read(pFile);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (!rows[row].empty() && rows[row][0] == pKey) return static_cast<int>(row) + 1;
        }
        return 0;
    }

    [[nodiscard]] std::vector<TableProblem> Check() const { return TableChecker::CheckFolder(m_Root); }

  private:
    fs::path m_Root;
};

using TableCheckerShipped = QuietTest;

// Works on the shipped folder itself, so it needs the quiet output but no copy. The resource root
// is noted before the check because a root left changed would redirect later loads in the same
// process.
TEST_F(TableCheckerShipped, ShippedTablesAndTextsAreClean) {
    const auto before = oto::Resources::Root();
    const auto problems = TableChecker::CheckFolder(OTO_TEST_RESOURCE_DIR);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_EQ(oto::Resources::Root(), before) << "the check must give the resource root back";
}

// The baseline for the broken cases. If the untouched copy already had findings, one of them could
// be taken for the result of an edit.
TEST_F(TableCheckerTest, TheFittedCopyIsClean) {
    const auto problems = Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// One edit and the finding it must cause. Row and column count from 1; column 0 stands for a
// finding about a whole row, and both at 0 for one about a whole file. The fragment is just a part
// of the message, so the rest can be reworded freely.
struct BrokenCase {
    const char* name;
    std::function<void(TableCheckerTest&)> breakIt;
    std::string file;
    int row;
    int column;
    std::string fragment;
};

using T = TableCheckerTest;

// Every case breaks the fitted copy once and names the finding it must produce. The cases lean
// on little of the shipped content: level n sits in row n + 1 of the level table, and the first
// combinations and models keep their rows.
const std::vector<BrokenCase>& BrokenCases() {
    // The list is built once, on first use. The lambdas capture nothing and receive the fixture as
    // an argument, so the list does not hold on to a test that has ended; this is also why the
    // helpers they call are public.
    static const std::vector<BrokenCase> cases = {
        // keywords
        {"level table without its reward keyword",
         [](T& t) { t.SetCell(kLevel, 1, t.Column(kLevel, "奖励金钱"), "奖励"); }, kLevel, 1, 0,
         "no column headed '奖励金钱'"},
        {"combination table without tool columns",
         [](T& t) {
             // Both tool columns lose their heading. With a single one left, the table would still
             // have a column headed as the checker wants.
             t.SetCell(kComb, 1, 2, "工具1");
             t.SetCell(kComb, 1, 3, "工具2");
         },
         kComb, 1, 0, "is headed '包含工具…'"},
        {"model table without its price keyword",
         [](T& t) { t.SetCell(kModel, 1, t.Column(kModel, "售卖价格"), "价格"); }, kModel, 1, 0,
         "no column headed '售卖价格'"},
        {"a column between the combination columns of the level table",
         [](T& t) { t.SetCell(kLevel, 1, t.Column(kLevel, "工具组合2"), "备注"); }, kLevel, 1, 4,
         "stands between the '工具组合…' columns"},
        // combination table
        {"unknown tool", [](T& t) { t.SetCell(kComb, 2, 2, "Spooon"); }, kComb, 2, 2,
         "unknown tool 'Spooon'"},
        {"the Null tool is no tool", [](T& t) { t.SetCell(kComb, 2, 3, "Null"); }, kComb, 2, 3,
         "unknown tool 'Null'"},
        {"a tool twice in one combination", [](T& t) { t.SetCell(kComb, 2, 3, "Spoon"); }, kComb, 2, 3,
         "names the tool 'Spoon' twice"},
        {"a combination listed twice",
         [](T& t) {
             // The name is copied from the table, so the case does not depend on which combination
             // comes first. Index 1 is spreadsheet row 2, the row named in the message.
             const auto rows = t.Read(kComb);
             t.SetCell(kComb, 3, 1, rows[1][0]);
         },
         kComb, 3, 1, "is listed again (first in row 2)"},
        {"a combination without an icon",
         [](T& t) { t.SetCell(kComb, 2, t.Column(kComb, "组合的图标"), ""); }, kComb, 2, 4,
         "has no icon name"},
        {"a combination that no level plays",
         [](T& t) {
             // The new row pushes the old ones down and has a name that no level mentions. The
             // language texts were fitted before it came in, so other findings may appear beside
             // the expected one, which the test allows.
             t.InsertRow(kComb, 2, {"Spoon_spare_earwax", "Spoon", "", "spoon", "", "Spoon", "spoon"});
         },
         kComb, 2, 1, "no level plays combination 'Spoon_spare_earwax'"},
        {"a combination below the empty cell that ends the list", [](T& t) { t.SetCell(kComb, 3, 1, ""); },
         kComb, 4, 1, "comes after the empty cell in row 3"},
        {"a tool without an icon entry",
         [](T& t) {
             // The edit hits the column that lists the tools with their icons, but the finding
             // belongs to row 2, where the combination that needs Spoon stands.
             t.SetCell(kComb, t.RowOf(kComb, "Spoon_dry_earwax"), t.Column(kComb, "所有道具"), "Spoonish");
         },
         kComb, 2, 1, "tool 'Spoon' of 'Spoon_dry_earwax' has no icon"},
        // level table
        {"unknown combination", [](T& t) { t.SetCell(kLevel, 2, 3, "Spoon_wet_earwax"); }, kLevel, 2, 3,
         "unknown combination 'Spoon_wet_earwax'"},
        {"a combination name with a trailing space",
         [](T& t) { t.SetCell(kLevel, 2, 3, "Spoon_dry_earwax "); }, kLevel, 2, 3, "mind the spaces"},
        {"a level naming one combination twice", [](T& t) { t.SetCell(kLevel, 3, 4, "Spoon_dry_earwax"); },
         kLevel, 3, 4, "names combination 'Spoon_dry_earwax' twice (first in column 3)"},
        {"a level without combinations", [](T& t) { t.SetCell(kLevel, 2, 3, ""); }, kLevel, 2, 3,
         "plays no combination"},
        {"a reward range without a comma", [](T& t) { t.SetCell(kLevel, 2, 7, "15 30"); }, kLevel, 2, 7,
         "has no comma"},
        {"a reward range upside down", [](T& t) { t.SetCell(kLevel, 2, 7, "30,15"); }, kLevel, 2, 7,
         "minimum above its maximum"},
        {"a reward that is no number", [](T& t) { t.SetCell(kLevel, 2, 8, "twenty"); }, kLevel, 2, 8,
         "not an integer: the game pays 0"},
        {"a reward outside its range", [](T& t) { t.SetCell(kLevel, 2, 8, "99"); }, kLevel, 2, 8,
         "outside the level's reward range"},
        {"a level that is no integer", [](T& t) { t.SetCell(kLevel, 4, 1, "3a"); }, kLevel, 4, 1,
         "level number '3a' is not an integer"},
        {"a day that is no integer", [](T& t) { t.SetCell(kLevel, 4, 2, "one"); }, kLevel, 4, 2,
         "day 'one' is not an integer"},
        {"a gap in the levels", [](T& t) { t.RemoveRow(kLevel, 8); }, kLevel, 8, 1,
         "level 7 is missing before level 8"},
        {"a wider gap",
         [](T& t) {
             // The second call hits what was row 9, because the rows have moved up. Levels 7 and 8
             // are gone, and level 9 now stands in row 8, where the gap is reported.
             t.RemoveRow(kLevel, 8);
             t.RemoveRow(kLevel, 8);
         },
         kLevel, 8, 1, "levels 7 to 8 are missing before level 9"},
        {"a level listed twice", [](T& t) { t.SetCell(kLevel, 4, 1, "2"); }, kLevel, 4, 1,
         "level 2 is listed again (first in row 3)"},
        {"levels out of order",
         [](T& t) {
             // Indexes 2 and 3 are spreadsheet rows 3 and 4, which hold levels 2 and 3. After the
             // swap level 2 is in row 4, the place where the order breaks.
             auto rows = t.Read(kLevel);
             std::swap(rows[2], rows[3]);
             t.Write(kLevel, rows);
         },
         kLevel, 4, 1, "level 2 comes after level 3"},
        {"a row without a level number is skipped", [](T& t) { t.SetCell(kLevel, 5, 1, ""); }, kLevel, 5, 1,
         "no level number"},
        {"an empty line counts as a row",
         [](T& t) {
             // The empty line moves level 3 from row 4 to row 5. The bad range is set afterwards
             // and must be reported in row 5, as a spreadsheet would show it.
             t.InsertRow(kLevel, 3, {});
             t.SetCell(kLevel, 5, 7, "20");
         },
         kLevel, 5, 7, "has no comma"},
        {"a skipped day",
         [](T& t) {
             // Rows 7 to 11 are levels 6 to 10, the whole of day 2. All of them change, so that
             // day 2 disappears and day 3 follows day 1 in row 7.
             for (int row = 7; row <= 11; ++row) t.SetCell(kLevel, row, 2, "3");
         },
         kLevel, 7, 2, "starts day 3 right after day 1"},
        {"a day that comes back", [](T& t) { t.SetCell(kLevel, 13, 2, "2"); }, kLevel, 13, 2,
         "goes back to day 2 after day 3"},
        {"the first day is not day 1",
         [](T& t) {
             // Rows 2 to 6 are levels 1 to 5, the whole first day. Changing only the first row
             // would instead show a return from day 2 to day 1.
             for (int row = 2; row <= 6; ++row) t.SetCell(kLevel, row, 2, "2");
         },
         kLevel, 2, 2, "the first level belongs to day 2"},
        {"a day below 1", [](T& t) { t.SetCell(kLevel, 2, 2, "0"); }, kLevel, 2, 2, "day '0' is below 1"},
        {"an unknown combination to unlock", [](T& t) { t.SetCell(kLevel, 2, 9, "Feather_in_crumb"); },
         kLevel, 2, 9, "unknown combination 'Feather_in_crumb'"},
        {"a combination played before it unlocks", [](T& t) { t.SetCell(kLevel, 2, 3, "Feather_in_crumbs"); },
         kLevel, 2, 3, "becomes available only after level 1"},
        {"a combination unlocked twice", [](T& t) { t.SetCell(kLevel, 4, 9, "Feather_in_crumbs"); }, kLevel,
         4, 9, "is unlocked again (first in row 2)"},
        {"three wax and pimple tools in one level",
         [](T& t) {
             // Level 1 already has the spoon's combination in column 3. With the swab and the
             // needle that makes three tools for two places, and the finding names the first of
             // the three columns.
             t.SetCell(kLevel, 2, 4, "Swab_wet_earwax");
             t.SetCell(kLevel, 2, 5, "Needle_in_pimple");
         },
         kLevel, 2, 3, "level 1 has 3 Spoon, Swab and NeedleInEar tools: the ear canal has room for two"},
        {"two pimple needles in one level",
         [](T& t) {
             // Row 15 is level 14, which must already play one NeedlePimple for this case to work.
             // The changed combination in column 5 brings the second, so the finding is placed
             // there.
             t.SetCell(kComb, t.RowOf(kComb, "Needle_in_pimple"), 2, "NeedlePimple");
             t.SetCell(kLevel, 15, 5, "Needle_in_pimple");
         },
         kLevel, 15, 5, "level 14 has more than one NeedlePimple tool"},
        {"the scissors twice in one level",
         [](T& t) {
             // Level 1 plays the spoon's combination in column 3, which now ends with Scissors.
             // The one added in column 4 is the second use, and the second use is what gets
             // reported.
             t.SetCell(kComb, t.RowOf(kComb, "Spoon_dry_earwax"), 3, "Scissors");
             t.SetCell(kLevel, 2, 4, "Scissors_ear_hair");
         },
         kLevel, 2, 4, "level 1 plays Scissors twice"},
        {"the outer-ear laser twice in one level",
         [](T& t) {
             t.SetCell(kComb, t.RowOf(kComb, "Spoon_dry_earwax"), 3, "LaserOutEar");
             t.SetCell(kLevel, 2, 4, "Laser_Scar_OutEar");
         },
         // The outer-ear combination plays first, so the spoon's combination brings the second.
         kLevel, 2, 3, "level 1 plays LaserOutEar twice"},
        {"the foam wiper before the nozzle",
         [](T& t) {
             // The two tools of one combination swap places. Tools play in column order, so having
             // both in the level is not enough: the nozzle in column 3 comes after the wiper in
             // column 2.
             const int row = t.RowOf(kComb, "Foam_ear_dirt");
             t.SetCell(kComb, row, 2, "BubbleWipe");
             t.SetCell(kComb, row, 3, "BubbleCreate");
             t.SetCell(kLevel, 2, 4, "Foam_ear_dirt");
         },
         kLevel, 2, 4, "BubbleWipe plays in level 1 without BubbleCreate before it"},
        {"the foam nozzle without a wiper after it",
         [](T& t) {
             // Clearing column 3 removes the wiper and leaves the nozzle alone in its combination.
             t.SetCell(kComb, t.RowOf(kComb, "Foam_ear_dirt"), 3, "");
             t.SetCell(kLevel, 2, 4, "Foam_ear_dirt");
         },
         kLevel, 2, 4, "BubbleCreate plays in level 1 without BubbleWipe after it"},
        {"two foam nozzles in one level",
         [](T& t) {
             // The spoon's combination brings the first nozzle from column 3, so the ordinary foam
             // combination in column 4 is the one reported.
             t.SetCell(kComb, t.RowOf(kComb, "Spoon_dry_earwax"), 3, "BubbleCreate");
             t.SetCell(kLevel, 2, 4, "Foam_ear_dirt");
         },
         kLevel, 2, 4, "level 1 plays BubbleCreate twice"},
        {"the wound ointment without the dirt spray",
         [](T& t) {
             // Column 2 held the dirt spray, so overwriting it leaves the ointment without the
             // step it needs. Column 3 is cleared to make the ointment the combination's only
             // tool.
             const int row = t.RowOf(kComb, "Sprayer_blood_wipes");
             t.SetCell(kComb, row, 2, "EraseHurtIn");
             t.SetCell(kComb, row, 3, "");
             t.SetCell(kLevel, 2, 4, "Sprayer_blood_wipes");
         },
         kLevel, 2, 4, "EraseHurtIn plays in level 1 without EraseDirtyIn before it"},
        {"the ice pad without the scar spray",
         [](T& t) {
             // The same pattern with the outer-ear pair: the ice pad becomes the only tool of its
             // combination, and nothing else in level 1 brings the scar spray.
             const int row = t.RowOf(kComb, "Knife_out_wound_wipes");
             t.SetCell(kComb, row, 2, "EraseSwellingOut");
             t.SetCell(kComb, row, 3, "");
             t.SetCell(kLevel, 2, 4, "Knife_out_wound_wipes");
         },
         kLevel, 2, 4, "EraseSwellingOut plays in level 1 without EraseScarOut before it"},
        {"the dirt spray played after the ointment",
         [](T& t) {
             // Here both tools are in the level, but the ointment stands in column 4 and the spray
             // in column 5. This shows that the order is checked and not just the presence.
             t.SetCell(kComb, t.RowOf(kComb, "Foam_ear_dirt"), 2, "EraseHurtIn");
             t.SetCell(kComb, t.RowOf(kComb, "Foam_ear_dirt"), 3, "");
             t.SetCell(kComb, t.RowOf(kComb, "Sprayer_blood_wipes"), 3, "");
             t.SetCell(kLevel, 2, 4, "Foam_ear_dirt");
             t.SetCell(kLevel, 2, 5, "Sprayer_blood_wipes");
         },
         kLevel, 2, 4, "EraseHurtIn plays in level 1 without EraseDirtyIn before it"},
        {"the tweezers twice in a level",
         [](T& t) { t.SetCell(kComb, t.RowOf(kComb, "Spoon_dry_earwax"), 3, "Clip"); }, kLevel, 10, 4,
         "Clip plays twice in level 9: its skin flakes lie at fixed places"},
        // model table
        {"a price that is no number", [](T& t) { t.SetCell(kModel, 3, 6, "cheap"); }, kModel, 3, 6,
         "price 'cheap' is not an integer"},
        {"a negative price", [](T& t) { t.SetCell(kModel, 3, 6, "-100"); }, kModel, 3, 6, "is negative"},
        {"a default model with a price", [](T& t) { t.SetCell(kModel, 2, 6, "50"); }, kModel, 2, 6,
         "of a default model (id 0)"},
        {"a model for nothing", [](T& t) { t.SetCell(kModel, 3, 6, "0"); }, kModel, 3, 6, "sold for nothing"},
        {"a model id used twice", [](T& t) { t.SetCell(kModel, 4, 1, "1"); }, kModel, 4, 1,
         "model id '1' is used again (first in row 3)"},
        {"a model name used twice", [](T& t) { t.SetCell(kModel, 4, 3, "floor_002"); }, kModel, 4, 3,
         "model 'floor_002' is listed again"},
        {"two default models in a category", [](T& t) { t.SetCell(kModel, 3, 1, "0"); }, kModel, 3, 1,
         "second default model"},
        {"an order that is no number", [](T& t) { t.SetCell(kModel, 3, 5, "first"); }, kModel, 3, 5,
         "order 'first' is not an integer"},
        {"a model row skipped for its empty first cell", [](T& t) { t.SetCell(kModel, 3, 1, ""); }, kModel, 3,
         1, "first cell is empty"},
        {"a missing table", [](T& t) { t.RemoveFile(kModel); }, "_GLD/ModelGld", 0, 0,
         "the table is missing"},
        // language texts
        {"an English key missing in Chinese",
         [](T& t) { t.WriteFile("language_zh_hans.txt", "txt_coin_not_enough = 金币不足\n"); },
         "language_zh_hans.txt", 0, 0,
         "key 'tool_name_Spoon_dry_earwax' is missing (language_en.txt line 4)"},
        {"a Chinese key missing in English",
         [](T& t) { t.PrependFile("language_zh_hans.txt", "txt_extra = 多余\n"); }, "language_zh_hans.txt", 1,
         1, "key 'txt_extra' is not in language_en.txt"},
        {"a main-screen key missing in English",
         [](T& t) { t.PrependFile("language_ja.txt", "\r\n\ntxt_ja_only = x\n"); }, "language_ja.txt", 3, 1,
         "key 'txt_ja_only' is not in language_en.txt"},
        {"a combination without a name text",
         [](T& t) {
             // The names are taken out of both files. If they stayed in the Chinese one, they
             // would also be reported as keys that English does not have.
             t.WriteFile("language_en.txt", "txt_coin_not_enough = Not enough coins\n");
             t.WriteFile("language_zh_hans.txt", "txt_coin_not_enough = 金币不足\n");
         },
         "language_en.txt", 0, 0, "no text 'tool_name_Laser_Scar_InEar' for the combination"},
        {"a decoration group without a title",
         [](T& t) { t.SetCell(kModel, 2, t.Column(kModel, "场景分组"), "lobby"); }, "language_en.txt", 0, 0,
         "no text 'txt_unlock_title_lobby'"},
        {"a line that is not key = value", [](T& t) { t.PrependFile("language_en.txt", "just words\r\n"); },
         "language_en.txt", 1, 1, "neither key = value nor a // comment"},
        {"a key without text", [](T& t) { t.PrependFile("language_en.txt", "txt_empty = \n"); },
         "language_en.txt", 1, 1, "key 'txt_empty' has no text"},
        {"a key set twice", [](T& t) { t.PrependFile("language_en.txt", "txt_coin_not_enough = Poor\n"); },
         "language_en.txt", 3, 1, "is set again (first on line 1)"},
        {"a missing language", [](T& t) { t.RemoveFile("language_pt.txt"); }, "language_pt", 0, 0,
         "the language text is missing"},
    };
    return cases;
}

// All cases run in one test and use EXPECT, so a failing case does not hide the ones after it. The
// trace adds the case's name to its failure.
TEST_F(TableCheckerTest, EachBrokenCopyIsReportedWhereItBroke) {
    for (const auto& brokenCase : BrokenCases()) {
        SCOPED_TRACE(brokenCase.name);
        Reset();
        brokenCase.breakIt(*this);
        const auto problems = Check();
        // One edit can have several consequences, so the expected finding only has to be among the
        // results. File, row, column and fragment must all match in the same finding.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const TableProblem& p) {
            return p.File == brokenCase.file && p.Row == brokenCase.row && p.Column == brokenCase.column &&
                   p.Message.find(brokenCase.fragment) != std::string::npos;
        });
        EXPECT_TRUE(found) << "expected " << brokenCase.file << ":" << brokenCase.row << ":"
                           << brokenCase.column << " with \"" << brokenCase.fragment << "\"; found:\n"
                           << Describe(problems);
    }
}

// What the game reads as meant is no finding.
TEST_F(TableCheckerTest, ForgivesWhatTheGameReadsAsMeant) {
    // Level 3 belongs in row 4. If the spaces were not ignored, the number would be reported as no
    // integer.
    SetCell(kLevel, 4, 1, " 3 ");     // numbers may have spaces around them
    SetCell(kLevel, 2, 7, "15, 30");  // and so may the parts of a range
    SetCell(kModel, 3, 6, "+100");    // and a sign
    // Comes after the edits to rows 2 and 4 of this table, because it moves level 3 down to row 5.
    InsertRow(kLevel, 3, {});         // an empty line is skipped
    // Replaces the whole file. For this language the main-screen text is the only key required, so
    // the file stays complete.
    WriteFile("language_ko.txt",
              "\xEF\xBB\xBF\ttxt_coin_not_enough = ...\r\n\r\n// note\r");  // mark, tab, CRLF
    const auto problems = Check();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// The level plays its outer-ear combinations first, whatever their columns: a nozzle on the outer
// ear's combination comes before a wiper named to its left.
TEST_F(TableCheckerTest, PairsAreCheckedInPlayOrder) {
    // The wiper goes alone into the foam combination in column 4, and the nozzle into an outer-ear
    // combination in column 5. Read by columns, the wiper would come first; in play order the
    // nozzle does.
    const int foam = RowOf(kComb, "Foam_ear_dirt");
    SetCell(kComb, foam, 2, "BubbleWipe");
    SetCell(kComb, foam, 3, "");
    SetCell(kComb, RowOf(kComb, "Needle_out_pimple"), 3, "BubbleCreate");
    SetCell(kLevel, 2, 4, "Foam_ear_dirt");
    SetCell(kLevel, 2, 5, "Needle_out_pimple");
    const auto problems = Check();
    // Searches for the wiper's message alone. The edited combinations may leave other findings
    // behind, so an empty list cannot be demanded.
    for (const auto& problem : problems) {
        EXPECT_EQ(problem.Message.find("BubbleWipe plays in level 1"), std::string::npos)
            << problem.ToString();
    }
    // The outer-ear combination still stands in column 5 and would go on supplying a nozzle before
    // the wiper, so its nozzle has to go before the second half can show a failure.
    SetCell(kComb, RowOf(kComb, "Needle_out_pimple"), 3, "");
    SetCell(kComb, RowOf(kComb, "Spoon_dry_earwax"), 3, "BubbleCreate");  // in-ear, after the wiper
    // Now both combinations are in-ear, so the columns decide: the wiper in column 3 plays before
    // the nozzle in column 4 and is reported in column 3.
    SetCell(kLevel, 2, 3, "Foam_ear_dirt");
    SetCell(kLevel, 2, 4, "Spoon_dry_earwax");
    const auto after = Check();
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const TableProblem& p) {
        return p.Row == 2 && p.Column == 3 &&
               p.Message.find("BubbleWipe plays in level 1") != std::string::npos;
    })) << Describe(after);
}

// The tables are broken in the reverse of the expected order, so the order of the findings cannot
// simply follow the order of the edits.
TEST_F(TableCheckerTest, ProblemsComeInFileThenRowOrder) {
    SetCell(kModel, 3, 6, "-1");
    SetCell(kLevel, 9, 8, "x");
    SetCell(kLevel, 3, 8, "y");
    SetCell(kComb, 2, 2, "Spooon");
    const auto problems = Check();
    const std::vector<std::string> expected = {"_GLD/CombGLD_Android.csv:2:2",
                                               "_GLD/LevelGLD_Android.csv:3:8",
                                               "_GLD/LevelGLD_Android.csv:9:8", "_GLD/ModelGld.csv:3:6"};
    // The broken spoon also leaves findings about its combination behind; the order is what counts.
    std::vector<std::string> picked;
    // Keeps the expected places in the order in which the checker gave them. The comparison then
    // fails if a place is missing, comes in another order or is reported twice.
    for (const auto& problem : problems) {
        const std::string place =
            problem.File + ":" + std::to_string(problem.Row) + ":" + std::to_string(problem.Column);
        if (std::find(expected.begin(), expected.end(), place) != expected.end()) picked.push_back(place);
    }
    EXPECT_EQ(picked, expected) << Describe(problems);
}

// A 0 means that the finding has no such position, so it is left out together with its colon. A
// finding about a whole file shows only the file and the message.
TEST(TableProblemText, LeavesOutTheZeroParts) {
    EXPECT_EQ((TableProblem{"a.csv", 3, 4, "bad"}).ToString(), "a.csv:3:4: bad");
    EXPECT_EQ((TableProblem{"a.csv", 3, 0, "bad"}).ToString(), "a.csv:3: bad");
    EXPECT_EQ((TableProblem{"a.csv", 0, 0, "bad"}).ToString(), "a.csv: bad");
}

}  // namespace
