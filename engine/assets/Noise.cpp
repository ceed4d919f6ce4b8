/*
 * Computes noise from nothing but a point and a seed. Fractal sums octaves of Gradient, which
 * hashes the corners of the lattice cell around the point, lets Dot turn each hash into a slope
 * and blends the corner values with Fade. No state is kept, so the order of calls does not matter.
 */
#include "engine/assets/Noise.h"

#include <algorithm>
#include <cmath>

namespace oto {
namespace {

// The rotations make the order of the coordinates count; unsigned arithmetic wraps, so negative
// coordinates work too. Changing a constant changes the shapes grown from existing seeds.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The twelve edge directions of a cube: no axis is favoured.
float Dot(std::uint32_t hash, float x, float y, float z) {
    switch (hash % 12u) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        default:
            return -y - z;
    }
}

// First and second derivatives are zero at 0 and 1, so neighbouring cells join smoothly. Fade(0.5)
// = 0.125 * 4 = 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Noise::Gradient(const Vector3& p, std::uint32_t seed) {
    // A plain cast would truncate toward zero: -0.25 belongs in cell -1 with fraction 0.75, not in
    // cell 0.
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy),
               iz = static_cast<std::int32_t>(fz);
    const float x = p.x - fx, y = p.y - fy, z = p.z - fz;
    const float u = Fade(x), v = Fade(y), w = Fade(z);
    auto corner = [&](int dx, int dy, int dz) {
        return Dot(Hash(ix + dx, iy + dy, iz + dz, seed), x - static_cast<float>(dx),
                   y - static_cast<float>(dy), z - static_cast<float>(dz));
    };
    const float x00 = math::LerpUnclamped(corner(0, 0, 0), corner(1, 0, 0), u);
    const float x10 = math::LerpUnclamped(corner(0, 1, 0), corner(1, 1, 0), u);
    const float x01 = math::LerpUnclamped(corner(0, 0, 1), corner(1, 0, 1), u);
    const float x11 = math::LerpUnclamped(corner(0, 1, 1), corner(1, 1, 1), u);
    const float y0 = math::LerpUnclamped(x00, x10, v);
    const float y1 = math::LerpUnclamped(x01, x11, v);
    // The edge gradients reach about 1 in magnitude; this keeps the result near [-1, 1].
    return std::clamp(math::LerpUnclamped(y0, y1, w), -1.0f, 1.0f);
}

float Noise::Fractal(const Vector3& p, std::uint32_t seed, int octaves, float lacunarity, float gain) {
    octaves = std::clamp(octaves, 1, 12);
    float sum = 0, amplitude = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // Octaves get different seeds so that they do not repeat one pattern at several scales.
        // The default weights 1, 0.5 and 0.25 are divided out as 1.75.
        sum += amplitude * Gradient(p * frequency, seed + static_cast<std::uint32_t>(i) * 1013u);
        total += amplitude;
        amplitude *= gain;
        frequency *= lacunarity;
    }
    return total > 0 ? sum / total : 0.0f;
}

}  // namespace oto
