/*
 * Answers the toolkit's line width and height queries from the shared FontRasterizer, passing
 * font, size and style through unchanged and keeping no state.
 */
#include "engine/render/TtfTextMeasurer.h"

#include "engine/render/FontRasterizer.h"

namespace oto {

float TtfTextMeasurer::LineWidth(std::string_view utf8, const std::string& font, int size, FontStyle style) {
    return FontRasterizer::Instance().LineWidth(utf8, font, size, style);
}

float TtfTextMeasurer::LineHeight(const std::string& font, int size, FontStyle style) {
    return FontRasterizer::Instance().LineHeight(font, size, style);
}

}  // namespace oto
