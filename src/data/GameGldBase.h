#pragma once
// One designers' table (a GLD table: comma-separated text) as a grid of strings, with the few
// look-ups that the table readers need. It knows nothing about what the columns mean.
#include <string>
#include <string_view>
#include <vector>

class GameGldBase {
  public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    // The parsed table. Rows keep their own lengths; no cell is trimmed or converted.
    // Empty until Init has parsed something (see IsLoaded).
    Rows All;
    // The resource path the table came from; names the table in warnings.
    std::string FilePath;

    // Parses pContent into All. When pContent is empty, the text resource at pPath (below the
    // resource root, without extension) is loaded and parsed instead; if there is none, the
    // table is left as it was. FilePath becomes pPath.
    void Init(std::string_view pPath, std::string_view pContent = {});

    // True once Init has parsed a text (a missing resource leaves it false).
    [[nodiscard]] bool IsLoaded() const { return m_Loaded; }
    [[nodiscard]] int RowCount() const { return static_cast<int>(All.size()); }

    // All[pRow][pCol]; a cell outside the grid (a short row, a row past the end, a negative
    // index) logs a warning and reads as the empty string.
    [[nodiscard]] std::string Cell(int pRow, int pCol) const;
    // The first column of row pRow whose cell equals pKey exactly, or -1.
    [[nodiscard]] int GetStartColumn(std::string_view pKey, int pRow) const;
    // The first row, from the top, whose cell in column pCol equals pKey exactly, or -1.
    [[nodiscard]] int GetStartIndex(std::string_view pKey, int pCol) const;
    // The last row of the unbroken run of non-empty cells in column pCol that starts at
    // pStartIndex, or -1 when that start is outside the table or empty.
    [[nodiscard]] int GetEndIndex(int pStartIndex, int pCol) const;

    // The table text as rows (a leading UTF-8 byte-order mark is dropped). Never fails.
    static Rows Parse(std::string_view pText);

  private:
    bool m_Loaded = false;
};
