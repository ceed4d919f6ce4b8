/*
 * Tests the reader that turns comma-separated text into rows of cells and searches them. Parsing
 * is checked through a list of texts and expected rows. Init is checked on both its routes, text
 * passed in and a resource file loaded when the text is empty, including loads that fail. Cell and
 * the column and row searches run mostly on one small uneven grid, and their log output is
 * compared as closely as their results, because a look-up outside the grid warns and carries on.
 */
#include "src/data/GameGldBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace {

using Rows = GameGldBase::Rows;

struct ParseCase {
    const char* name;
    // In the last case the literal is split before b, since b is a hex digit and would otherwise
    // be read as part of the \xBF escape.
    std::string text;
    Rows rows;
};

// Q in the names stands for a double quote.
const std::vector<ParseCase>& ParseCases() {
    // Inside quotes any line break is stored as CR LF, whichever form the text used. Text that
    // ends while a quote is open gets one such break: "abc with or without a final LF gives abc
    // plus a single CR LF. In "ab"c,d the c after the closing quote puts the value back into
    // quoted mode, so the comma and the next break are data until a quote followed by a comma
    // closes it. An empty line is a row with no cells, while a lone comma makes two empty cells.
    static const std::vector<ParseCase> cases = {
        {"two cells", "a,b", {{"a", "b"}}},
        {"trailing comma gives an empty last cell", "a,", {{"a", ""}}},
        {"leading comma gives an empty first cell", ",a", {{"", "a"}}},
        {"a lone comma gives two empty cells", ",", {{"", ""}}},
        {"commas only", ",,", {{"", "", ""}}},
        {"empty text has no rows", "", {}},
        {"rows keep their own lengths", "a,b,c\nd", {{"a", "b", "c"}, {"d"}}},
        {"an empty line is a row without cells", "a\n\nb", {{"a"}, {}, {"b"}}},
        {"a break at the very end opens no line", "a\n", {{"a"}}},
        {"trailing empty lines stay", "a\n\n\n", {{"a"}, {}, {}}},
        {"an empty line alone", "\n", {{}}},
        {"LF, CR and CRLF all end a line", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"CR then CRLF is two breaks", "a\r\r\nb", {{"a"}, {}, {"b"}}},
        {"LF then CR is two breaks", "a\n\rb", {{"a"}, {}, {"b"}}},
        {"spaces and tabs are data", " a ,\tb\t", {{" a ", "\tb\t"}}},
        {"quoted comma", "\"x,y\",z", {{"x,y", "z"}}},
        {"doubled quotes inside quotes", "\"say\"\"hi\"\"\",z", {{"say\"hi\"", "z"}}},
        {"empty quoted value", "\"\",a", {{"", "a"}}},
        {"quoted value after a comma", "a,\"b,c\"", {{"a", "b,c"}}},
        {"empty quoted value at line end", "a,\"\"", {{"a", ""}}},
        {"a quoted quote", "\"\"\"\"", {{"\""}}},
        {"quote closed by the line end", "\"a\"\nb", {{"a"}, {"b"}}},
        {"quote inside an unquoted value is data", "ab\"c,d", {{"ab\"c", "d"}}},
        {"QQ at the start of an unquoted value", "a\"\",b", {{"a\"\"", "b"}}},
        {"character after a closing quote reopens it", "\"ab\"c,d\nx\",y", {{"abc,d\r\nx", "y"}}},
        {"quoted value over LF", "\"one\ntwo\",x", {{"one\r\ntwo", "x"}}},
        {"quoted value over CRLF", "\"one\r\ntwo\",x", {{"one\r\ntwo", "x"}}},
        {"quoted value over CR", "\"one\rtwo\",x", {{"one\r\ntwo", "x"}}},
        {"quoted value over an empty line", "\"a\n\nb\"", {{"a\r\n\r\nb"}}},
        {"quoted value keeps the row going", "a,\"b\nc\",d\ne", {{"a", "b\r\nc", "d"}, {"e"}}},
        {"text ends inside a quote", "x\n\"abc", {{"x"}, {"abc\r\n"}}},
        {"text ends inside a quote after a break", "\"abc\n", {{"abc\r\n"}}},
        {"text ends inside a quote after cells", "a,\"abc", {{"a", "abc\r\n"}}},
        {"text ends on a doubled quote inside quotes", "\"a\"\"", {{"a\"\r\n"}}},
        {"a lone quote", "\"", {{"\r\n"}}},
        {"byte-order mark is dropped", "\xEF\xBB\xBF关卡,模型id\n1,2", {{"关卡", "模型id"}, {"1", "2"}}},
        {"byte-order mark inside the text is data",
         "a\n\xEF\xBB\xBF"
         "b",
         {{"a"},
          {"\xEF\xBB\xBF"
           "b"}}},
    };
    return cases;
}

