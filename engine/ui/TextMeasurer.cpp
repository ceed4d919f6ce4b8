/*
 * Holds the current text measurer with its built-in fallback, the line breaker and the UTF-8
 * helpers they rest on. BreakTextLines splits text at newlines and passes each paragraph to
 * WrapParagraph when there is a width to wrap to; both ask the given measurer for widths. All
 * stepping through text goes through utf8::Next, so lines are never cut inside a well-formed
 * character. Installing a measurer raises a generation number that layout caches compare.
 */
#include "engine/ui/TextMeasurer.h"

#include <cstdint>

namespace oto {
namespace {

DefaultTextMeasurer g_Default;
TextMeasurer* g_Current = nullptr;
std::uint32_t g_Generation = 1;

// Decides two things: the full-size advance in DefaultTextMeasurer, and the places where
// WrapParagraph may break without a space.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Works on bytes, which is sound in UTF-8: every byte of a multi-byte character is 0x80 or more
// and cannot be mistaken for a space or tab.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// One decoded character and its byte range in the paragraph, so that wrapping can count characters
// and still cut by bytes.
struct Unit {
    std::size_t begin, end;
    char32_t c;
};

// `offset`: where the paragraph starts in the whole text, for the lines' start offsets.
void WrapParagraph(std::string_view text, std::size_t offset, const std::string& font, int size, FontStyle style,
                   float maxWidth, TextMeasurer& m, std::vector<std::string>& lines, std::vector<float>& widths,
                   std::vector<std::size_t>* starts) {
    // Greedy wrapping. With 5 per character and a width of 20, "ab cd" fits up to "ab c"; adding
    // "d" makes 25, so the line ends at the break noted after the space. That emits "ab" with
    // start 0 and then "cd" with start 3.
    std::vector<Unit> units;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        const char32_t c = utf8::Next(text, at);
        units.push_back({begin, at, c});
    }
    auto emit = [&](std::string_view s, std::size_t at) {
        // Trimmed before measuring, so the stored width belongs to the stored string and spaces at
        // a break do not shift aligned lines.
        s = TrimRight(s);
        lines.emplace_back(s);
        widths.push_back(m.LineWidth(s, font, size, style));
        if (starts != nullptr) starts->push_back(offset + at);
    };
    std::size_t lineStart = 0;  // index into units
    std::size_t i = 0;
    std::size_t breakAt = SIZE_MAX;  // a unit index the line may end before
    while (i < units.size()) {
        const std::string_view candidate =
            text.substr(units[lineStart].begin, units[i].end - units[lineStart].begin);
        // Trailing spaces are left out of the test, so a space after a word that just fits does
        // not push that word to the next line.
        const bool fits = m.LineWidth(TrimRight(candidate), font, size, style) <= maxWidth + 0.01f;
        // The first unit of a line is taken even when it is too wide. Otherwise a width below one
        // character would give an empty line and no progress.
        if (fits || i == lineStart) {
            // A line may end after a space, and on either side of a wide character. The latest
            // such place wins, as breakAt is overwritten.
            if (IsSpace(units[i].c)) breakAt = i + 1;
            if (IsWide(units[i].c)) breakAt = i + 1;
            if (i + 1 < units.size() && IsWide(units[i + 1].c)) breakAt = i + 1;
            ++i;
            continue;
        }
        // Without a usable break the word is cut before the unit that did not fit: "abcdef" with
        // room for four becomes "abcd" and "ef".
        std::size_t end = (breakAt != SIZE_MAX && breakAt > lineStart && breakAt <= i) ? breakAt : i;
        emit(text.substr(units[lineStart].begin, units[end - 1].end - units[lineStart].begin), units[lineStart].begin);
        // The next line starts past the spaces at the break. Scanning goes back to that start,
        // because units after the break must be measured again as part of the new line, and the
        // old breakAt belongs to the finished one.
        lineStart = end;
        while (lineStart < units.size() && IsSpace(units[lineStart].c)) ++lineStart;
        i = lineStart;
        breakAt = SIZE_MAX;
    }
    // An empty paragraph still gives one line, so blank lines keep their height. If only spaces
    // were left after the last break, no further line is added.
    if (lineStart < units.size()) {
        emit(text.substr(units[lineStart].begin), units[lineStart].begin);
    } else if (units.empty()) {
        emit({}, 0);
    }
}

}  // namespace

