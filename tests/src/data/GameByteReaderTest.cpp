/*
 * Pins down how GameByteReader turns raw bytes into lines, a key and value dictionary or CSV
 * records, and how the GameBetterList that carries a CSV record grows, clears and guards its
 * indices. Most reader rules are tables of named cases, each run through a fresh reader because
 * reading uses up the data. Lines and records are read in a loop until the reader reports the end,
 * with nullopt for lines and nullptr for records. The list's reuse of its buffer matters to the
 * reader as well: a record is valid only until the next ReadCSV call.
 */
#include "src/data/GameByteReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "src/data/GameBetterList.h"

namespace {

using Lines = std::vector<std::string>;
using Records = std::vector<std::vector<std::string>>;
using Dictionary = GameByteReader::Dictionary;

// The loop stops at nullopt, not at an empty string: a kept empty line is still a value, so it is
// collected and reading goes on.
Lines ReadAllLines(const std::string& bytes, bool skipEmpty) {
    GameByteReader reader(bytes);
    Lines lines;
    while (std::optional<std::string> line = reader.ReadLine(skipEmpty)) lines.push_back(*line);
    return lines;
}

// Copies each record before asking for the next, because ReadCSV clears and refills the same list.
Records ReadAllRecords(const std::string& bytes) {
    GameByteReader reader(bytes);
    Records records;
    while (const GameBetterList<std::string>* record = reader.ReadCSV())
        records.push_back(record->ToVector());
    return records;
}

// One input with two expected results: skipping for ReadLine(true), keeping for ReadLine(false).
struct LineCase {
    const char* name;
    std::string bytes;
    Lines skipping;
    Lines keeping;
};

// Skipping drops more than empty lines: bytes below the space character at a line's start go too,
// so a tab, 01 and 1F before " key" vanish while the space stays, and 7F is kept. A break ends a
// line rather than starting one, so "b\n" at the end gives no empty line after it, even when empty
// lines are kept.
TEST(GameByteReaderLines, SplitAtEveryBreakAndSkipAsAsked) {
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xFF"
    // directly before a b would be read as one longer escape. In the broken UTF-8 case each bad
    // byte gives its own U+FFFD, so E2 82 becomes two and ED A0 80 three. A sequence cut short by
    // a line break does not swallow the break.
    const std::vector<LineCase> cases = {
        {"LF, CR and CR LF each end a line", "a\nb\rc\r\nd", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"CR LF is one break, CR CR LF two", "a\r\r\nb", {"a", "b"}, {"a", "", "b"}},
        {"empty lines", "a\n\n\nb\n", {"a", "b"}, {"a", "", "", "b"}},
        {"control bytes at a line start",
         "\t\x01\x1F key\n\x7F x",
         {" key", "\x7F x"},
         {"\t\x01\x1F key", "\x7F x"}},
        {"white space after the start stays", "a \t\n", {"a \t"}, {"a \t"}},
        {"a leading byte-order mark is dropped", "\xEF\xBB\xBFkey=1", {"key=1"}, {"key=1"}},
        {"a byte-order mark later is text",
         "a\n\xEF\xBB\xBF"
         "b",
         {"a",
          "\xEF\xBB\xBF"
          "b"},
         {"a",
          "\xEF\xBB\xBF"
          "b"}},
        {"only breaks", "\r\n\r\n", {}, {"", ""}},
        {"nothing", "", {}, {}},
        {"valid UTF-8 passes", "耳朵 ü €", {"耳朵 ü €"}, {"耳朵 ü €"}},
        {"broken UTF-8 becomes U+FFFD",
         "a\xFF"
         "b\xC3\n\xE2\x82\n\xED\xA0\x80\n\xC0\xAF",
         {"a\uFFFD"
          "b\uFFFD",
          "\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD"},
         {"a\uFFFD"
          "b\uFFFD",
          "\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD"}},
    };
    for (const auto& c : cases) {
        // Names the table row in any failure message, since all rows share the same two
        // expectations.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAllLines(c.bytes, true), c.skipping);
        EXPECT_EQ(ReadAllLines(c.bytes, false), c.keeping);
    }
}

// The break is consumed together with the line before it, so after "a" nothing is left to read,
// and a loop on canRead does not see an extra empty line.
TEST(GameByteReaderLines, CanReadUntilTheLastByte) {
    GameByteReader reader("a\n");
    EXPECT_TRUE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(), "a");
    EXPECT_FALSE(reader.canRead());
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    EXPECT_FALSE(GameByteReader("").canRead());
}