TEST(GameGldBaseParse, FollowsTheTableRules) {
    for (const auto& c : ParseCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameGldBase::Parse(c.text), c.rows);
    }
}

TEST(GameGldBaseInit, FromTextSetsTableAndPathWithoutWarnings) {
    oto::LogCapture log;
    GameGldBase gld;
    EXPECT_FALSE(gld.IsLoaded());
    gld.Init("_GLD/Inline", "关卡,大关\n1,1\r\n2,1");
    EXPECT_TRUE(gld.IsLoaded());
    EXPECT_EQ(gld.FilePath, "_GLD/Inline");
    EXPECT_EQ(gld.All, (Rows{{"关卡", "大关"}, {"1", "1"}, {"2", "1"}}));
    EXPECT_EQ(gld.RowCount(), 3);
    EXPECT_TRUE(log.Lines().empty());
}

// A resource folder of its own, so the tests do not depend on the shipped tables.
class GameGldBaseResourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_OldRoot = oto::Resources::Root();
        // The test name is part of the folder name, so tests of this fixture running in parallel
        // processes do not share a folder.
        m_Root = std::filesystem::temp_directory_path() /
                 ("oto_gld_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The _GLD folder has to exist before Write is called, because opening an output file does
        // not create its folders.
        std::filesystem::create_directories(m_Root / "_GLD");
        oto::Resources::SetRoot(m_Root);
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is put back for the tests that follow.
        // The error_code form of remove_all reports a failed clean-up instead of throwing, so
        // leftovers do not fail a test.
        oto::Resources::SetRoot(m_OldRoot);
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }
    void Write(const std::string& pRelative, const std::string& pText) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a test reads it. Binary mode stops Windows from changing the line breaks
        // under test.
        std::ofstream(m_Root / pRelative, std::ios::binary) << pText;
    }

    std::filesystem::path m_OldRoot;
    std::filesystem::path m_Root;
};

TEST_F(GameGldBaseResourceTest, EmptyContentLoadsTheResource) {
    Write("_GLD/ModelGld.csv", "\xEF\xBB\xBF模型id,组\r\n0,\"a,b\"\r\n");
    oto::LogCapture log;
    GameGldBase gld;
    gld.Init("_GLD/ModelGld", "");
    EXPECT_TRUE(gld.IsLoaded());
    EXPECT_EQ(gld.FilePath, "_GLD/ModelGld");
    EXPECT_EQ(gld.All, (Rows{{"模型id", "组"}, {"0", "a,b"}}));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"GLD初始化传入的内容为空，即将尝试Resource.Load地址:[_GLD/ModelGld]"});
}

TEST_F(GameGldBaseResourceTest, MissingResourceLeavesTheTableUnset) {
    oto::LogCapture log;
    GameGldBase gld;
    gld.Init("_GLD/Nothing");
    EXPECT_FALSE(gld.IsLoaded());
    EXPECT_TRUE(gld.All.empty());
    // The path is set only when a load succeeds, so FilePath and All describe the same table.
    // After a failed reload both still belong to the earlier one.
    EXPECT_TRUE(gld.FilePath.empty());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "GLD初始化传入的内容为空，即将尝试Resource.Load地址:[_GLD/Nothing]",
                               "GLD初始化传入的地址[_GLD/Nothing]有错误，请检查地址及文件",
                           }));
    // Look-ups on a table that never loaded read nothing.
    EXPECT_EQ(gld.Cell(0, 0), "");
    EXPECT_EQ(gld.GetStartColumn("关卡", 0), -1);
    EXPECT_EQ(gld.GetStartIndex("1", 0), -1);
    EXPECT_EQ(gld.GetEndIndex(0, 0), -1);
}

