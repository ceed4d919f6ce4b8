#pragma once
// Generated textures: an RGBA8 picture (bottom row first, as textures hold them) and the
// painters for the clinic's surfaces. Everything is seeded, so each run paints the same pixels.
#include <cstdint>
#include <vector>

#include "engine/assets/Mesh.h"
#include "engine/math/Math3D.h"
#include "engine/render/Color32.h"

namespace content {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<oto::Color32> pixels;

    Picture(int w, int h, const oto::Color& fill);
    void Set(int x, int y, const oto::Color& c);
    [[nodiscard]] oto::Color Get(int x, int y) const;
};

class TextureArt {
  public:
    // Square floor tiles with grout lines, each tile a touch different.
    static Picture FloorTiles(int size, int tiles, const oto::Color& tile, const oto::Color& grout, std::uint32_t seed);
    // Bottom to top, with a faint plaster noise.
    static Picture WallGradient(int width, int height, const oto::Color& bottom, const oto::Color& top, std::uint32_t seed);
    // Near white with soft blotches and pores, to be tinted by the material colour.
    static Picture SkinNoise(int size, float strength, std::uint32_t seed);
    // Long grain along u.
    static Picture WoodGrain(int size, const oto::Color& light, const oto::Color& dark, std::uint32_t seed);
    // A fabric weave for clothes, near white.
    static Picture Fabric(int size, std::uint32_t seed);
    // The mesh's vertex colours painted into its texture space (each triangle by its UVs), with
    // soft noise over them; texels no triangle covers take the nearest painted colour's tone.
    static Picture BakeVertexColors(const oto::Mesh& mesh, int size, const oto::Color& background, float noise,
                                    std::uint32_t seed);
};

}  // namespace content
