/*
 * Turns comma-separated text into rows of string cells and answers exact-match look-ups on them.
 * Init takes the text it is given or loads a resource, Parse cuts it into physical lines, and
 * GldTableReader consumes these character by character, with EndOfLine after each and one Finish
 * at the end. The result replaces All, the grid that Cell and the look-ups read. A failed look-up
 * logs and returns an empty string or -1, so callers must test the result.
 */
#include "src/data/GameGldBase.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace {

using oto::Debug;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The CSV machine. Only the comma and the double quote are special; CR and LF never reach it,
// they end physical lines.
class GldTableReader {
  public:
    // Extends m_Value, closes the cell or just changes state. In a,"b""c" the second cell opens at
    // the quote, the doubled quote adds a single one, and the cell becomes b"c without its outer
    // quotes.
    void Feed(char c) {
        switch (m_State) {
            case State::LineStart:
            case State::ValueStart:
                if (c == ',') {
                    FinishCell();
                    m_State = State::ValueStart;
                } else if (c == '"') {
                    m_State = State::Quoted;
                } else {
                    m_Value += c;
                    m_State = State::Unquoted;
                }
                break;
            case State::Unquoted:
                if (c == ',') {
                    FinishCell();
                    m_State = State::ValueStart;
                } else {
                    m_Value += c;  // a quote inside an unquoted value is plain data
                }
                break;
            case State::Quoted:
                if (c == '"') {
                    m_State = State::QuoteInQuoted;
                } else {
                    m_Value += c;
                }
                break;
            case State::QuoteInQuoted:
                if (c == ',') {
                    FinishCell();
                    m_State = State::ValueStart;
                } else {
                    // A doubled quote is one quote; any other character drops the lone quote
                    // and reopens the quoted value.
                    m_Value += c;
                    m_State = State::Quoted;
                }
                break;
        }
    }

    // LineStart and ValueStart differ only here: an empty line gives a row with no cells, while
    // the line x,y, still has an empty last cell to store and gives three.
    void EndOfLine() {
        switch (m_State) {
            case State::LineStart:
                FinishRow();  // an empty line is a row with no cells
                break;
            case State::ValueStart:
            case State::Unquoted:
            case State::QuoteInQuoted:
                FinishCell();
                FinishRow();
                m_State = State::LineStart;
                break;
            case State::Quoted:
                // The state stays Quoted, so the next physical line continues the same cell. CR,
                // LF and CR LF all become CR LF inside the value.
                m_Value += "\r\n";  // the value goes on over the line break
                break;
        }
    }

    // Moves the rows out, so it is called once, after the last EndOfLine. An unclosed quoted value
    // is kept as the last cell, together with the line break that EndOfLine added.
    GameGldBase::Rows Finish() {
        // Only text that ends inside a quoted value leaves anything here.
        if (!m_Value.empty()) {
            FinishCell();
        }
        if (!m_Row.empty()) {
            FinishRow();
        }
        return std::move(m_Rows);
    }

  private:
    enum class State { LineStart, ValueStart, Unquoted, Quoted, QuoteInQuoted };

    void FinishCell() {
        m_Row.push_back(std::move(m_Value));
        m_Value.clear();
    }
    void FinishRow() {
        m_Rows.push_back(std::move(m_Row));
        m_Row.clear();
    }

    State m_State = State::LineStart;
    std::string m_Value;
    GameGldBase::Row m_Row;
    GameGldBase::Rows m_Rows;
};

bool InRange(int pIndex, std::size_t pCount) {
    return pIndex >= 0 && static_cast<std::size_t>(pIndex) < pCount;
}

}  // namespace

