/*
 * Paints textures texel by texel on the CPU. The painters share one pattern: make a Picture,
 * compute a colour from position and seeded noise, and store it with Set. Their noise comes mostly
 * from TiledNoise, with periods that divide the picture so that opposite edges meet.
 * BakeVertexColors differs in drawing a mesh's triangles first and then laying noise over the
 * result in a second pass.
 */
#include "TextureArt.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Noise.h"

namespace content {

using oto::Color;
using oto::Color32;
using oto::Noise;
using oto::Vector3;

Picture::Picture(int w, int h, const Color& fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), Color32::FromColor(fill)) {}

void Picture::Set(int x, int y, const Color& c) {
    // Texels outside the picture are dropped, so a painter may run past an edge without its own
    // bounds check.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = Color32::FromColor(c);
}

Color Picture::Get(int x, int y) const {
    // Reads past an edge repeat the edge texel. This needs a picture of at least 1 x 1, since
    // clamp has no valid range when width or height is 0.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)].ToColor();
}

namespace {

Color Scaled(const Color& c, float k) {
    // Channels are held to 0..1 after scaling, so a factor above 1 saturates; alpha passes through
    // unscaled.
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Noise that repeats every `period` units in x and y, so tiled textures have no seams.
float TiledNoise(float x, float y, float period, std::uint32_t seed, int octaves) {
    // One period of x or y is one full turn, so x and x + period land on the same point of the
    // noise. The radius below makes the circle's circumference equal to the period, which keeps
    // the noise's detail at the same texel scale whatever the period is.
    const float tx = x / period * 2.0f * oto::math::PI;
    const float ty = y / period * 2.0f * oto::math::PI;
    const float r = period / (2.0f * oto::math::PI);
    // A torus in 4D folded into 3D: two circles, the second offset by the seed.
    const Vector3 p{r * std::cos(tx), r * std::sin(tx) + r * std::cos(ty), r * std::sin(ty)};
    return Noise::Fractal(p, seed, octaves);
}

}  // namespace

Picture TextureArt::FloorTiles(int size, int tiles, const Color& tile, const Color& grout, std::uint32_t seed) {
    Picture pic(size, size, tile);
    // Whole-number division: size must be at least tiles, or cell is 0 and the divisions below
    // fail. A size that is a multiple of tiles keeps the last tile whole. With size 512 and 4
    // tiles, cell is 128 and line is 4, so grout takes texels 0 to 3 of a cell and the bevel 4 to
    // 11.
    const int cell = size / tiles;
    const int line = std::max(1, cell / 32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = x / cell;
            const int cy = y / cell;
            const int lx = x % cell;
            const int ly = y % cell;
            // Sampled by cell index, so a whole tile gets one shade. The 0.5 in z keeps samples
            // off the lattice points where gradient noise is zero: cell (1, 1) gives x = 2.0 and y
            // = 2.0.
            const float shade = 1.0f + 0.035f * Noise::Gradient({cx * 1.7f + 0.3f, cy * 1.3f + 0.7f, 0.5f}, seed);
            const float speck = 0.025f * TiledNoise(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size) / 8.0f, seed + 1, 3);
            Color c = Scaled(tile, shade + speck);
            // Grout lies on the low x and low y sides of a cell; the next cell, or the next repeat
            // of the texture, closes the other two sides.
            const bool onGrout = lx < line || ly < line;
            if (onGrout) c = grout;
            // A soft bevel by the grout.
            else if (lx < line * 3 || ly < line * 3) c = Scaled(c, 0.97f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture TextureArt::WallGradient(int width, int height, const Color& bottom, const Color& top, std::uint32_t seed) {
    Picture pic(width, height, bottom);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the bottom row to 1 in the top row; the max avoids dividing by zero for a
        // picture one row high.
        const float t = static_cast<float>(y) / static_cast<float>(std::max(1, height - 1));
        // Smoothstep flattens the blend near both ends: a quarter of the way up, t = 0.25 gives a
        // weight of about 0.16.
        const Color base = Color::Lerp(bottom, top, t * t * (3 - 2 * t));
        for (int x = 0; x < width; ++x) {
            const float n = TiledNoise(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width) / 4.0f, seed, 3);
            pic.Set(x, y, Scaled(base, 1.0f + 0.015f * n));
        }
    }
    return pic;
}

Picture TextureArt::SkinNoise(int size, float strength, std::uint32_t seed) {
    Picture pic(size, size, Color::white);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float blotch = TiledNoise(static_cast<float>(x), static_cast<float>(y), s / 3.0f, seed, 3);
            const float pore = TiledNoise(static_cast<float>(x), static_cast<float>(y), s / 24.0f, seed + 5, 2);
            // Blotches lean red, pores darken.
            const float k = 1.0f - strength * (0.5f + 0.5f * blotch) * 0.6f - strength * 0.25f * std::max(0.0f, pore);
            // Green and blue lose more than red where blotches are strong. With strength 0.2,
            // blotch 1 and pore 0, k is 0.88, green 0.81 and blue 0.80. High strengths can push
            // the two below zero, hence the clamps.
            Color c{k, k - strength * 0.35f * (0.5f + 0.5f * blotch), k - strength * 0.4f * (0.5f + 0.5f * blotch), 1};
            c.g = std::clamp(c.g, 0.0f, 1.0f);
            c.b = std::clamp(c.b, 0.0f, 1.0f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

Picture TextureArt::WoodGrain(int size, const Color& light, const Color& dark, std::uint32_t seed) {
    Picture pic(size, size, light);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float warp = TiledNoise(static_cast<float>(x), static_cast<float>(y), s / 2.0f, seed, 3);
            // The 18 half turns make nine full waves over the height, so the bottom and top rows
            // still meet. Changing 18 to an odd number would leave a seam. Warp bends the bands,
            // and squaring ring below narrows the dark ones.
            const float ring = 0.5f + 0.5f * std::sin((static_cast<float>(y) / s * 18.0f + warp * 2.5f) * oto::math::PI);
            // Multiplying y by 6 squeezes the noise across the grain and leaves streaks along x.
            // It spans 48 whole periods over the height, so it still tiles.
            const float fine = 0.5f + 0.5f * TiledNoise(static_cast<float>(x), static_cast<float>(y) * 6.0f, s / 8.0f, seed + 3, 2);
            pic.Set(x, y, Color::Lerp(light, dark, 0.55f * ring * ring + 0.25f * fine));
        }
    }
    return pic;
}

Picture TextureArt::Fabric(int size, std::uint32_t seed) {
    Picture pic(size, size, Color::white);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A checker of 2 x 2 texel blocks, which repeats every 4 texels; a size that is a
            // multiple of 4 keeps it unbroken across edges.
            const float weave = ((x / 2 + y / 2) % 2 == 0) ? 1.0f : 0.95f;
            const float n = TiledNoise(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size) / 4.0f, seed, 2);
            const float k = weave * (0.96f + 0.04f * n);
            pic.Set(x, y, {k, k, k, 1});
        }
    }
    return pic;
}

