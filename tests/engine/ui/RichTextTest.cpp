// Rich-text markup: what is seen, and how each part of it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace oto::test {
namespace {

// A span as "text|style|size|#rrggbbaa" ("-" for no colour), for readable tables.
std::string Describe(const RichText& r, const RichSpan& s) {
    // The begin and end of a span are offsets into the visible text, end exclusive, so they don't
    // count the markup. The style is printed as its number: in the table below 1 is bold, 2 italic
    // and 3 both. A size of 0 means that no size tag applies.
    std::string out = r.visible.substr(s.begin, s.end - s.begin) + "|" + std::to_string(static_cast<int>(s.style)) +
                      "|" + std::to_string(s.size) + "|";
    if (!s.color) return out + "-";
    char hex[16];
    // Adding 0.5 rounds to the nearest step. Without it a channel of 0x35 (53), kept as 53 / 255,
    // could come back a hair under 53 and print as 34.
    auto b = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", b(s.color->r), b(s.color->g), b(s.color->b),
                  b(s.color->a));
    return out + hex;
}

// Compares the visible text and the described spans of each case, so a tag that should have stayed
// as text shows up in both.
TEST(RichTextTest, MarkupIsReadWhenItPairsUpAndStaysAsTextOtherwise) {
    struct Case {
        const char* text;
        const char* visible;
        std::vector<std::string> spans;
    };
    // In the out-of-order case the italic pair is the one that matches: its tags vanish, while
    // both bold tags stay as text, the first before the italic span and the second inside it.
    const Case cases[] = {
        {"plain", "plain", {"plain|0|0|-"}},
        {"<color=#355272>Trainee Doctor</color>", "Trainee Doctor", {"Trainee Doctor|0|0|#355272ff"}},
        {"a <b>bold</b> b", "a bold b", {"a |0|0|-", "bold|1|0|-", " b|0|0|-"}},
        {"<b><i>x</i></b>", "x", {"x|3|0|-"}},
        {"<size=30>big</size><color=red>r</color>", "bigr", {"big|0|30|-", "r|0|0|#ff0000ff"}},
        {"<color=#11223344>t</color>", "t", {"t|0|0|#11223344"}},
        {"<color=\"blue\">q</color>", "q", {"q|0|0|#0000ffff"}},
        // Never closed, closed out of order, unknown, malformed: all stay as written.
        {"<b>open", "<b>open", {"<b>open|0|0|-"}},
        {"<b><i>x</b></i>", "<b>x</b>", {"<b>|0|0|-", "x</b>|2|0|-"}},
        {"<u>x</u>", "<u>x</u>", {"<u>x</u>|0|0|-"}},
        {"<color=#12345>x</color>", "<color=#12345>x</color>", {"<color=#12345>x</color>|0|0|-"}},
        {"<size=0>x</size>", "<size=0>x</size>", {"<size=0>x</size>|0|0|-"}},
        {"1 < 2 <b>y</b>", "1 < 2 y", {"1 < 2 |0|0|-", "y|1|0|-"}},
        {"</b>x", "</b>x", {"</b>x|0|0|-"}},
        {"<b></b>", "", {}},
    };
    for (const Case& c : cases) {
        // Adds the markup to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.text);
        const RichText r = ParseRichText(c.text, FontStyle::Normal);
        EXPECT_EQ(r.visible, c.visible);
        std::vector<std::string> spans;
        for (const RichSpan& s : r.spans) spans.push_back(Describe(r, s));
        EXPECT_EQ(spans, c.spans);
    }
    // Bold and italic add to the text's own style.
    const RichText italic = ParseRichText("<b>x</b>", FontStyle::Italic);
    // Stops here on a wrong count, because the next line indexes the first span.
    ASSERT_EQ(italic.spans.size(), 1u);
    EXPECT_EQ(italic.spans[0].style, FontStyle::BoldAndItalic);
}

TEST(RichTextTest, SpansOfARangeAreCutToItAndStartAtZero) {
    // The visible text is "abcdef" with spans 0..2, 2..4 and 4..6. Cutting to 1..5 keeps "bcde",
    // and taking 1 off the offsets gives 0..1, 1..3 and 3..4.
    const RichText r = ParseRichText("ab<b>cd</b>ef", FontStyle::Normal);
    const std::vector<RichSpan> part = SpansOfRange(r.spans, 1, 5);
    ASSERT_EQ(part.size(), 3u);
    EXPECT_EQ(part[0].begin, 0u);
    EXPECT_EQ(part[0].end, 1u);
    EXPECT_EQ(part[1].style, FontStyle::Bold);
    EXPECT_EQ(part[1].begin, 1u);
    EXPECT_EQ(part[1].end, 3u);
    EXPECT_EQ(part[2].end, 4u);
}

}  // namespace
}  // namespace oto::test
