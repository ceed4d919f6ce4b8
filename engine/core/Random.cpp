#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace oto {

void Random::InitState(std::uint32_t seed) {
    s_Seed = seed;
    s_Engine.seed(seed);
}

void Random::InitFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    InitState(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive == minInclusive) return minInclusive;
    if (maxExclusive > minInclusive) {
        std::uniform_int_distribution<long long> d(minInclusive, static_cast<long long>(maxExclusive) - 1);
        return static_cast<int>(d(s_Engine));
    }
    std::uniform_int_distribution<long long> d(static_cast<long long>(maxExclusive) + 1, minInclusive);
    return static_cast<int>(d(s_Engine));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    const double t = value();
    // In float, min + (max - min) * 1 can land one step off max (either side): work in double,
    // where that sum of two floats is exact, and keep the result inside the range.
    const double v = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    return std::clamp(static_cast<float>(v), minInclusive, maxInclusive);
}

float Random::value() {
    // 24 bits of the draw over 2^24 - 1, so that 0 and 1 are both reachable.
    const std::uint32_t bits = s_Engine() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

}  // namespace oto
