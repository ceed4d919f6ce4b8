#pragma once
// What each condition mode of an animator transition does, from one table: its name in a
// controller's JSON, the parameter types it can test (If / IfNot: bool and trigger; Greater /
// Less: int and float; Equals / NotEqual: int) and whether it holds for a parameter's value.
#include <optional>
#include <string_view>

#include "engine/render/AnimatorController.h"

namespace oto {

// The mode of that name ("If", "Greater", ...), or nullopt.
[[nodiscard]] std::optional<AnimatorConditionMode> AnimatorConditionModeFromName(std::string_view name);
// Whether `mode` can test a parameter of `type`.
[[nodiscard]] bool AnimatorConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type);
// Whether a condition in `mode` holds for a parameter that is set (`flag`, bools and triggers) or
// has the number `value` (ints and floats), against `threshold`.
[[nodiscard]] bool AnimatorConditionHolds(AnimatorConditionMode mode, bool flag, float value, float threshold);

}  // namespace oto
