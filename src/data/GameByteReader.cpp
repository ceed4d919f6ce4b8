#include "src/data/GameByteReader.h"

#include <cstdint>
#include <utility>

#include "engine/assets/Resources.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one
// (overlong forms, surrogates and values above U+10FFFF are not valid).
std::size_t ValidSequence(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    const std::size_t left = text.size() - i;
    const auto cont = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
        if (b0 == 0xED && b1 >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && b1 >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// The text with every byte that does not start a valid UTF-8 sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) return std::string(text);
    std::string out(text.substr(0, i));
    while (i < text.size()) {
        const std::size_t n = ValidSequence(text, i);
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
}

std::string Undouble(std::string_view cell) {
    std::string out(cell);
    ReplaceAll(out, "\"\"", "\"");
    return out;
}

// Byte length of a white-space character starting at text[i], or 0. The set is that of the
// common runtimes: ASCII spaces and controls 9-13, U+0085, U+00A0, U+1680, U+2000-U+200A,
// U+2028, U+2029, U+202F, U+205F and U+3000.
std::size_t SpaceAt(std::string_view text, std::size_t i) {
    const auto b = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned c = b(i);
    if (c == ' ' || (c >= 9 && c <= 13)) return 1;
    if (c == 0xC2 && (b(i + 1) == 0x85 || b(i + 1) == 0xA0)) return 2;
    if (c == 0xE1 && b(i + 1) == 0x9A && b(i + 2) == 0x80) return 3;
    if (c == 0xE2 && b(i + 1) == 0x80 &&
        ((b(i + 2) >= 0x80 && b(i + 2) <= 0x8A) || b(i + 2) == 0xA8 || b(i + 2) == 0xA9 ||
         b(i + 2) == 0xAF)) {
        return 3;
    }
    if (c == 0xE2 && b(i + 1) == 0x81 && b(i + 2) == 0x9F) return 3;
    if (c == 0xE3 && b(i + 1) == 0x80 && b(i + 2) == 0x80) return 3;
    return 0;
}

// Byte length of a white-space character that ends just before text[end], or 0.
std::size_t SpaceBefore(std::string_view text, std::size_t end) {
    for (std::size_t n = 1; n <= 3 && n <= end; ++n) {
        if (SpaceAt(text, end - n) == n) return n;
    }
    return 0;
}

}  // namespace

GameByteReader::GameByteReader(std::string bytes) : m_Buffer(std::move(bytes)) {
    if (m_Buffer.starts_with(kUtf8Bom)) m_Offset = kUtf8Bom.size();
}

std::optional<GameByteReader> GameByteReader::FromResource(std::string_view path) {
    auto asset = oto::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    return GameByteReader(asset->text);
}

std::optional<std::string> GameByteReader::ReadLine(bool skipEmptyLines) {
    const std::size_t max = m_Buffer.size();
    if (skipEmptyLines) {
        while (m_Offset < max && static_cast<unsigned char>(m_Buffer[m_Offset]) < 32) ++m_Offset;
    }
    if (m_Offset >= max) {
        m_Offset = max;
        return std::nullopt;
    }
    std::size_t end = m_Buffer.find_first_of("\r\n", m_Offset);
    if (end == std::string::npos) end = max;
    std::string line = ValidUtf8(std::string_view(m_Buffer).substr(m_Offset, end - m_Offset));
    std::size_t next = end < max ? end + 1 : max;
    // CR LF is one break, so that reading without skipping sees no empty line between them.
    if (end < max && m_Buffer[end] == '\r' && next < max && m_Buffer[next] == '\n') ++next;
    m_Offset = next;
    return line;
}

GameByteReader::Dictionary GameByteReader::ReadDictionary() {
    Dictionary dict;
    while (canRead()) {
        std::optional<std::string> line = ReadLine();
        if (!line) break;
        if (line->starts_with("//")) continue;
        const std::size_t eq = line->find('=');
        if (eq == std::string::npos) continue;
        const std::string_view whole(*line);
        const std::string_view key = Trim(whole.substr(0, eq));
        const std::string_view value = Trim(whole.substr(eq + 1));
        if (key.empty() || value.empty()) continue;
        std::string text(value);
        ReplaceAll(text, "\\n", "\n");
        dict.insert_or_assign(std::string(key), std::move(text));
    }
    return dict;
}

const GameBetterList<std::string>* GameByteReader::ReadCSV() {
    m_Record.Clear();
    std::string line;
    bool insideQuotes = false;
    // After a closing quote that no comma follows, the rest of the cell is dropped up to the
    // next comma (`"a" ,b` is two cells), so no text is taken twice.
    bool afterQuotedCell = false;
    std::size_t wordStart = 0;
    std::size_t scan = 0;
    for (;;) {
        if (insideQuotes) {
            std::optional<std::string> more = ReadLine(false);
            if (!more) {
                // The data ended inside a quoted cell: keep what the cell holds.
                m_Record.Add(Undouble(std::string_view(line).substr(wordStart)));
                return &m_Record;
            }
            ReplaceAll(*more, "\\n", "\n");
            line += '\n';
            line += *more;
        } else {
            std::optional<std::string> first = ReadLine(true);
            if (!first) return nullptr;
            line = std::move(*first);
            ReplaceAll(line, "\\n", "\n");
            wordStart = 0;
            scan = 0;
        }

        const std::size_t n = line.size();
        for (std::size_t i = scan; i < n; ++i) {
            const char ch = line[i];
            if (!insideQuotes) {
                if (ch == ',') {
                    if (!afterQuotedCell) m_Record.Add(line.substr(wordStart, i - wordStart));
                    afterQuotedCell = false;
                    wordStart = i + 1;
                } else if (ch == '"' && !afterQuotedCell) {
                    wordStart = i + 1;
                    insideQuotes = true;
                }
            } else if (ch == '"') {
                if (i + 1 >= n) {
                    m_Record.Add(Undouble(std::string_view(line).substr(wordStart, i - wordStart)));
                    return &m_Record;
                }
                if (line[i + 1] == '"') {
                    ++i;
                    continue;
                }
                m_Record.Add(Undouble(std::string_view(line).substr(wordStart, i - wordStart)));
                insideQuotes = false;
                if (line[i + 1] == ',') {
                    ++i;
                    wordStart = i + 1;
                } else {
                    afterQuotedCell = true;
                }
            }
        }
        scan = n;
        if (insideQuotes) continue;
        if (!afterQuotedCell && wordStart < n) m_Record.Add(line.substr(wordStart));
        return &m_Record;
    }
}

std::string_view GameByteReader::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const std::size_t n = SpaceAt(text.substr(0, end), begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        const std::size_t n = SpaceBefore(text.substr(0, end), end);
        if (n == 0 || end - n < begin) break;
        end -= n;
    }
    return text.substr(begin, end - begin);
}