TextMeasurer& TextMeasurer::Current() {
    return g_Current != nullptr ? *g_Current : g_Default;
}

void TextMeasurer::SetCurrent(TextMeasurer* measurer) {
    g_Current = measurer;
    // Goes up even when the same measurer is set again, so setting it again is a way to force
    // cached layouts to be redone.
    ++g_Generation;
}

std::uint32_t TextMeasurer::generation() {
    return g_Generation;
}

// At size 10, one wide and two ordinary characters give (1 + 0.5 + 0.5) * 10 = 20.
float DefaultTextMeasurer::LineWidth(std::string_view s, const std::string& /*font*/, int size,
                                     FontStyle /*style*/) {
    float w = 0;
    for (std::size_t at = 0; at < s.size();) {
        const char32_t c = utf8::Next(s, at);
        w += IsWide(c) ? 1.0f : 0.5f;
    }
    return w * static_cast<float>(size);
}

float DefaultTextMeasurer::LineHeight(const std::string& /*font*/, int size, FontStyle /*style*/) {
    return 1.15f * static_cast<float>(size);
}

namespace utf8 {

// Needs at < s.size(). It always moves at least one byte, which is what lets the loops built on it
// end. Bytes E2 82 AC start with 2, become 130 and then 8364, which is U+20AC.
char32_t Next(std::string_view s, std::size_t& at) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++at;
        return b0;
    }
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // The sequence would run past the end, so only its first byte is consumed and the rest is
    // looked at again.
    if (at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(k)]);
        // Not a continuation byte: skip just the lead byte, so that a valid character right behind
        // it is still decoded.
        if ((b & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::size_t Length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < s.size(); ++n) (void)Next(s, at);
    return n;
}

// Stops at the end when there are fewer code points than asked for, so the result never exceeds
// s.size().
std::size_t PrefixBytes(std::string_view s, std::size_t codePoints) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < codePoints && at < s.size(); ++n) (void)Next(s, at);
    return at;
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Step back over continuation bytes to the start of the last code point.
    std::size_t at = s.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80 && s.size() - at < 4) --at;
    // Decoding from the found start must end exactly at the end of the string. For "a" followed by
    // a stray A9 it stops after "a", so only the stray byte goes and "a" stays.
    std::size_t probe = at;
    (void)Next(s, probe);
    if (probe != s.size()) at = s.size() - 1;  // malformed tail: drop one byte
    s.erase(at);
}

}  // namespace utf8

void BreakTextLines(std::string_view text, const std::string& font, int size, FontStyle style, bool wrap,
                    float maxWidth, TextMeasurer& measurer, std::vector<std::string>& lines,
                    std::vector<float>& widths, std::vector<std::size_t>* starts) {
    // The output vectors are emptied first, so callers can reuse them. Afterwards they have one
    // entry per line each and share indices.
    lines.clear();
    widths.clear();
    if (starts != nullptr) starts->clear();
    std::size_t start = 0;
    // Runs once more than there are newlines: empty text gives one empty line, and "a\n" gives "a"
    // and an empty one.
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Drops the carriage return of a Windows line end from the line only. Offsets still count
        // it, so "a\r\nb" starts at 0 and 3.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // A width of zero or less means no wrapping, which covers rectangles that have no size.
        if (wrap && maxWidth > 0) {
            WrapParagraph(paragraph, start, font, size, style, maxWidth, measurer, lines, widths, starts);
        } else {
            lines.emplace_back(paragraph);
            widths.push_back(measurer.LineWidth(paragraph, font, size, style));
            if (starts != nullptr) starts->push_back(start);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

std::optional<FontStyle> EnumNames<FontStyle>::FromName(std::string_view name) {
    // A new enumerator needs a row here, and likewise in the two tables below, before its name can
    // be read.
    static constexpr std::pair<std::string_view, FontStyle> kNames[] = {
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic}};
    return EnumFromName(name, kNames);
}

std::optional<HorizontalWrapMode> EnumNames<HorizontalWrapMode>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, HorizontalWrapMode> kNames[] = {
        {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
    return EnumFromName(name, kNames);
}

std::optional<VerticalWrapMode> EnumNames<VerticalWrapMode>::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, VerticalWrapMode> kNames[] = {
        {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}};
    return EnumFromName(name, kNames);
}

}  // namespace oto
