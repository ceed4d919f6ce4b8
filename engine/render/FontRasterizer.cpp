/*
 * Turns single lines of UTF-8 text into widths and pictures through SDL_ttf. Both paths resolve
 * the font name to a chain of faces, split the text into runs by which face has each character,
 * and open those faces at the wanted size; measuring adds up the runs' advances, and rendering
 * also joins their pictures on one baseline. Widths, pictures and open fonts are kept in bounded
 * caches. Start must have run before Chain, since it finds the fallback faces; the public methods
 * see to that through available. m_Runs is shared scratch whose views point into the caller's
 * text, so it is valid only during a call.
 */
#include "engine/render/FontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Texture2D.h"

namespace oto {
namespace {

// Where Debian (and a few other systems) keep the fonts we use; the first that exists wins.
constexpr const char* kLatinFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/system/fonts/Roboto-Regular.ttf",
};
// The .ttc entries are collections; Font opens them without an index, which takes the first face
// inside.
constexpr const char* kCjkFonts[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/system/fonts/NotoSansCJK-Regular.ttc",
};

// Open fonts kept at once: best fit asks for many sizes of the same font.
constexpr std::size_t kMaxOpenFonts = 48;
// Measured widths remembered before the memo starts over.
constexpr std::size_t kMaxWidths = 16384;

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

// Builds the cache key for both widths and pictures. The NUL separators keep neighbouring parts
// from running together: font "A" at size 12 and font "A1" at size 2 get different keys.
std::string Key(std::string_view text, const std::string& font, int size, FontStyle style) {
    std::string key;
    key.reserve(font.size() + text.size() + 16);
    key += font;
    key += '\0';
    key += std::to_string(size);
    key += '/';
    key += std::to_string(static_cast<int>(style));
    key += '\0';
    key += text;
    return key;
}

// SDL_ttf returns 0 on success; a line it cannot measure counts as 0 wide. The text goes in as a C
// string, so it ends at the first NUL.
int Advance(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

FontRasterizer& FontRasterizer::Instance() {
    // Never destroyed: texts may still be measured while other statics go away.
    static auto* instance = new FontRasterizer();
    return *instance;
}

void FontRasterizer::Start() {
    if (m_Started) return;
    // Set before the work, so a failed start is not tried and logged again on each call; m_Latin
    // then stays -1 and available returns false.
    m_Started = true;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogError(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    auto first = [this](const auto& paths) {
        for (const char* p : paths) {
            // The error_code overload reports a missing or unreadable path as false instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return AddFace(p);
        }
        return -1;
    };
    m_Latin = first(kLatinFonts);
    m_Cjk = first(kCjkFonts);
    if (m_Latin < 0)
        Debug::LogWarning("Fonts: no Latin font found (install fonts-dejavu-core); texts are not drawn");
    if (m_Cjk < 0)
        Debug::LogWarning(
            "Fonts: no CJK font found (install fonts-droid-fallback); Chinese texts are not drawn");
    // Chains go too, because a font name may resolve to another file after resources change. Faces
    // and open fonts stay, so face indices remain valid.
    Resources::AddCacheClearer([] {
        FontRasterizer& r = Instance();
        r.m_Chains.clear();
        r.m_Widths.clear();
        r.ClearCache();
    });
}

// Loads a font file once per path and returns its index in m_Faces, or -1 when nothing could be
// read. Faces are never removed, so an index can be kept in chains and font keys. When the vector
// grows, the byte buffers are moved and not copied, so fonts already open on them keep reading
// valid memory.
int FontRasterizer::AddFace(const std::string& path) {
    for (std::size_t i = 0; i < m_Faces.size(); ++i) {
        if (m_Faces[i].path == path) return static_cast<int>(i);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        Debug::LogWarning("Fonts: " + path + " cannot be read");
        return -1;
    }
    m_Faces.push_back({path, std::move(bytes)});
    return static_cast<int>(m_Faces.size()) - 1;
}

bool FontRasterizer::available() {
    Start();
    return m_Latin >= 0;
}

const std::string& FontRasterizer::latinFontPath() {
    Start();
    return m_Latin >= 0 ? m_Faces[static_cast<std::size_t>(m_Latin)].path : m_None;
}

const std::string& FontRasterizer::cjkFontPath() {
    Start();
    return m_Cjk >= 0 ? m_Faces[static_cast<std::size_t>(m_Cjk)].path : m_None;
}

// With a named font as face 2, Latin 0 and CJK 1, the chain is {2, 0, 1}; a name that is not found
// gives {0, 1}. The result is remembered either way, so the file lookup happens once per name
// until the caches are cleared. It is not empty as long as a Latin face exists, which callers rely
// on when they take front(). The reference lasts until m_Chains is cleared.
const std::vector<int>& FontRasterizer::Chain(const std::string& font) {
    if (auto it = m_Chains.find(font); it != m_Chains.end()) return it->second;
    std::vector<int> chain;
    if (!font.empty()) {
        if (auto file = Resources::Find(font, {".ttf", ".otf"})) {
            const int face = AddFace(file->string());
            if (face >= 0) chain.push_back(face);
        }
    }
    for (int face : {m_Latin, m_Cjk}) {
        if (face >= 0 && std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    }
    return m_Chains.emplace(font, std::move(chain)).first->second;
}

// Returns an open font owned by the cache, or null when it cannot be opened; failures are not
// remembered. A later call may close the font to make room, so fetch it again for each use instead
// of holding on to it.
TTF_Font* FontRasterizer::Font(int face, int pixelSize, FontStyle style) {
    // Face from bit 40 up, style from bit 32, size in the low 32 bits, so different combinations
    // do not collide.
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) |
                              (static_cast<std::uint64_t>(static_cast<int>(style)) << 32) |
                              static_cast<std::uint32_t>(pixelSize);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        m_FontLru.splice(m_FontLru.begin(), m_FontLru, it->second.lru);
        return it->second.font;
    }
    const Face& f = m_Faces[static_cast<std::size_t>(face)];
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    // The 1 makes SDL_ttf close rw along with the font. The bytes themselves are not copied, so
    // they must outlive it.
    TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        Debug::LogError("Fonts: " + f.path + " cannot open at " + std::to_string(pixelSize) +
                        " px: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontStyle(font, TtfStyle(style));
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // At the limit, the least recently used font is closed before the new one is recorded.
    if (m_Fonts.size() >= kMaxOpenFonts) {
        const std::uint64_t oldest = m_FontLru.back();
        m_FontLru.pop_back();
        TTF_CloseFont(m_Fonts[oldest].font);
        m_Fonts.erase(oldest);
    }
    m_FontLru.push_front(key);
    m_Fonts[key] = {font, m_FontLru.begin()};
    return font;
}

// Cuts the text into consecutive runs of one face each, covering all of it in order. With a Latin
// and then a CJK face, "Hi ", two Chinese characters and "5" give two runs: "Hi " in Latin, and
// the rest in CJK if that face has the digit. The chain must not be empty.
void FontRasterizer::SplitRuns(std::string_view utf8, const std::vector<int>& chain, int pixelSize,
                               FontStyle style, std::vector<Run>& runs) {
    runs.clear();
    int current = -1;
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t begin = at;
        const char32_t c = utf8::Next(utf8, at);
        // Stay with the current font while it has the character: spaces and digits between
        // Chinese characters keep the Chinese font's look and spacing.
        if (current >= 0) {
            TTF_Font* f = Font(current, pixelSize, style);
            if (f != nullptr && TTF_GlyphIsProvided32(f, c) != 0) continue;
        }
        int pick = -1;
        for (int face : chain) {
            TTF_Font* f = Font(face, pixelSize, style);
            if (f != nullptr && TTF_GlyphIsProvided32(f, c) != 0) {
                pick = face;
                break;
            }
        }
        if (pick < 0) pick = current >= 0 ? current : chain.front();  // drawn as the font's missing glyph
        // Reached when no face has the character and the current one keeps it: the run simply goes
        // on.
        if (pick == current) continue;
        if (current >= 0) runs.push_back({current, utf8.substr(runStart, begin - runStart)});
        current = pick;
        runStart = begin;
    }
    if (current >= 0) runs.push_back({current, utf8.substr(runStart)});
}

// Sums the advances of the runs, so there is no kerning across a change of face. A run whose font
// cannot be opened adds nothing. Empty text or a size of 0 or less gives 0.
float FontRasterizer::LineWidth(std::string_view utf8, const std::string& font, int pixelSize,
                                FontStyle style) {
    if (!available() || pixelSize <= 0 || utf8.empty()) return 0;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    // Built after the clamp, so sizes 600 and 512 share one entry.
    std::string key = Key(utf8, font, pixelSize, style);
    if (auto it = m_Widths.find(key); it != m_Widths.end()) return it->second;
    SplitRuns(utf8, Chain(font), pixelSize, style, m_Runs);
    int width = 0;
    for (const Run& run : m_Runs) {
        if (TTF_Font* f = Font(run.face, pixelSize, style)) width += Advance(f, std::string(run.text));
    }
    if (m_Widths.size() >= kMaxWidths) m_Widths.clear();
    m_Widths.emplace(std::move(key), static_cast<float>(width));
    return static_cast<float>(width);
}

// Only the first face of the chain counts, so fallback characters in a line do not change its
// spacing.
float FontRasterizer::LineHeight(const std::string& font, int pixelSize, FontStyle style) {
    if (!available() || pixelSize <= 0) return 0;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    TTF_Font* f = Font(Chain(font).front(), pixelSize, style);
    return f != nullptr ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

// Looks the line up by key and rasterises it on a miss. Empty results are cached as well, at 0
// bytes. The caller shares ownership, so a line that is evicted later stays alive while someone
// holds it.
std::shared_ptr<const RasterLine> FontRasterizer::RenderLine(std::string_view utf8, const std::string& font,
                                                             int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::string key = Key(utf8, font, pixelSize, style);
    if (auto it = m_LineIndex.find(key); it != m_LineIndex.end()) {
        ++m_Stats.hits;
        m_Lines.splice(m_Lines.begin(), m_Lines, it->second);
        return it->second->line;
    }
    ++m_Stats.misses;
    auto line = Rasterize(utf8, font, pixelSize, style);
    const std::size_t bytes =
        static_cast<std::size_t>(line->width) * static_cast<std::size_t>(line->height) * 4;
    m_Lines.push_front({key, line, bytes});
    // The index key is a view of the string inside the list node, not of the local key. List nodes
    // do not move, so the view holds until the node is erased.
    m_LineIndex.emplace(std::string_view(m_Lines.front().key), m_Lines.begin());
    m_Stats.bytes += bytes;
    Trim();
    m_Stats.entries = m_Lines.size();
    return line;
}

// Renders each run to its own surface, lines them up on a common baseline, merges their alpha and
// writes the result into a texture. Each surface in pieces must be freed on every way out.
std::shared_ptr<const RasterLine> FontRasterizer::Rasterize(std::string_view utf8, const std::string& font,
                                                            int pixelSize, FontStyle style) {
    auto out = std::make_shared<RasterLine>();
    if (!available() || utf8.empty()) return out;
    SplitRuns(utf8, Chain(font), pixelSize, style, m_Runs);

    struct Piece {
        SDL_Surface* surface;
        int x;
        int ascent;
    };
    std::vector<Piece> pieces;
    int x = 0;
    int ascent = 0;
    for (const Run& run : m_Runs) {
        TTF_Font* f = Font(run.face, pixelSize, style);
        if (f == nullptr) continue;
        const std::string text(run.text);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        const int advance = Advance(f, text);
        if (s != nullptr) pieces.push_back({s, x, TTF_FontAscent(f)});
        // The tallest ascent sets the baseline. With ascents 22 and 26, the first run starts 4
        // rows lower than the second.
        ascent = std::max(ascent, TTF_FontAscent(f));
        x += advance;
    }
    int width = x;
    int height = 0;
    for (const Piece& p : pieces) {
        // A glyph may reach past its advance, as slanted ones do, so the picture is widened to
        // hold it.
        width = std::max(width, p.x + p.surface->w);
        height = std::max(height, ascent - p.ascent + p.surface->h);
    }
    // A longer line is cut off here; the bounds checks in the copy loop below then skip the pixels
    // outside.
    width = std::min(width, ImageIO::kMaxDimension);
    height = std::min(height, ImageIO::kMaxDimension);
    out->width = width;
    out->height = height;
    out->ascent = ascent;
    if (width <= 0 || height <= 0 || pieces.empty()) {
        for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
        return out;
    }

    // Coverage, top row first; runs that touch keep the stronger of the two.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const Piece& p : pieces) {
        SDL_Surface* s = p.surface;
        const SDL_PixelFormat* fmt = s->format;
        if (fmt->BytesPerPixel != 4) {
            SDL_FreeSurface(s);
            continue;
        }
        if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
        const int top = ascent - p.ascent;
        for (int sy = 0; sy < s->h; ++sy) {
            const int y = top + sy;
            if (y < 0 || y >= height) continue;
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                              static_cast<std::ptrdiff_t>(sy) * s->pitch);
            for (int sx = 0; sx < s->w; ++sx) {
                const int px = p.x + sx;
                if (px < 0 || px >= width) continue;
                // The text was rendered in white, so only the alpha channel carries the glyph
                // shapes.
                const auto a = static_cast<std::uint8_t>((row[sx] & fmt->Amask) >> fmt->Ashift);
                std::uint8_t& d = alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(px)];
                d = std::max(d, a);
            }
        }
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }

