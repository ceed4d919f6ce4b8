// Texts broken into lines for their rectangle with the stand-in measurer (half the size per
// character, a whole size for East Asian characters, lines 1.15 sizes apart), best fit, and the
// text entries of the draw list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"

namespace oto::test {
namespace {

using Lines = std::vector<std::string>;

class UiTextLayoutTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = AddCanvas("Canvas");
        text =
            AddBox(canvas->transform(), "Label", {300, 300}, {100, 200})->gameObject()->AddComponent<Text>();
        text->SetFontSize(20);
    }
    const Lines& LinesOf(const std::string& s) {
        text->SetText(s);
        return text->textLayout()->lines;
    }
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(UiTextLayoutTest, LinesBreakAtSpacesThenInsideLongWordsAndAnywhereInEastAsianText) {
    EXPECT_EQ(LinesOf("hello world again"), (Lines{"hello", "world", "again"}));
    EXPECT_EQ(LinesOf("hi there"), (Lines{"hi there"}));  // 80 wide: fits
    EXPECT_EQ(LinesOf("abcdefghijkl"), (Lines{"abcdefghij", "kl"}));
    EXPECT_EQ(LinesOf("\xE5\x8C\xBB\xE7\x94\x9F\xE5\x8C\xBB\xE7\x94\x9F\xE5\x8C\xBB\xE7\x94\x9F"),
              (Lines{"\xE5\x8C\xBB\xE7\x94\x9F\xE5\x8C\xBB\xE7\x94\x9F\xE5\x8C\xBB", "\xE7\x94\x9F"}));
    EXPECT_EQ(LinesOf("a\n\nb"), (Lines{"a", "", "b"}));
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(LinesOf("hello world again"), (Lines{"hello world again"}));
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);

    // Lines below the rectangle are dropped, but the first line always shows.
    text->rectTransform()->SetSizeDelta({100, 50});
    EXPECT_EQ(LinesOf("hello world again"), (Lines{"hello", "world"}));
    text->rectTransform()->SetSizeDelta({100, 10});
    EXPECT_EQ(LinesOf("hello world again"), (Lines{"hello"}));
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(LinesOf("hello world again").size(), 3u);

    // Preferred sizes: the unwrapped width, the wrapped height.
    text->rectTransform()->SetSizeDelta({100, 200});
    text->SetText("hello world");
    EXPECT_NEAR(text->preferredWidth(), 110, 1e-4f);
    EXPECT_NEAR(text->preferredHeight(), 2 * 23, 1e-4f);
}

TEST_F(UiTextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    text->rectTransform()->SetSizeDelta({100, 30});
    text->SetText("hello world");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(40);
    // 18: one line 99 wide; 19 would need two lines, 43.7 high.
    EXPECT_EQ(text->fontSizeUsed(), 18);
    EXPECT_EQ(text->textLayout()->lines.size(), 1u);
    // Nothing fits: the smallest size.
    text->SetText("a very long sentence that cannot fit in so small a box");
    EXPECT_EQ(text->fontSizeUsed(), 10);
}

// Markup takes no room: lines break on what is seen, and each line knows how its parts are drawn.
TEST_F(UiTextLayoutTest, MarkedTextBreaksOnWhatIsSeenAndCarriesItsPartsPerLine) {
    const TextLayout* l = nullptr;
    text->SetText("<color=#ff0000>hello world</color> <b>again</b>");
    l = text->textLayout();
    EXPECT_EQ(l->lines, (Lines{"hello", "world", "again"}));
    EXPECT_NEAR(l->lineWidths[0], 50, 1e-4f);
    ASSERT_EQ(l->lineSpans.size(), 3u);
    ASSERT_EQ(l->lineSpans[1].size(), 1u);
    EXPECT_EQ(l->lineSpans[1][0].end, 5u);
    ASSERT_TRUE(l->lineSpans[1][0].color.has_value());
    EXPECT_FLOAT_EQ(l->lineSpans[1][0].color->r, 1.0f);
    ASSERT_EQ(l->lineSpans[2].size(), 1u);
    EXPECT_EQ(l->lineSpans[2][0].style, FontStyle::Bold);
    EXPECT_NEAR(text->preferredWidth(), 170, 1e-4f);  // "hello world again"

    // Off, or with nothing that pairs up, the text is laid out as it is.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetText("<b>x");
    EXPECT_EQ(text->textLayout()->lines, (Lines{"<b>x"}));
    EXPECT_TRUE(text->textLayout()->lineSpans.empty());
    text->richText = false;
    text->SetText("<b>y</b>");
    EXPECT_EQ(text->textLayout()->lines, (Lines{"<b>y</b>"}));
}

TEST_F(UiTextLayoutTest, TheDrawListCarriesTheTextForTheRenderer) {
    Screen::SetSize(1080, 1920);
    canvas->gameObject()->AddComponent<CanvasScaler>();
    text->SetText("hello world");
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    text->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const UiDrawList& list = UiSystem::Instance().BuildDrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, UiDrawKind::Text);
    ASSERT_NE(c.text, nullptr);
    EXPECT_EQ(c.text->lines, (Lines{"hello", "world"}));
    EXPECT_EQ(c.text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(c.text->fontSize, 20);
    EXPECT_NEAR(c.pixelScale, 1080.0f / 768.0f, 1e-4f);
    EXPECT_NEAR(c.color.a, 0.5f, 1e-6f);
    const float s = 1080.0f / 768.0f;
    EXPECT_NEAR(c.corners[0].x, (300 - 50) * s, 0.01f);
    EXPECT_NEAR(c.corners[2].y, (300 + 100) * s, 0.01f);

    // A measurer installed by the renderer takes over, and layouts follow it.
    struct Wide : TextMeasurer {
        float LineWidth(std::string_view s, const std::string&, int size, FontStyle) override {
            return static_cast<float>(s.size() * static_cast<std::size_t>(size));
        }
        float LineHeight(const std::string&, int size, FontStyle) override {
            return static_cast<float>(size);
        }
    } wide;
    TextMeasurer::SetCurrent(&wide);
    EXPECT_EQ(text->textLayout()->lines, (Lines{"hello", "world"}));
    text->SetText("abcdefgh");
    EXPECT_EQ(text->textLayout()->lines, (Lines{"abcde", "fgh"}));
    TextMeasurer::SetCurrent(nullptr);
    EXPECT_EQ(text->textLayout()->lines, (Lines{"abcdefgh"}));
}

}  // namespace
}  // namespace oto::test