GameGldBase::Rows GameGldBase::Parse(std::string_view pText) {
    if (pText.starts_with(kUtf8Bom)) {
        pText.remove_prefix(kUtf8Bom.size());
    }

    GldTableReader reader;
    std::size_t pos = 0;
    // Physical lines end at CR, LF or CR LF; text after the last break is a line of its own,
    // a break at the very end opens none.
    while (pos < pText.size()) {
        std::size_t end = pText.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = pText.size();
        }
        for (std::size_t i = pos; i < end; ++i) {
            reader.Feed(pText[i]);
        }
        reader.EndOfLine();
        if (end == pText.size()) {
            break;
        }
        pos = end + 1;
        // CR LF counts as one break; without this skip the LF would end a second, empty line.
        if (pText[end] == '\r' && pos < pText.size() && pText[pos] == '\n') {
            ++pos;
        }
    }
    return reader.Finish();
}

// A load that fails returns before All, FilePath and m_Loaded are touched, so an earlier table
// stays in place. m_Loaded says that a parse took place, not that there are rows: text that is
// nothing but a byte-order mark gives an empty table that counts as loaded.
void GameGldBase::Init(std::string_view pPath, std::string_view pContent) {
    const std::string path(pPath);
    if (pContent.empty()) {
        Debug::LogWarning("GLD初始化传入的内容为空，即将尝试Resource.Load地址:[" + path + "]");
        std::shared_ptr<oto::TextAsset> asset;
        try {
            asset = oto::Resources::LoadText(pPath);
        } catch (const std::exception&) {
            asset = nullptr;  // an unreadable file counts as a missing one
        }
        if (asset == nullptr) {
            Debug::LogWarning("GLD初始化传入的地址[" + path + "]有错误，请检查地址及文件");
            return;
        }
        All = Parse(asset->text);
    } else {
        All = Parse(pContent);
    }
    m_Loaded = true;
    FilePath = path;
}

std::string GameGldBase::Cell(int pRow, int pCol) const {
    if (!InRange(pRow, All.size())) {
        Debug::LogWarning("GLD " + FilePath + " 总行数" + std::to_string(All.size()) + "不够" +
                          std::to_string(pRow) + "，检查GLD：");
        return {};
    }
    const Row& row = All[static_cast<std::size_t>(pRow)];
    if (!InRange(pCol, row.size())) {
        Debug::LogWarning("GLD " + FilePath + " 第" + std::to_string(pRow) + "行总列数" +
                          std::to_string(row.size()) + "不够" + std::to_string(pCol) + "，检查GLD：");
        return {};
    }
    return row[static_cast<std::size_t>(pCol)];
}

int GameGldBase::GetStartColumn(std::string_view pKey, int pRow) const {
    if (!InRange(pRow, All.size())) {
        Debug::LogWarning("注意设定的行 超过了总行数!!!");
        return -1;
    }
    const Row& row = All[static_cast<std::size_t>(pRow)];
    for (std::size_t col = 0; col < row.size(); ++col) {
        if (row[col] == pKey) {
            return static_cast<int>(col);
        }
    }
    Debug::LogWarning("未查找到匹配" + std::string(pKey) + "的有效开始列");
    return -1;
}

// Reads through Cell, so a row too short for pCol logs a warning of its own and compares as empty
// text, which only an empty pKey matches.
int GameGldBase::GetStartIndex(std::string_view pKey, int pCol) const {
    for (int row = 0; row < RowCount(); ++row) {
        if (Cell(row, pCol) == pKey) {
            return row;
        }
    }
    Debug::LogWarning("未查找到匹配" + std::string(pKey) + "的有效开始行");
    return -1;
}

// The result is inclusive: with x, y and an empty cell in rows 2, 3 and 4, a start of 2 gives 3.
int GameGldBase::GetEndIndex(int pStartIndex, int pCol) const {
    if (!InRange(pStartIndex, All.size()) || Cell(pStartIndex, pCol).empty()) {
        Debug::LogError("开始行" + std::to_string(pStartIndex) + "未查找到列" + std::to_string(pCol) +
                        "匹配的有效开始行");
        return -1;
    }
    int last = pStartIndex;
    // The row bound is tested before Cell, so reaching the end of the table logs nothing. A row
    // too short for pCol reads as empty and ends the run.
    while (last + 1 < RowCount() && !Cell(last + 1, pCol).empty()) {
        ++last;
    }
    return last;
}
