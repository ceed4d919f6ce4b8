#pragma once
// The kinds of Java values a parameter, field or result can have, as the JNI call functions
// tell them apart, and Java's primitive widening between them.
#include <cstdint>

namespace oto {

enum class JniKind : std::uint8_t { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object };

// True when a value of kind `from` passes as `to` without a cast (same kind, or Java's
// widening primitive conversion). Objects are checked against their classes elsewhere.
[[nodiscard]] constexpr bool Widens(JniKind from, JniKind to) {
    if (from == to) return true;
    switch (from) {
        case JniKind::Byte:
            return to == JniKind::Short || to == JniKind::Int || to == JniKind::Long ||
                   to == JniKind::Float || to == JniKind::Double;
        case JniKind::Short:
        case JniKind::Char:
            return to == JniKind::Int || to == JniKind::Long || to == JniKind::Float || to == JniKind::Double;
        case JniKind::Int:
            return to == JniKind::Long || to == JniKind::Float || to == JniKind::Double;
        case JniKind::Long:
            return to == JniKind::Float || to == JniKind::Double;
        case JniKind::Float:
            return to == JniKind::Double;
        default:
            return false;
    }
}

}  // namespace oto
