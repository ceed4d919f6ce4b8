/*
 * Computes easing curves and converts between curves and their names. EaseValue picks a formula by
 * enum value, using the helpers for the bounce, elastic and power families. Progress is meant to
 * run from 0 to 1 and is not clamped in general; each curve leads from 0 to 1, within float
 * rounding, while Back and Elastic curves may leave that range on the way. The functions keep no
 * state between calls, and both name lookups share one table indexed by enum value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace oto {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

float OutBounce(float t) {
    // Four parabolas of equal steepness. As n = d * d, the first reaches exactly 1 at t = 1 / d,
    // where the next begins. For t = 0.5 the second applies: 7.5625 * 0.04545^2 + 0.75 is about
    // 0.7656.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// OutBounce turned around in both time and value.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Penner's phase shift: with an amplitude of 1 the curve starts a quarter period in.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised in the caller's variable as well: below 1 the curve could not reach
    // its end value, and asin would get an argument above 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // An amplitude of 2 gives asin(0.5), a twelfth of the period; exactly 1 gives a quarter,
    // agreeing with the branch above.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// The ends are returned exactly, free of rounding in pow and sin. A period of zero or less selects
// the default of 0.3.
float InElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.3f;
    const float s = ElasticShift(a, p);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.3f;
    const float s = ElasticShift(a, p);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

// Time is remapped to -1..1, so t = 0.25 becomes -0.5. Both halves meet at 0.5 in the middle, and
// the default period is longer, 0.45.
float InOutElastic(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= 0.0f) p = 0.45f;
    const float s = ElasticShift(a, p);
    t = 2.0f * t - 1.0f;
    if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// The power curves share one shape: In = t^n, Out mirrors it, InOut joins both halves.
float InPow(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPow(float t, int n) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(n));
}
float InOutPow(float t, int n) {
    // For n = 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, static_cast<float>(n))
                    : 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, static_cast<float>(n));
}

// Keeps letters and digits in lower case and drops a leading "ease", so "Ease In-Out Quad" becomes
// "inoutquad". The word "ease" alone is kept.
std::string Normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
    return out;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Any negative value asks for the default, while zero is a real setting: Back curves then lose
    // their overshoot and InBack is plain t^3.
    const float s = overshootOrAmplitude < 0.0f ? kDefaultOvershoot : overshootOrAmplitude;
    const float a = overshootOrAmplitude < 0.0f ? 1.0f : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // The formula alone would give 2^-10, about 0.001, at the start, so zero is returned
            // explicitly.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            // The max keeps sqrt from a negative argument when t is slightly above 1.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)))
                       : 0.5f *
                             (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, a, period);
        case Ease::OutElastic:
            return OutElastic(t, a, period);
        case Ease::InOutElastic:
            return InOutElastic(t, a, period);
        case Ease::InBack:
            // Dips below zero early on: with s = 2, t = 0.5 gives 0.25 * (1.5 - 2) = -0.125.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half spans only half the range, so the overshoot is enlarged; the halves still
            // meet at 0.5 for any k.
            const float k = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only for a value outside the enum, which behaves as Linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    // The enum value is the table index, so kNames must keep the enum's order.
    return (i >= 0 && i < kEaseCount) ? kNames[static_cast<size_t>(i)] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string wanted = Normalized(name);
    // The cast matters because isalnum is undefined for negative char values, which UTF-8 bytes
    // can be.
    if (wanted.empty()) return std::nullopt;
    for (int i = 0; i < kEaseCount; ++i) {
        // Table names pass through the same normalization, so case and punctuation never decide a
        // match.
        if (Normalized(kNames[static_cast<size_t>(i)]) == wanted) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace oto
