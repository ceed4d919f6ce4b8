#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace oto {
namespace {

TEST(RandomTest, InitStateRepeatsTheSequence) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 20; ++i) {
            v.push_back(static_cast<float>(Random::Range(0, 1000)));
            v.push_back(Random::Range(-5.0f, 5.0f));
            v.push_back(Random::value());
        }
        return v;
    };
    Random::InitState(1234);
    EXPECT_EQ(Random::seed(), 1234u);
    const auto first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsTop) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(1, 26);  // "from 1 to 25"
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 25);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 25u);  // every value in reach comes up
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::Range(0, 1), 0);
        ASSERT_EQ(Random::Range(5, 5), 5);
        const int reversed = Random::Range(10, 7);  // (7, 10]
        ASSERT_GE(reversed, 8);
        ASSERT_LE(reversed, 10);
    }
    // The full span of int neither overflows nor leaves its bounds.
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(RandomTest, FloatRangeAndValueStayWithinBothEnds) {
    Random::InitState(99);
    struct Case {
        float lo, hi;
    };
    const std::vector<Case> cases = {{0, 1}, {-1, 1}, {0.1f, 0.3f}, {3, 3}, {5, 2}, {-1e6f, 1e6f}, {1e-7f, 2e-7f}};
    for (const auto& c : cases) {
        const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, lo) << c.lo << ".." << c.hi;
            ASSERT_LE(v, hi) << c.lo << ".." << c.hi;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Spread over the whole range, not a corner of it.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);
    }
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

// The top of a float range is a real value, not a near miss: find the draw at which value()
// gives exactly 1, replay up to it, and take a range from that draw instead.
TEST(RandomTest, FloatRangeReachesItsTopExactly) {
    constexpr int kLimit = 5'000'000;
    Random::InitState(3);
    int n = 0;
    while (n < kLimit && Random::value() != 1.0f) ++n;
    ASSERT_LT(n, kLimit) << "value() never gave 1";
    struct Case {
        float lo, hi;
    };
    // With float arithmetic lo + (hi - lo) * 1 misses hi for these.
    for (const auto& c : std::vector<Case>{{-2.3f, 0.7f}, {-0.7f, 1.1f}, {1.3f, 0.35f}, {0, 1}}) {
        Random::InitState(3);
        for (int i = 0; i < n; ++i) (void)Random::value();
        EXPECT_EQ(Random::Range(c.lo, c.hi), std::max(c.lo, c.hi)) << c.lo << ".." << c.hi;
    }
}

}  // namespace
}  // namespace oto