TEST_F(GameGldBaseResourceTest, FailedReloadKeepsThePreviousTable) {
    GameGldBase gld;
    gld.Init("Inline", "a,b");
    gld.Init("_GLD/Nothing");
    EXPECT_TRUE(gld.IsLoaded());
    EXPECT_EQ(gld.FilePath, "Inline");
    EXPECT_EQ(gld.All, (Rows{{"a", "b"}}));
}

// Rows 1 to 4 of column 0 hold x, y, an empty cell and z; row 5 is short, row 6 empty.
class GameGldBaseLookupTest : public ::testing::Test {
  protected:
    void SetUp() override { m_Gld.Init("T", "key,other,key\nx,1\ny,2\n,3\nz,4\nw\n\n"); }
    GameGldBase m_Gld;
};

TEST_F(GameGldBaseLookupTest, CellReadsInsideTheGridAndWarnsOutside) {
    struct Case {
        int row;
        int col;
        std::string value;
        std::string warning;  // empty: no warning
    };
    // Bounds are those of the row itself, not of the header: row 1 has two cells, so column 2
    // warns there although the header has three. The row is checked first, so INT_MIN for both
    // gives only the row warning. Row 3 has a real empty cell, which is no error, while row 6 has
    // no cells and warns. The INT_MAX cases would expose a check that adds 1 to the index and
    // overflows.
    const std::vector<Case> cases = {
        {0, 2, "key", ""},
        {1, 1, "1", ""},
        {3, 0, "", ""},
        {6, 0, "", "GLD T 第6行总列数0不够0，检查GLD："},
        {5, 1, "", "GLD T 第5行总列数1不够1，检查GLD："},
        {1, 2, "", "GLD T 第1行总列数2不够2，检查GLD："},
        {7, 0, "", "GLD T 总行数7不够7，检查GLD："},
        {-1, 0, "", "GLD T 总行数7不够-1，检查GLD："},
        {0, -1, "", "GLD T 第0行总列数3不够-1，检查GLD："},
        {INT_MAX, 0, "", "GLD T 总行数7不够2147483647，检查GLD："},
        {INT_MIN, INT_MIN, "", "GLD T 总行数7不够-2147483648，检查GLD："},
        {1, INT_MAX, "", "GLD T 第1行总列数2不够2147483647，检查GLD："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Cell(" << c.row << ", " << c.col << ")");
        oto::LogCapture log;
        EXPECT_EQ(m_Gld.Cell(c.row, c.col), c.value);
        if (c.warning.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.warning});
        }
    }
}