Picture TextureArt::BakeVertexColors(const oto::Mesh& mesh, int size, const Color& background, float noise,
                                     std::uint32_t seed) {
    Picture pic(size, size, background);
    std::vector<std::uint8_t> painted(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    // Both arrays are indexed by vertex below, so a mesh lacking a UV or a colour per vertex is
    // not drawn, and the result is the background with noise.
    if (mesh.uv.size() == mesh.vertices.size() && mesh.colors.size() == mesh.vertices.size()) {
        const float s = static_cast<float>(size);
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const std::uint32_t i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
            oto::Vector2 p[3];
            for (int k = 0; k < 3; ++k) p[k] = mesh.uv[i[k]] * s;
            // Triangles crossing a seam repeat the texture: wrap them back where they belong.
            const float minX = std::min({p[0].x, p[1].x, p[2].x});
            const float maxX = std::max({p[0].x, p[1].x, p[2].x});
            const float minY = std::min({p[0].y, p[1].y, p[2].y});
            const float maxY = std::max({p[0].y, p[1].y, p[2].y});
            // A triangle wider or taller than half the picture is left out, as it would smear
            // colour across it. At size 512, one running from u 0.02 to 0.98 spans about 491
            // texels.
            if (maxX - minX > s * 0.5f || maxY - minY > s * 0.5f) continue;
            // Twice the signed area in texels. Dividing the weights by it makes them positive
            // inside the triangle for either winding; a near-zero area is skipped because of that
            // division.
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            if (std::fabs(area) < 1e-9f) continue;
            for (int y = static_cast<int>(std::floor(minY)) - 1; y <= static_cast<int>(std::ceil(maxY)) + 1; ++y) {
                for (int x = static_cast<int>(std::floor(minX)) - 1; x <= static_cast<int>(std::ceil(maxX)) + 1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    const float py = static_cast<float>(y) + 0.5f;
                    float w1 = ((px - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (py - p[0].y)) / area;
                    float w2 = ((p[1].x - p[0].x) * (py - p[0].y) - (px - p[0].x) * (p[1].y - p[0].y)) / area;
                    float w0 = 1.0f - w1 - w2;
                    // A texel's width of slack, so neighbouring triangles leave no cracks.
                    const float slack = -1.5f / std::sqrt(std::fabs(area));
                    // In a right triangle with legs of 10 texels, area is 100 and slack is -0.15,
                    // which reaches 1.5 texels past a leg.
                    if (w0 < slack || w1 < slack || w2 < slack) continue;
                    // Outside the edge a weight is negative and would push the colour beyond the
                    // corners' range. Clamping and then dividing by the sum keeps it a blend of
                    // them. The weights added up to 1 before, so the sum cannot fall below 1.
                    w0 = std::max(w0, 0.0f);
                    w1 = std::max(w1, 0.0f);
                    w2 = std::max(w2, 0.0f);
                    const float sum = w0 + w1 + w2;
                    // The remainder of a negative number is negative in C++, so size is added
                    // first: x = -1 at size 512 becomes 511. Columns wrap around while rows stop
                    // at the edge.
                    const int wx = ((x % size) + size) % size;
                    const int wy = std::clamp(y, 0, size - 1);
                    const Color& a = mesh.colors[i[0]];
                    const Color& b = mesh.colors[i[1]];
                    const Color& c = mesh.colors[i[2]];
                    const Color mixed{(a.r * w0 + b.r * w1 + c.r * w2) / sum, (a.g * w0 + b.g * w1 + c.g * w2) / sum,
                                      (a.b * w0 + b.b * w1 + c.b * w2) / sum, 1};
                    pic.Set(wx, wy, mixed);
                    painted[static_cast<size_t>(wy) * static_cast<size_t>(size) + static_cast<size_t>(wx)] = 1;
                }
            }
        }
    }
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float blotch = TiledNoise(static_cast<float>(x), static_cast<float>(y), s / 4.0f, seed, 3);
            const float fine = TiledNoise(static_cast<float>(x), static_cast<float>(y), s / 40.0f, seed + 9, 2);
            // A texel's new colour depends on that texel alone, so the picture can be updated in
            // place.
            Color c = pic.Get(x, y);
            const float k = 1.0f + noise * (0.6f * blotch + 0.4f * fine);
            c = Scaled(c, k);
            // Blotches lean a touch redder.
            c.g = std::clamp(c.g - noise * 0.3f * std::max(0.0f, blotch), 0.0f, 1.0f);
            pic.Set(x, y, c);
        }
    }
    return pic;
}

}  // namespace content
