/*
 * Turns marked-up text into plain visible text plus styled byte ranges over it. ParseRichText
 * works in three passes: it collects well-formed tags through ReadTag, pairs openings with
 * closings on a stack, then walks the paired tags and copies the text between them while tracking
 * the current style, size and colour. Tags that drop out in the first two passes are copied along
 * as ordinary text. SpansOfRange cuts the resulting spans down to one stretch; its offsets count
 * bytes of the visible text, not of the source.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace oto {
namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    std::size_t begin = 0;  // of '<' in the source
    std::size_t end = 0;    // past '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    int size = 0;
    Color color;
    // Set on both ends of a pair by the pairing pass; a tag where it stays false is copied to the
    // visible text as written.
    bool matched = false;
};

std::string_view Unquoted(std::string_view v) {
    // The length check keeps a lone quote character, which is both first and last, from passing as
    // an empty quoted value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tag `body` (between '<' and '>'), when it is one the markup knows.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquoted(body.substr(eq + 1));
    // A closing tag takes no value, so a body such as "/size=3" is refused and stays text.
    if (tag.closing && eq != std::string_view::npos) return std::nullopt;
    if (name == "b" || name == "i") {
        if (eq != std::string_view::npos) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return tag;
        int n = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value has to be a positive number: "12px" stops early, "-3" is not above zero,
        // and an empty or overflowing value sets ec.
        if (ec != std::errc{} || ptr != value.data() + value.size() || n <= 0) return std::nullopt;
        tag.size = n;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) return tag;
        const std::optional<Color> c = ParseMarkupColor(value);
        if (!c) return std::nullopt;
        tag.color = *c;
        return tag;
    }
    return std::nullopt;
}

// Adds to the base style by OR, so a bold base stays bold whatever the tags do. The counts are
// nesting depths: closing the inner of two bold tags leaves 1, and the text after it is still
// bold.
FontStyle Styled(FontStyle base, int bold, int italic) {
    int bits = static_cast<int>(base);
    if (bold > 0) bits |= static_cast<int>(FontStyle::Bold);
    if (italic > 0) bits |= static_cast<int>(FontStyle::Italic);
    return static_cast<FontStyle>(bits);
}

}  // namespace

// Names match exactly, in lower case. A hex value such as "#ff8000" gives 1, 128/255 (about 0.5)
// and 0.
std::optional<Color> ParseMarkupColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 and stays there for the six-digit form, whose loop fills just three
        // channels.
        float channel[4] = {1, 1, 1, 1};
        for (std::size_t k = 0; k < hex.size() / 2; ++k) {
            const int hi = HexDigit(hex[2 * k]);
            const int lo = HexDigit(hex[2 * k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channel[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},      {"magenta", 0xff00ff},
        {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},     {"orange", 0xffa500},
        {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},    {"teal", 0x008080},
        {"white", 0xffffff},  {"yellow", 0xffff00},
    };
    for (const Named& n : kNames) {
        if (n.name == value) {
            return Color{static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f, static_cast<float>(n.rgb & 0xff) / 255.0f,
                         1.0f};
        }
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view text, FontStyle base) {
    RichText out;
    // The tags the text holds, then which of them pair up, innermost first.
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::size_t close = text.find('>', at + 1);
        // With no '>' left, no later '<' can form a tag either, so the search ends.
        if (close == std::string_view::npos) break;
        // A '<' inside the would-be tag starts the next candidate instead.
        const std::size_t inner = text.find('<', at + 1);
        if (inner < close) continue;
        if (std::optional<Tag> tag = ReadTag(text.substr(at + 1, close - at - 1))) {
            tag->begin = at;
            tag->end = close + 1;
            tags.push_back(*tag);
            at = close;
        }
    }
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tags.size(); ++k) {
        if (!tags[k].closing) {
            open.push_back(k);
        } else if (!open.empty() && tags[open.back()].kind == tags[k].kind) {
            // Only the innermost open tag can be closed. In the sequence b, i, /b, /i the /b meets
            // i and stays text, /i then pairs with i, and b is never closed, so just the italics
            // apply.
            tags[open.back()].matched = tags[k].matched = true;
            open.pop_back();
        }
    }

    // Walk the text: matched tags change the drawing state, everything else is visible.
    int bold = 0, italic = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
    auto startSpan = [&] {
        RichSpan s;
        s.begin = s.end = out.visible.size();
        if (!colors.empty()) s.color = colors.back();
        s.style = Styled(base, bold, italic);
        s.size = sizes.empty() ? 0 : sizes.back();
        // An empty last span is overwritten rather than followed, so tags standing side by side
        // leave no empty spans between them.
        if (!out.spans.empty() && out.spans.back().begin == out.spans.back().end) {
            out.spans.back() = s;
        } else {
            out.spans.push_back(s);
        }
    };
    startSpan();
    std::size_t from = 0;
    for (const Tag& tag : tags) {
        if (!tag.matched) continue;
        out.visible.append(text.substr(from, tag.begin - from));
        out.spans.back().end = out.visible.size();
        from = tag.end;
        out.marked = true;
        switch (tag.kind) {
            case TagKind::Bold:
                bold += tag.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                italic += tag.closing ? -1 : 1;
                break;
            case TagKind::Size:
                if (tag.closing) {
                    // The stack cannot be empty here: matched tags nest, so a matched closing
                    // follows its own opening, and the value it pops is the one that opening
                    // pushed.
                    sizes.pop_back();
                } else {
                    sizes.push_back(tag.size);
                }
                break;
            case TagKind::Color:
                if (tag.closing) {
                    colors.pop_back();
                } else {
                    colors.push_back(tag.color);
                }
                break;
        }
        startSpan();
    }
    out.visible.append(text.substr(from));
    out.spans.back().end = out.visible.size();
    // A tag at the very end leaves an empty last span, and text with nothing visible leaves a
    // single empty one; both are dropped to keep every span non-empty.
    if (out.spans.back().begin == out.spans.back().end && out.spans.size() > 1) out.spans.pop_back();
    if (out.spans.size() == 1 && out.spans[0].begin == out.spans[0].end) out.spans.clear();
    return out;
}

// Spans [0,3) and [3,8) cut to the range [2,5) give [0,1) and [1,3). Spans that lie outside the
// range or merely touch it are dropped.
std::vector<RichSpan> SpansOfRange(const std::vector<RichSpan>& spans, std::size_t begin, std::size_t end) {
    std::vector<RichSpan> out;
    for (const RichSpan& s : spans) {
        const std::size_t b = std::max(s.begin, begin);
        const std::size_t e = std::min(s.end, end);
        if (b >= e) continue;
        RichSpan part = s;
        part.begin = b - begin;
        part.end = e - begin;
        out.push_back(part);
    }
    return out;
}

}  // namespace oto