struct DictionaryCase {
    const char* name;
    std::string text;
    Dictionary expected;
};

// The value is trimmed before the backslash n escape is turned into a break; the other way round,
// the break at the end of "one\\n" would be trimmed away. A line whose key or value is empty after
// trimming adds no entry.
TEST(GameByteReaderDictionary, FollowsTheTextRules) {
    const std::vector<DictionaryCase> cases = {
        {"key and value", "a=1", {{"a", "1"}}},
        {"both sides trimmed", "  a \t=\t 1 2  ", {{"a", "1 2"}}},
        {"Unicode spaces trimmed", "\u3000a\u00A0=\u3000值\u3000", {{"a", "值"}}},
        {"split at the first equals sign", "a = b = c", {{"a", "b = c"}}},
        {"backslash n is a line break", "a = one\\ntwo", {{"a", "one\ntwo"}}},
        {"a break escape at the very end survives trimming", "a = one\\n", {{"a", "one\n"}}},
        {"comment line", "// a = 1\nb = 2", {{"b", "2"}}},
        {"a comment after control bytes", "\t// a = 1", {}},
        {"slashes later in a line are text", "a = http://x", {{"a", "http://x"}}},
        {"no equals sign", "just text\nb=2", {{"b", "2"}}},
        {"empty key", " = 1", {}},
        {"empty value", "a =  ", {}},
        {"later key replaces earlier", "a=1\na=2", {{"a", "2"}}},
        {"keys are case sensitive", "a=1\nA=2", {{"a", "1"}, {"A", "2"}}},
        {"CR LF and CR files", "a=1\r\nb=2\rc=3\r\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"byte-order mark before the first key", "\xEF\xBB\xBFtxt_a=1", {{"txt_a", "1"}}},
        {"parameters and quotes stay as written", "a = \"{0}\" {{x}}", {{"a", "\"{0}\" {{x}}"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameByteReader reader(c.text);
        EXPECT_EQ(reader.ReadDictionary(), c.expected);
        // One call reads through to the end, also when the last line is a comment or has no equals
        // sign.
        EXPECT_FALSE(reader.canRead());
    }
}

// The outer list holds the records, the inner ones their cells. Records need not be equally long,
// and the reader does not pad short ones.
struct CsvCase {
    const char* name;
    std::string text;
    Records records;
};

// A comma closes the cell before it, and the end of the line adds a cell only if something follows
// the last comma. So "a,b," has two cells, "a,,b" three, and a lone comma a single empty one.
TEST(GameByteReaderCsv, FollowsTheRecordRules) {
    // An opening quote restarts the cell: in ab"c,d" the ab is lost and the cell is c,d. Inside
    // quotes a line end belongs to the cell and is stored as a plain \n even if the data has CR
    // LF, and empty lines are kept there although they are skipped between records.
    const std::vector<CsvCase> cases = {
        {"plain cells", "KEY,English,中文", {{"KEY", "English", "中文"}}},
        {"cells are not trimmed", " a , b ", {{" a ", " b "}}},
        {"quoted comma and doubled quote",
         "k,\"say \"\"hi\"\", friend\",z",
         {{"k", "say \"hi\", friend", "z"}}},
        {"empty quoted cell", "\"\",a", {{"", "a"}}},
        {"quote at the line end ends the record", "a,\"b\"", {{"a", "b"}}},
        {"a trailing comma adds no empty cell", "a,b,", {{"a", "b"}}},
        {"empty cells between commas", "a,,b", {{"a", "", "b"}}},
        {"a lone comma", ",", {{""}}},
        {"empty lines between records are skipped", "a,1\n\n\r\nb,2", {{"a", "1"}, {"b", "2"}}},
        {"control bytes before a record are skipped", "\t\ta,1", {{"a", "1"}}},
        {"backslash n in a cell", "k,one\\ntwo", {{"k", "one\ntwo"}}},
        {"quoted cell over two lines", "k,\"one\ntwo\",z\nnext,1", {{"k", "one\ntwo", "z"}, {"next", "1"}}},
        {"quoted cell over CR LF keeps one break",
         "k,\"one\r\ntwo\"\r\nnext,1",
         {{"k", "one\ntwo"}, {"next", "1"}}},
        {"quoted cell keeps an empty line", "k,\"a\n\nb\"", {{"k", "a\n\nb"}}},
        {"quoted cell opened at the line end goes on", "k,\"\nb\",c", {{"k", "\nb", "c"}}},
        {"data ends inside a quote: the cell keeps its text", "k,\"open\nmore", {{"k", "open\nmore"}}},
        {"text after a closing quote is dropped up to the comma", "k,\"a\" x,b", {{"k", "a", "b"}}},
        {"text after a closing quote at the line end is dropped",
         "k,\"a\"junk\nn,1",
         {{"k", "a"}, {"n", "1"}}},
        {"a quote inside a plain cell starts a quoted cell", "k,ab\"c,d\"", {{"k", "c,d"}}},
        {"records keep their own lengths",
         "KEY,en,fr\na,1\nb,1,2,3",
         {{"KEY", "en", "fr"}, {"a", "1"}, {"b", "1", "2", "3"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAllRecords(c.text), c.records);
    }
}

// Code that needs a record after the next call has to copy it first: once "d" is read, the first
// pointer shows "d" as well and a, b, c are gone.
TEST(GameByteReaderCsv, HandsOutOneListThatTheNextCallClears) {
    GameByteReader reader("a,b,c\nd");
    const GameBetterList<std::string>* first = reader.ReadCSV();
    ASSERT_NE(first, nullptr);
    // Checked before the second read, which changes the size of this same list.
    EXPECT_EQ(first->size, 3);
    const GameBetterList<std::string>* second = reader.ReadCSV();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->ToVector(), std::vector<std::string>{"d"});
    EXPECT_EQ(reader.ReadCSV(), nullptr);
}

// Unicode spaces take several bytes and have to be matched whole. U+2003 is E2 80 83 and shares
// its first two bytes with "…", which must stay.
TEST(GameByteReaderTrim, RemovesOnlyWhiteSpace) {
    EXPECT_EQ(GameByteReader::Trim(" \t\r\n\v\f"), "");
    EXPECT_EQ(GameByteReader::Trim("\u2003a b\u3000"), "a b");
    EXPECT_EQ(GameByteReader::Trim("\u00A0"), "");
    // The last byte of "…" (E2 80 A6) and of "耳" are not spaces.
    EXPECT_EQ(GameByteReader::Trim("…"), "…");
    EXPECT_EQ(GameByteReader::Trim(" 耳 "), "耳");
}

TEST(GameBetterList, GrowsTo32ThenDoubles) {
    GameBetterList<int> list;
    EXPECT_EQ(list.capacity(), 0);
    // Pairs of total additions and expected capacity, placed on both sides of each growth step:
    // the 32nd entry still fits, the 33rd doubles the buffer to 64, and the 65th to 128.
    const std::vector<std::pair<int, int>> steps = {{1, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}};
    int added = 0;
    for (const auto& [count, capacity] : steps) {
        while (added < count) list.Add(added++);
        EXPECT_EQ(list.size, count);
        EXPECT_EQ(list.capacity(), capacity) << "after " << count << " additions";
    }
    // Each entry was added with its own index as its value, so an entry lost or moved while
    // growing shows up here.
    for (int i = 0; i < added; ++i) ASSERT_EQ(list[i], i) << "growing keeps the entries in order";
}

// 40 entries take the buffer past 32 to 64 slots. After Clear the size is 0, but the address and
// the 64 slots remain, so refilling a list of similar length does not allocate a new buffer.
TEST(GameBetterList, ClearKeepsTheBufferForTheNextAdds) {
    GameBetterList<std::string> list;
    for (int i = 0; i < 40; ++i) list.Add("x" + std::to_string(i));
    const std::string* slots = list.buffer.data();
    list.Clear();
    EXPECT_EQ(list.size, 0);
    list.Add("again");
    EXPECT_EQ(list.buffer.data(), slots);
    EXPECT_EQ(list.capacity(), 64);
    EXPECT_EQ(list.ToVector(), std::vector<std::string>{"again"});
}

// The limit for an index is the buffer, not size. The three logged accesses are index 0 before
// there is a buffer, 32 and -1; the 5 written first is not kept, so slot 0 later holds the added
// 1. Writing to slot 31 works but leaves size at 1, because only Add counts entries.
TEST(GameBetterList, AnIndexOutsideTheBufferIsLoggedAndHarmless) {
    oto::LogCapture log;
    GameBetterList<int> list;
    list[0] = 5;  // no buffer yet
    list.Add(1);
    list[31] = 7;  // inside the buffer, past size: allowed
    list[32] = 9;
    list[-1] = 9;
    EXPECT_EQ(list[31], 7);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list.size, 1);
    EXPECT_EQ(log.Count("outside the buffer"), 3);
}

}  // namespace