    auto texture = std::make_shared<Texture2D>(width, height);
    texture->name = "Text";
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    std::span<Color32> pixels = texture->pixels();
    // Flips top-first rows to the texture's bottom-first order: at height 30, row 0 goes to row
    // 29. Colour stays white even where alpha is 0, so bilinear sampling does not darken the
    // edges.
    for (int y = 0; y < height; ++y) {
        const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t to = static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
        for (int px = 0; px < width; ++px) {
            pixels[to + static_cast<std::size_t>(px)] =
                Color32{255, 255, 255, alpha[from + static_cast<std::size_t>(px)]};
        }
    }
    out->texture = std::move(texture);
    return out;
}

// Drops lines from the back until both limits hold. It stops at one entry, so the line RenderLine
// has just put in front survives even when it alone exceeds the byte budget.
void FontRasterizer::Trim() {
    while (m_Lines.size() > 1 && (m_Lines.size() > m_MaxEntries || m_Stats.bytes > m_MaxBytes)) {
        CachedLine& oldest = m_Lines.back();
        m_Stats.bytes -= oldest.bytes;
        // The index entry goes first, because its key points into the node that pop_back destroys.
        m_LineIndex.erase(std::string_view(oldest.key));
        m_Lines.pop_back();
        ++m_Stats.evictions;
    }
    m_Stats.entries = m_Lines.size();
}

// Takes effect at once: lines over the new limits are evicted here.
void FontRasterizer::SetCacheBudget(std::size_t maxEntries, std::size_t maxBytes) {
    m_MaxEntries = std::max<std::size_t>(maxEntries, 1);
    m_MaxBytes = maxBytes;
    Trim();
}

// The index is cleared before the lines its keys point into. The hit, miss and eviction counts
// carry on.
void FontRasterizer::ClearCache() {
    m_LineIndex.clear();
    m_Lines.clear();
    m_Stats.bytes = 0;
    m_Stats.entries = 0;
}

}  // namespace oto
