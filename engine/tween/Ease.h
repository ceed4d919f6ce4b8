#pragma once
// Robert Penner's easing curves, named as the game names them ("InQuad", "OutBack"...).
// Each maps elapsed time in [0, 1] to progress; 0 gives 0 and 1 gives 1, while Back and
// Elastic overshoot in between.
#include <optional>
#include <string_view>

namespace oto {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Back curves overshoot by this much unless told otherwise (Penner's 10% overshoot).
inline constexpr float kDefaultOvershoot = 1.70158f;
// Asks for the curve's own setting: Back's overshoot above, an Elastic amplitude of 1.
inline constexpr float kEaseDefault = -1.0f;

// `overshootOrAmplitude` is the overshoot of Back curves and the amplitude of Elastic ones
// (amplitudes below 1 count as 1); negative means the curve's own default. `period` is the
// Elastic period, 0 for Penner's default (0.3, or 0.45 for InOutElastic). Other curves ignore
// both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kEaseDefault, float period = 0.0f);

// "InQuad"; the enumerator's own name.
std::string_view EaseName(Ease ease);

// Accepts the enumerator names in any letter case, with or without an "ease" prefix and with
// any dashes, underscores or spaces: "OutBack", "outback", "ease-out-back", "easeOutBack".
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace oto
