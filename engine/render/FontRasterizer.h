#pragma once
// Text in real fonts through SDL2_ttf, for measuring and for drawing. Needs no window: fonts
// are files, and rendered lines are Texture2D pixels that reach the GPU when a context first
// samples them.
//
// Fonts: a font named by resource path ("Fonts/Title" finds resources/Fonts/Title.ttf or .otf)
// is used when it exists; any other name ("Arial", the toolkit's default) gets DejaVu Sans.
// Characters the font lacks fall back, run by run, to the next font that has them: DejaVu Sans,
// then a CJK font (Droid Sans Fallback, else WenQuanYi or Noto CJK), so that a line with Chinese
// in it draws its Latin part in the Latin font and its Chinese part in the CJK one. Bold and
// italic are FreeType's synthetic styles. Sizes are pixels per em.
//
// Rendered lines are cached by text, font, size and style; the least recently used go when the
// cache passes its entry or byte budget. Main thread only.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextMeasurer.h"

struct _TTF_Font;

namespace oto {

class Texture2D;

// One line of text as a picture: white pixels whose alpha is the glyphs' coverage, bottom row
// first like every Texture2D.
struct RasterLine {
    std::shared_ptr<Texture2D> texture;  // null for a line with nothing to show
    int width = 0;                       // pixels
    int height = 0;
    int ascent = 0;  // pixels from the top row to the baseline
};

class FontRasterizer {
  public:
    static FontRasterizer& Instance();

    // A Latin font was found: text can be measured and drawn.
    [[nodiscard]] bool available();
    // The font files in use ("" when missing).
    [[nodiscard]] const std::string& latinFontPath();
    [[nodiscard]] const std::string& cjkFontPath();

    // The advance of one line (no line breaks) at `pixelSize` pixels per em.
    [[nodiscard]] float LineWidth(std::string_view utf8, const std::string& font, int pixelSize,
                                  FontStyle style);
    // Baseline to baseline for the font at that size.
    [[nodiscard]] float LineHeight(const std::string& font, int pixelSize, FontStyle style);
    // The line drawn (cached). Never null; the picture is empty when nothing can be drawn.
    [[nodiscard]] std::shared_ptr<const RasterLine> RenderLine(std::string_view utf8, const std::string& font,
                                                               int pixelSize, FontStyle style);

    struct CacheStats {
        long hits = 0;
        long misses = 0;
        long evictions = 0;
        std::size_t entries = 0;
        std::size_t bytes = 0;
    };
    [[nodiscard]] const CacheStats& cacheStats() const { return m_Stats; }
    // The rendered-line cache's limits (at least one entry is always kept).
    void SetCacheBudget(std::size_t maxEntries, std::size_t maxBytes);
    void ClearCache();

    // Sizes are clamped to this many pixels per em.
    static constexpr int kMaxPixelSize = 512;

  private:
    FontRasterizer() = default;
    struct Face {
        std::string path;
        std::vector<unsigned char> bytes;  // the file, which open fonts read from
    };
    struct OpenFont {
        _TTF_Font* font = nullptr;
        std::list<std::uint64_t>::iterator lru;
    };
    struct Run {
        int face;
        std::string_view text;
    };
    struct CachedLine {
        std::string key;
        std::shared_ptr<const RasterLine> line;
        std::size_t bytes = 0;
    };

    void Start();
    int AddFace(const std::string& path);
    // The faces to try for a font name, best first.
    const std::vector<int>& Chain(const std::string& font);
    _TTF_Font* Font(int face, int pixelSize, FontStyle style);
    void SplitRuns(std::string_view utf8, const std::vector<int>& chain, int pixelSize, FontStyle style,
                   std::vector<Run>& runs);
    std::shared_ptr<const RasterLine> Rasterize(std::string_view utf8, const std::string& font, int pixelSize,
                                                FontStyle style);
    void Trim();

    bool m_Started = false;
    std::vector<Face> m_Faces;
    int m_Latin = -1;
    int m_Cjk = -1;
    std::string m_None;
    std::unordered_map<std::string, std::vector<int>> m_Chains;
    std::unordered_map<std::uint64_t, OpenFont> m_Fonts;
    std::list<std::uint64_t> m_FontLru;  // most recent first
    std::unordered_map<std::string, float> m_Widths;

    std::list<CachedLine> m_Lines;  // most recent first
    std::unordered_map<std::string_view, std::list<CachedLine>::iterator> m_LineIndex;
    std::size_t m_MaxEntries = 1024;
    std::size_t m_MaxBytes = 32u << 20;
    CacheStats m_Stats;
    std::vector<Run> m_Runs;
};

}  // namespace oto
