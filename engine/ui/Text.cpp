/*
 * Turns a string and its style settings into a cached TextLayout. Setters and Fields mark the
 * cache stale, and textLayout rebuilds it on demand through LayOut, also when the rectangle's size
 * or the installed TextMeasurer has changed. With best fit on, LayOut runs repeatedly on a scratch
 * layout to search for a font size before the final pass. preferredSize breaks the lines afresh
 * and leaves the cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace oto {

Text::Text() {
    SetColor(Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f});
}

void Text::SetText(std::string value) {
    // Setting the same string again keeps the cached layout, so callers may do so every frame
    // without a new line break.
    if (value == m_Text) return;
    m_Text = std::move(value);
    Changed();
}

void Text::SetFont(std::string value) {
    if (value == m_Font) return;
    m_Font = std::move(value);
    Changed();
}

void Text::SetFontSize(int value) {
    // Clamped before the comparison, so a negative value on a text already at 0 changes nothing.
    value = std::max(0, value);
    if (value == m_FontSize) return;
    m_FontSize = value;
    Changed();
}

void Text::SetFontStyle(FontStyle value) {
    m_FontStyle = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value) {
    m_Alignment = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    m_LineSpacing = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    m_HorizontalOverflow = value;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
    m_VerticalOverflow = value;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    m_BestFit = value;
    Changed();
}

void Text::SetResizeTextMinSize(int value) {
    // Minimum and maximum are clamped separately and not against each other. While the minimum is
    // the larger, textLayout ignores best fit and uses the plain font size.
    m_BestFitMin = std::max(0, value);
    Changed();
}

void Text::SetResizeTextMaxSize(int value) {
    m_BestFitMax = std::max(0, value);
    Changed();
}

RichText Text::Markup() const {
    // Skips the parser for text that cannot hold a tag. Callers look at `marked` and use m_Text
    // when it is not set.
    if (!richText || m_Text.find('<') == std::string::npos) return {};
    return ParseRichText(m_Text, m_FontStyle);
}

void Text::LayOut(const Vector2& size, int fontSize, TextLayout& out) const {
    TextMeasurer& m = TextMeasurer::Current();
    const bool wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap;
    // Lines break on what is seen: the markup takes no room.
    const RichText rich = Markup();
    // Refers into `rich` or m_Text, so `rich` has to outlive every use of it.
    const std::string& shown = rich.marked ? rich.visible : m_Text;
    std::vector<std::size_t> starts;
    BreakTextLines(shown, m_Font, fontSize, m_FontStyle, wrap, size.x, m, out.lines, out.lineWidths,
                   rich.marked ? &starts : nullptr);
    out.lineSpans.clear();
    if (rich.marked) {
        for (std::size_t i = 0; i < out.lines.size(); ++i) {
            // A line is an unbroken piece of `shown`, trimmed only at its end, so its start offset
            // plus its length is its exact byte range.
            std::vector<RichSpan> spans = SpansOfRange(rich.spans, starts[i], starts[i] + out.lines[i].size());
            // Sizes in the markup are at the text's size; best fit scales them with it.
            for (RichSpan& span : spans) {
                // A span of 28 in a text of 14 becomes 14 when best fit tries 7. The result stays
                // at 1 or more because 0 means the text's own size.
                if (span.size > 0 && m_FontSize > 0 && fontSize != m_FontSize)
                    span.size = std::max(1, span.size * fontSize / m_FontSize);
            }
            out.lineSpans.push_back(std::move(spans));
        }
    }
    out.font = m_Font;
    out.fontSize = fontSize;
    out.style = m_FontStyle;
    out.alignment = m_Alignment;
    out.lineHeight = m.LineHeight(m_Font, fontSize, m_FontStyle) * m_LineSpacing;
    out.size = size;
    // A line height of 14 * 1.15 = 16.1 in a rectangle 50 high keeps floor(50.01 / 16.1) = 3
    // lines. The first test guards the division; a rectangle with no height is left untruncated.
    if (m_VerticalOverflow == VerticalWrapMode::Truncate && out.lineHeight > 0 && size.y > 0) {
        // Lines that do not fit are dropped; the first line always stays, since the stand-in
        // measurer's line height is only an estimate of the real font's.
        const auto fit =
            static_cast<std::size_t>(std::max(1.0f, std::floor((size.y + 0.01f) / out.lineHeight)));
        if (out.lines.size() > fit) {
            // lines, lineWidths and, when present, lineSpans run in parallel and must be cut
            // together.
            out.lines.resize(fit);
            out.lineWidths.resize(fit);
            if (!out.lineSpans.empty()) out.lineSpans.resize(fit);
        }
    }
    // Measured after the cut, so width and height describe only the lines that are kept.
    out.width = 0;
    for (float w : out.lineWidths) out.width = std::max(out.width, w);
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
}

// The 0.01 of slack keeps rounding in the float sums from rejecting a size that fits exactly.
bool Text::Fits(const TextLayout& l, const Vector2& size) const {
    return l.height <= size.y + 0.01f && l.width <= size.x + 0.01f;
}

const TextLayout* Text::textLayout() {
    // Without a RectTransform the size is 0 by 0, which switches off both wrapping and truncation
    // in LayOut.
    const RectTransform* rt = rectTransform();
    const Rect r = rt != nullptr ? rt->rect() : Rect{};
    const Vector2 size{r.width, r.height};
    // The generation is compared because a newly installed measurer changes widths without any
    // setter being called.
    if (m_LayoutValid && size == m_LayoutSize && m_LayoutGeneration == TextMeasurer::generation())
        return &m_Layout;
    if (m_BestFit && m_BestFitMax >= m_BestFitMin) {
        // The largest size whose lines fit the rectangle (untruncated), else the smallest.
        const VerticalWrapMode keep = m_VerticalOverflow;
        // Truncated lines would always seem to fit in height, so the search runs with overflow,
        // and the real mode is put back before the final layout.
        m_VerticalOverflow = VerticalWrapMode::Overflow;
        int lo = m_BestFitMin, hi = m_BestFitMax, best = m_BestFitMin;
        TextLayout probe;
        // Binary search that assumes a smaller size fits whenever a larger one does. From 10 to 40
        // it tries 25; if that fits it goes on with 26 to 40, else with 10 to 24. `best` stays at
        // the minimum when nothing fits.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            LayOut(size, mid, probe);
            if (Fits(probe, size)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        m_VerticalOverflow = keep;
        LayOut(size, best, m_Layout);
    } else {
        LayOut(size, m_FontSize, m_Layout);
    }
    m_LayoutValid = true;
    m_LayoutSize = size;
    m_LayoutGeneration = TextMeasurer::generation();
    // Points at the member, so the next rebuild overwrites what the caller sees.
    return &m_Layout;
}

// Uses the set font size even with best fit on. Axis 0 ignores the rectangle; the other axis needs
// its width, since wrapping decides the number of lines.
float Text::preferredSize(int axis) {
    TextMeasurer& m = TextMeasurer::Current();
    std::vector<std::string> lines;
    std::vector<float> widths;
    const RichText rich = Markup();
    const std::string& shown = rich.marked ? rich.visible : m_Text;
    if (axis == 0) {
        BreakTextLines(shown, m_Font, m_FontSize, m_FontStyle, false, 0, m, lines, widths);
        float w = 0;
        for (float x : widths) w = std::max(w, x);
        return w;
    }
    const RectTransform* rt = rectTransform();
    const float width = rt != nullptr ? rt->rect().width : 0;
    BreakTextLines(shown, m_Font, m_FontSize, m_FontStyle, m_HorizontalOverflow == HorizontalWrapMode::Wrap,
                   width, m, lines, widths);
    return m.LineHeight(m_Font, m_FontSize, m_FontStyle) * m_LineSpacing * static_cast<float>(lines.size());
}

void Text::OnPopulateMesh(UiMesh& /*mesh*/, const Rect& /*r*/) {}

void Text::Fields(FieldReader& r) {
    Graphic::Fields(r);
    r("text", m_Text)("font", m_Font)("fontSize", m_FontSize)("fontStyle", m_FontStyle)("alignment",
                                                                                        m_Alignment);
    r("lineSpacing", m_LineSpacing)("richText", richText)("horizontalOverflow", m_HorizontalOverflow);
    r("verticalOverflow", m_VerticalOverflow)("resizeTextForBestFit", m_BestFit);
    r("resizeTextMinSize", m_BestFitMin)("resizeTextMaxSize", m_BestFitMax);
    // The values above go straight into the members, past the setters, so the layout has to be
    // marked stale here.
    Changed();
}

}  // namespace oto
