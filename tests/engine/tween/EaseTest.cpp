// Penner's curves against values worked out by hand from their closed forms, and the names the
// game writes them by.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace oto {
namespace {

// Pins the easing curves by value and by name. One test walks a table of Sample rows through
// EaseValue, one checks both ends of each curve, one passes the extra shape arguments, and one
// sends names through EaseName and EaseFromName. The loops cast 0 to kEaseCount - 1 to Ease, so
// the enumerators must stay contiguous from zero and kEaseCount must count them.
struct Sample {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, MatchesPennerValues) {
    const Sample samples[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Sample& s : samples) {
        // The table is rounded to seven decimals, so 2e-6 allows for that and for float error.
        // InOutQuad at 0.75 is 1 - (2 * 0.25)^2 / 2 = 0.875.
        EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 2e-6f) << EaseName(s.ease) << " at " << s.t;
    }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // The plain exponential 2^(10(t - 1)) is still about 0.00098 at t = 0, far outside 1e-6,
        // so such a curve needs its end points brought to 0 and 1.
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
    }
}

// The third argument is the overshoot for a back curve and the amplitude for an elastic one, whose
// period comes fourth.
TEST(EaseTest, OvershootAndElasticSettingsChangeTheCurve) {
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // no overshoot: a cubic
    // Amplitude 2, period 0.4: s = 0.4 / 2pi * asin(1/2) = 1/30.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 2.0f, 0.4f),
                1.0f + 2.0f / 32.0f * std::sin((0.5f - 1.0f / 30.0f) * 5.0f * 3.14159265f), 1e-5f);
}

TEST(EaseTest, NamesRoundTripAndAcceptTheGamesSpellings) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    // Case, hyphens, underscores and a leading "ease" make no difference to the match.
    const std::pair<std::string, Ease> spellings[] = {
        {"OutBack", Ease::OutBack},         {"outback", Ease::OutBack},     {"ease-out-back", Ease::OutBack},
        {"easeInOutQuad", Ease::InOutQuad}, {"EASE_IN_QUAD", Ease::InQuad}, {"linear", Ease::Linear},
    };
    for (const auto& [name, ease] : spellings) EXPECT_EQ(EaseFromName(name), ease) << name;
    // Each of these must fail as a whole: "ease" has nothing after the prefix, and "InQuadratic"
    // only begins with a known name.
    for (const char* bad : {"", "ease", "InQuadratic", "Out", "Flash"})
        EXPECT_FALSE(EaseFromName(bad)) << bad;
}

}  // namespace
}  // namespace oto
