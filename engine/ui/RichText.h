#pragma once
// Rich-text markup of UI texts: <b>, <i>, <size=N> and <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=name>, each closed by its own </b>, </i>, </size>, </color>, nested properly. A tag
// that is unknown, malformed, never closed or closing something that is not the innermost open
// tag stays in the text as written, as do the characters around it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math3D.h"
#include "engine/ui/TextMeasurer.h"

namespace oto {

struct RichText {
    std::string visible;          // the text without its markup
    std::vector<RichSpan> spans;  // cover the visible text in order, none empty
    bool marked = false;          // some markup was read (else `visible` is the text as it came)
};

// Reads the markup of `text`; `base` is the text's own style, which <b> and <i> add to.
[[nodiscard]] RichText ParseRichText(std::string_view text, FontStyle base);

// A named or "#RRGGBB" / "#RRGGBBAA" colour as the markup spells it.
[[nodiscard]] std::optional<Color> ParseMarkupColor(std::string_view value);

// The spans of the visible byte range [begin, end), moved to start at 0.
[[nodiscard]] std::vector<RichSpan> SpansOfRange(const std::vector<RichSpan>& spans, std::size_t begin,
                                                 std::size_t end);

}  // namespace oto
