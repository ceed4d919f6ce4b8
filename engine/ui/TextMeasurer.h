#pragma once
// How wide a line of text is and how far apart lines are, for layout. The renderer installs one
// that asks the real fonts; until then (and headless) a simple stand-in measures: every
// character advances half the font size (wide East Asian characters a whole size), and lines
// are 1.15 sizes apart. Line breaking is the toolkit's, so the renderer draws the lines it gets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math3D.h"
#include "engine/ui/UiTypes.h"

namespace oto {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // The advance of one line (no line breaks in it), in canvas units at scale 1 (pixels).
    [[nodiscard]] virtual float LineWidth(std::string_view utf8, const std::string& font, int size,
                                          FontStyle style) = 0;
    // Baseline to baseline at a line spacing of 1.
    [[nodiscard]] virtual float LineHeight(const std::string& font, int size, FontStyle style) = 0;

    // The measurer in use; SetCurrent(nullptr) goes back to the stand-in. The caller keeps
    // ownership and must reset it before the measurer goes away.
    static TextMeasurer& Current();
    static void SetCurrent(TextMeasurer* measurer);
    // Changes whenever the measurer does, so that cached layouts know to redo themselves.
    static std::uint32_t generation();
};

class DefaultTextMeasurer : public TextMeasurer {
  public:
    [[nodiscard]] float LineWidth(std::string_view utf8, const std::string& font, int size,
                                  FontStyle style) override;
    [[nodiscard]] float LineHeight(const std::string& font, int size, FontStyle style) override;
};

// A stretch of a line drawn one way (rich-text markup; see RichText.h).
struct RichSpan {
    std::size_t begin = 0;  // byte range in the line
    std::size_t end = 0;
    std::optional<Color> color;  // none: the text's own colour
    FontStyle style = FontStyle::Normal;
    int size = 0;  // font size; 0: the text's own size
};

// A text broken into lines for its rectangle: what the renderer draws.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    // Per line, how its parts are drawn, when the text has rich-text markup (else empty).
    std::vector<std::vector<RichSpan>> lineSpans;
    std::string font;
    int fontSize = 14;  // after best fit
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineHeight = 0;  // baseline to baseline, line spacing included
    Vector2 size{0, 0};    // the rectangle the lines are aligned in
    float width = 0;       // of the widest line
    float height = 0;      // of all lines
};

namespace utf8 {
// Code points of a UTF-8 string; malformed bytes count as one each.
[[nodiscard]] std::size_t Length(std::string_view s);
// The byte length of the first `codePoints` code points.
[[nodiscard]] std::size_t PrefixBytes(std::string_view s, std::size_t codePoints);
// Decodes the code point at `at` and moves `at` past it (0xFFFD for a malformed byte).
[[nodiscard]] char32_t Next(std::string_view s, std::size_t& at);
// Drops the last code point.
void PopBack(std::string& s);
}  // namespace utf8

// Breaks `text` at its line breaks and, when `wrap` is set, before a word that would pass
// `maxWidth` (a word longer than a line breaks between characters; East Asian text breaks
// anywhere). With `starts`, also where each line begins in `text` (bytes).
void BreakTextLines(std::string_view text, const std::string& font, int size, FontStyle style, bool wrap,
                    float maxWidth, TextMeasurer& measurer, std::vector<std::string>& lines,
                    std::vector<float>& widths, std::vector<std::size_t>* starts = nullptr);

template <>
struct EnumNames<FontStyle> {
    static std::optional<FontStyle> FromName(std::string_view name);
};
template <>
struct EnumNames<HorizontalWrapMode> {
    static std::optional<HorizontalWrapMode> FromName(std::string_view name);
};
template <>
struct EnumNames<VerticalWrapMode> {
    static std::optional<VerticalWrapMode> FromName(std::string_view name);
};

}  // namespace oto
