#pragma once
// The light of a level's ear scene. The value's name in lower case ("normal", "dark") ends the
// names of the material variants made for that light.
#include <cstdint>
#include <string_view>

enum class LightType : std::int32_t { Normal = 0, Dark = 50 };

[[nodiscard]] constexpr std::string_view LightTypeName(LightType pType) {
    return pType == LightType::Dark ? "Dark" : "Normal";
}
[[nodiscard]] constexpr std::string_view LightTypeSuffix(LightType pType) {
    return pType == LightType::Dark ? "dark" : "normal";
}
