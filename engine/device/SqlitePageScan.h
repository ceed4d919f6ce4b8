#pragma once
// Reads rows straight from the pages of an SQLite database file, without SQLite: for salvaging
// a damaged key-value store whose B-tree can no longer be walked. Every leaf page that still
// parses gives its cells' records; damaged pages, cells and records are skipped. Overflowing
// payloads are followed along their overflow chain while it stays inside the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oto {

struct ScannedValue {
    enum class Kind { Null, Int, Float, Text, Blob } kind = Kind::Null;
    std::int64_t i = 0;
    double f = 0;
    std::string bytes;  // text or blob
};

// One record: its column values in order.
using ScannedRecord = std::vector<ScannedValue>;

// The records of every table- and index-leaf page in the file's bytes, page by page.
[[nodiscard]] std::vector<ScannedRecord> ScanLeafRecords(std::string_view pFile);

}  // namespace oto
