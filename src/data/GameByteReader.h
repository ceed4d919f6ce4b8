#pragma once
// Reads the localization text resources: lines, the per-language "key = value" format and
// comma-separated records. Bytes are UTF-8; a leading byte-order mark is dropped and broken
// UTF-8 comes out as U+FFFD, so the texts handed to the interface are always valid UTF-8.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "src/data/GameBetterList.h"

class GameByteReader {
  public:
    // Key -> text of one language.
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    explicit GameByteReader(std::string bytes);
    // The text resource at `path` (below the resource root, no extension), or nothing.
    static std::optional<GameByteReader> FromResource(std::string_view path);

    // More bytes are left.
    [[nodiscard]] bool canRead() const { return m_Offset < m_Buffer.size(); }

    // The next line without its break (CR, LF or CR LF), or nothing at the end. Skipping empty
    // lines also skips every byte of value 31 or below at the start of the line.
    std::optional<std::string> ReadLine(bool skipEmptyLines = true);

    // The rest as a per-language text: one "key = value" per line, "//" starts a comment line,
    // the first "=" splits, both sides are trimmed, a line with an empty side defines nothing,
    // a backslash followed by "n" in the value is a line break, a later key replaces an earlier.
    Dictionary ReadDictionary();

    // The next comma-separated record, or null at the end. The list belongs to the reader and is
    // cleared by the next call. Quoted cells may hold commas, doubled quotes and line breaks.
    const GameBetterList<std::string>* ReadCSV();

    // White space at both ends removed (ASCII and the Unicode spaces).
    static std::string_view Trim(std::string_view text);

  private:
    std::string m_Buffer;
    std::size_t m_Offset = 0;
    GameBetterList<std::string> m_Record;
};
