// Any bytes as a GLD table: the parser and the look-ups must never crash or read outside the
// grid, and the parsed rows, written back fully quoted, must parse to the same rows.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "src/data/GameGldBase.h"

namespace {

void Check(bool pOk) {
    if (!pOk) {
        std::abort();
    }
}

// Every cell quoted, inner quotes doubled, one LF after each row.
std::string WriteQuoted(const GameGldBase::Rows& pRows) {
    std::string out;
    for (const auto& row : pRows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                out += ',';
            }
            out += '"';
            for (char c : row[i]) {
                if (c == '"') {
                    out += '"';
                }
                out += c;
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

void CheckCell(const GameGldBase& pGld, int pRow, int pCol) {
    const std::string cell = pGld.Cell(pRow, pCol);
    const auto& all = pGld.All;
    const bool inside = pRow >= 0 && static_cast<std::size_t>(pRow) < all.size() && pCol >= 0 &&
                        static_cast<std::size_t>(pCol) < all[static_cast<std::size_t>(pRow)].size();
    if (inside) {
        Check(cell == all[static_cast<std::size_t>(pRow)][static_cast<std::size_t>(pCol)]);
    } else {
        Check(cell.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);  // the look-ups warn a lot; keep the fuzzer fast
        return true;
    }();
    (void)quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.empty()) {
        return 0;  // empty content means "load the resource", not "parse"
    }

    GameGldBase gld;
    gld.Init("fuzz", text);
    Check(gld.IsLoaded());
    const auto& all = gld.All;
    Check(GameGldBase::Parse(WriteQuoted(all)) == all);

    const int rows = gld.RowCount();
    const int probes[] = {INT_MIN, -1, 0, 1, 2, rows - 1, rows, rows + 1, INT_MAX};
    for (int row : probes) {
        for (int col : probes) {
            CheckCell(gld, row, col);
        }
    }

    if (rows == 0) {
        return 0;
    }
    const auto& header = all.front();
    if (!header.empty()) {
        const int col = gld.GetStartColumn(header.back(), 0);
        Check(col >= 0 && header[static_cast<std::size_t>(col)] == header.back());
    }
    const std::string key = all.back().empty() ? std::string() : all.back().front();
    const int start = gld.GetStartIndex(key, 0);
    Check(start >= -1 && start < rows);
    if (start >= 0) {
        Check(gld.Cell(start, 0) == key);
    }
    const int end = gld.GetEndIndex(start, 0);
    Check(end == -1 || (start >= 0 && end >= start && end < rows));
    Check(gld.GetEndIndex(-1, -1) == -1 && gld.GetStartColumn(key, -1) == -1);
    return 0;
}
