#pragma once
// The toolkit's text measurer in real fonts (FontRasterizer): line widths and heights as the
// renderer will draw them. The renderer installs it while a GL context exists; it also works
// without one wherever the font files are installed.
#include "engine/ui/TextMeasurer.h"

namespace oto {

class TtfTextMeasurer : public TextMeasurer {
  public:
    [[nodiscard]] float LineWidth(std::string_view utf8, const std::string& font, int size,
                                  FontStyle style) override;
    [[nodiscard]] float LineHeight(const std::string& font, int size, FontStyle style) override;
};

}  // namespace oto
