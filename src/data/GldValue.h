#pragma once
// How the table readers turn cell text into numbers, and the zero-padded numbers in the names
// of icons and text keys.
#include <optional>
#include <string>
#include <string_view>

class GldValue {
  public:
    // An integer written in decimal: optional spaces around it, an optional sign, digits only,
    // inside the 32-bit range. Anything else gives nothing.
    [[nodiscard]] static std::optional<int> ParseInt(std::string_view pText);
    // ParseInt, with 0 for text that is not such an integer.
    [[nodiscard]] static int ParseIntOrZero(std::string_view pText);
    // pValue with at least three digits: 7 -> "007", 1234 -> "1234", -2 -> "-002".
    [[nodiscard]] static std::string Digits3(int pValue);
};
