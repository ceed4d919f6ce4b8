/*
 * Turns table cell text into ints and ints into zero-padded text. ParseIntOrZero goes through
 * ParseInt, so an empty cell and a malformed one both read as 0.
 */
#include "src/data/GldValue.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<int> GldValue::ParseInt(std::string_view pText) {
    while (!pText.empty() && IsSpace(pText.front())) {
        pText.remove_prefix(1);
    }
    while (!pText.empty() && IsSpace(pText.back())) {
        pText.remove_suffix(1);
    }
    bool negative = false;
    if (!pText.empty() && (pText.front() == '+' || pText.front() == '-')) {
        negative = pText.front() == '-';
        // The sign is removed by hand because from_chars does not accept a leading '+'.
        pText.remove_prefix(1);
    }
    if (pText.empty()) {
        return std::nullopt;
    }
    long long magnitude = 0;
    const char* end = pText.data() + pText.size();
    const auto [ptr, ec] = std::from_chars(pText.data(), end, magnitude);
    // "--5" arrives here as "-5", which from_chars reads as a negative magnitude.
    if (ec != std::errc() || ptr != end || magnitude < 0) {
        return std::nullopt;  // not digits only, or far too large
    }
    // Negated in 64 bits, so "-2147483648" passes although 2147483648 exceeds int.
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

int GldValue::ParseIntOrZero(std::string_view pText) {
    return ParseInt(pText).value_or(0);
}

std::string GldValue::Digits3(int pValue) {
    // Widened first: the lowest int has no positive counterpart in int.
    const long long magnitude = std::llabs(static_cast<long long>(pValue));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    return pValue < 0 ? "-" + digits : digits;
}
