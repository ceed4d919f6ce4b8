#pragma once
// A text on the UI: the string, its font (by name or resource path), size, style, alignment,
// line spacing, wrapping and best fit. The toolkit breaks it into lines with the current
// TextMeasurer and hands the lines to the renderer; it draws no triangles of its own.
// With `richText` on (the default) its markup (RichText.h) colours, sizes and styles parts of
// it and takes no room; lines break on what is seen.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextMeasurer.h"

namespace oto {

class Text : public Graphic {
  public:
    Text();

    [[nodiscard]] const std::string& text() const { return m_Text; }
    void SetText(std::string value);
    [[nodiscard]] const std::string& font() const { return m_Font; }
    void SetFont(std::string value);
    [[nodiscard]] int fontSize() const { return m_FontSize; }
    void SetFontSize(int value);
    [[nodiscard]] FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle value);
    [[nodiscard]] TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor value);
    [[nodiscard]] float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value);
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value);
    [[nodiscard]] bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool value);
    [[nodiscard]] int resizeTextMinSize() const { return m_BestFitMin; }
    [[nodiscard]] int resizeTextMaxSize() const { return m_BestFitMax; }
    void SetResizeTextMinSize(int value);
    void SetResizeTextMaxSize(int value);
    bool richText = true;

    // The size the text is drawn at (best fit's choice when it is on).
    [[nodiscard]] int fontSizeUsed() { return textLayout()->fontSize; }
    // The widest line without wrapping, and the height of the lines wrapped to the rectangle.
    [[nodiscard]] float preferredWidth() { return preferredSize(0); }
    [[nodiscard]] float preferredHeight() { return preferredSize(1); }
    [[nodiscard]] float preferredSize(int axis) override;

    [[nodiscard]] const TextLayout* textLayout() override;
    void Fields(FieldReader& r) override;

  protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& r) override;

  private:
    void Changed() { m_LayoutValid = false; }
    void LayOut(const Vector2& size, int fontSize, TextLayout& out) const;
    [[nodiscard]] RichText Markup() const;
    [[nodiscard]] bool Fits(const TextLayout& l, const Vector2& size) const;

    std::string m_Text;
    std::string m_Font = "Arial";
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1.0f;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    int m_BestFitMax = 40;

    TextLayout m_Layout;
    bool m_LayoutValid = false;
    Vector2 m_LayoutSize{-1, -1};
    std::uint32_t m_LayoutGeneration = 0;
};

}  // namespace oto
