#pragma once
// The languages the game ships texts for, with the text resource of each and the choice made
// from the device's system language.
#include <optional>
#include <string_view>

#include "engine/device/Application.h"

enum class GameLanguage : int {
    English = 0,
    ChineseSimplified = 1,
    ChineseTraditional = 2,  // shares the simplified texts; never chosen from the system language
    Japanese = 3,
    Korean = 4,
    Russia = 5,
    French = 6,
    Italien = 7,
    German = 8,
    Spanish = 9,
    Portuguese = 10,
};

// The per-language text resource: "language_en", "language_zh_hans", ... A value outside the
// enumeration gives the English resource.
[[nodiscard]] std::string_view GameLanguageResource(GameLanguage language);

// Chinese in any script reads the simplified texts; a language without texts of its own
// (or an unknown one) reads English.
[[nodiscard]] GameLanguage GameLanguageFromSystem(oto::SystemLanguage language);

[[nodiscard]] std::string_view ToString(GameLanguage language);
[[nodiscard]] std::optional<GameLanguage> GameLanguageFromName(std::string_view name);
