#pragma once
// Smooth seeded 3D noise for procedural shapes: the same seed and point give the same value on
// every run and platform (integer hashing, no tables or global state).
#include <cstdint>

#include "engine/math/Math3D.h"

namespace oto {

class Noise {
  public:
    // Gradient noise in about [-1, 1], zero at the lattice points, smooth (C2) everywhere.
    static float Gradient(const Vector3& p, std::uint32_t seed);
    // Octaves of Gradient, each `lacunarity` times finer and `gain` times weaker, scaled back
    // into about [-1, 1]. At least one octave.
    static float Fractal(const Vector3& p, std::uint32_t seed, int octaves = 3, float lacunarity = 2.0f,
                         float gain = 0.5f);
};

}  // namespace oto
