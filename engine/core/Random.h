#pragma once
// The engine's one random generator. Seeded from the clock unless a seed is given (--seed N),
// so that a run can be replayed.
#include <cstdint>
#include <random>

namespace oto {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static void InitFromClock();
    [[nodiscard]] static std::uint32_t seed() { return s_Seed; }

    // [min, max): the top is excluded. max == min gives min; max < min gives (max, min].
    static int Range(int minInclusive, int maxExclusive);
    // [min, max]: both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    static float value();

    static std::mt19937& Generator() { return s_Engine; }

private:
    static inline std::uint32_t s_Seed = 5489u;
    static inline std::mt19937 s_Engine{5489u};
};

}  // namespace oto