TEST_F(GameGldBaseLookupTest, GetStartColumnFindsTheFirstExactHeader) {
    oto::LogCapture log;
    EXPECT_EQ(m_Gld.GetStartColumn("key", 0), 0);  // "key" also heads column 2: the first wins
    EXPECT_EQ(m_Gld.GetStartColumn("other", 0), 1);
    // The second argument picks the row to search, so a data row works as well as the header: row
    // 4 is z,4.
    EXPECT_EQ(m_Gld.GetStartColumn("4", 4), 1);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(m_Gld.GetStartColumn("Key", 0), -1);  // case matters
    EXPECT_EQ(m_Gld.GetStartColumn("ke", 0), -1);   // whole cells only
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"未查找到匹配Key的有效开始列", "未查找到匹配ke的有效开始列"}));

    log.Clear();
    EXPECT_EQ(m_Gld.GetStartColumn("key", 7), -1);
    EXPECT_EQ(m_Gld.GetStartColumn("key", -1), -1);
    EXPECT_EQ(log.Count("注意设定的行 超过了总行数!!!"), 2);
    // Two lines for two calls: a row outside the table logs only that, without the "not found"
    // line as well.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameGldBaseLookupTest, GetStartIndexFindsTheFirstRowFromTheTop) {
    oto::LogCapture log;
    EXPECT_EQ(m_Gld.GetStartIndex("key", 0), 0);  // the header row counts
    EXPECT_EQ(m_Gld.GetStartIndex("y", 0), 2);
    EXPECT_EQ(m_Gld.GetStartIndex("", 0), 3);
    EXPECT_TRUE(log.Lines().empty());

    // Column 1 is missing in rows 5 and 6: each is warned about and compared as empty.
    EXPECT_EQ(m_Gld.GetStartIndex("nope", 1), -1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "GLD T 第5行总列数1不够1，检查GLD：",
                               "GLD T 第6行总列数0不够1，检查GLD：",
                               "未查找到匹配nope的有效开始行",
                           }));

    log.Clear();
    // Row 0 has key in column 2, and row 1 has only two cells, so its missing third cell already
    // matches the empty text.
    EXPECT_EQ(m_Gld.GetStartIndex("", 2), 1);  // the first short row reads as empty
    EXPECT_EQ(m_Gld.GetStartIndex("x", -1), -1);
    EXPECT_EQ(log.Count("未查找到匹配x的有效开始行"), 1);
}

TEST_F(GameGldBaseLookupTest, GetEndIndexEndsAtTheFirstEmptyCellOrTheBottom) {
    std::vector<std::pair<oto::LogLevel, std::string>> logged;
    // A hook is used because it also passes the level of each line. It holds a reference to
    // logged, so it must be removed before logged goes away. The checks in between are EXPECT, as
    // a failing ASSERT would return before RemoveHook.
    const int hook = oto::Debug::AddHook(
        [&logged](oto::LogLevel level, const std::string& line) { logged.emplace_back(level, line); });

    // The walk passes x and y and stops at the empty cell in row 3, so the last filled row is 2.
    // That cell exists, so this call warns about nothing.
    EXPECT_EQ(m_Gld.GetEndIndex(1, 0), 2);
    EXPECT_EQ(m_Gld.GetEndIndex(4, 0), 5);  // the short row 6 ends the run
    EXPECT_EQ(m_Gld.GetEndIndex(0, 1), 4);  // row 5 lacks column 1
    const size_t walkWarnings = logged.size();
    EXPECT_EQ(m_Gld.GetEndIndex(3, 0), -1);
    // A start row outside the table gives only the error line, while column -1 below also brings
    // the warning from reading the cell.
    EXPECT_EQ(m_Gld.GetEndIndex(7, 0), -1);
    EXPECT_EQ(m_Gld.GetEndIndex(-1, 0), -1);
    EXPECT_EQ(m_Gld.GetEndIndex(1, -1), -1);
    oto::Debug::RemoveHook(hook);

    EXPECT_EQ(walkWarnings, 2u);
    using L = oto::LogLevel;
    const std::vector<std::pair<L, std::string>> expected = {
        {L::Warning, "GLD T 第6行总列数0不够0，检查GLD："},
        {L::Warning, "GLD T 第5行总列数1不够1，检查GLD："},
        {L::Error, "开始行3未查找到列0匹配的有效开始行"},
        {L::Error, "开始行7未查找到列0匹配的有效开始行"},
        {L::Error, "开始行-1未查找到列0匹配的有效开始行"},
        {L::Warning, "GLD T 第1行总列数2不够-1，检查GLD："},
        {L::Error, "开始行1未查找到列-1匹配的有效开始行"},
    };
    EXPECT_EQ(logged, expected);
}

TEST(GameGldBaseLookup, RunReachingTheBottomEndsAtTheLastRow) {
    GameGldBase gld;
    gld.Init("T", "h\na\nb");
    EXPECT_EQ(gld.GetEndIndex(0, 0), 2);
    // A run of one row ends where it starts.
    EXPECT_EQ(gld.GetEndIndex(2, 0), 2);
}

}  // namespace
