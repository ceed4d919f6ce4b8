#pragma once
// Textures of the decoration models: floors, wallpapers, a rug and a painting. Every painter
// tiles without seams (but the rug and the painting) and is seeded, so each run paints alike.
#include <cstdint>

#include "TextureArt.h"

namespace content {

class DecorationArt {
  public:
    // Planks along u in `rows` rows, their joints staggered, with grain streaks.
    static Picture Planks(int size, int rows, const oto::Color& light, const oto::Color& dark,
                          std::uint32_t seed);
    // Two-colour checker of `tiles` x `tiles` squares with thin grout.
    static Picture Checker(int size, int tiles, const oto::Color& a, const oto::Color& b,
                           const oto::Color& grout, std::uint32_t seed);
    // Polished slabs with soft veins and a fine joint.
    static Picture Marble(int size, const oto::Color& stone, const oto::Color& vein, std::uint32_t seed);
    // Herringbone parquet: short blocks zigzagging along v.
    static Picture Herringbone(int size, const oto::Color& light, const oto::Color& dark, std::uint32_t seed);
    // Vertical stripes, `stripes` pairs across.
    static Picture Stripes(int size, int stripes, const oto::Color& a, const oto::Color& b,
                           std::uint32_t seed);
    // Little five-petal flowers scattered in a half-drop repeat.
    static Picture Flowers(int size, const oto::Color& ground, const oto::Color& petal,
                           const oto::Color& heart, std::uint32_t seed);
    // A diamond lattice with a dot in every diamond.
    static Picture Lattice(int size, const oto::Color& ground, const oto::Color& line, std::uint32_t seed);
    // A rug: fringe-free border bands, a field with a small motif and a medallion.
    static Picture Rug(int width, int height, const oto::Color& field, const oto::Color& border,
                       const oto::Color& accent, std::uint32_t seed);
    // A small landscape: sky, sun, hills and a lake, upright on a plane turned up to face the
    // room (whose v runs downward).
    static Picture Landscape(int width, int height, std::uint32_t seed);
};

}  // namespace content
