#include "engine/device/jni/JniSignature.h"

#include <algorithm>

namespace oto {
namespace {

// Reads one type at `pos` and moves past it; `allowVoid` only for a method's result.
std::optional<JniTypeDescriptor> ReadType(std::string_view s, std::size_t& pos, bool allowVoid) {
    if (pos >= s.size()) return std::nullopt;
    const std::size_t start = pos;
    std::size_t dims = 0;
    while (pos < s.size() && s[pos] == '[') {
        ++dims;
        ++pos;
    }
    if (pos >= s.size()) return std::nullopt;
    JniTypeDescriptor type;
    const char c = s[pos++];
    switch (c) {
        case 'Z':
            type.kind = JniKind::Boolean;
            break;
        case 'B':
            type.kind = JniKind::Byte;
            break;
        case 'C':
            type.kind = JniKind::Char;
            break;
        case 'S':
            type.kind = JniKind::Short;
            break;
        case 'I':
            type.kind = JniKind::Int;
            break;
        case 'J':
            type.kind = JniKind::Long;
            break;
        case 'F':
            type.kind = JniKind::Float;
            break;
        case 'D':
            type.kind = JniKind::Double;
            break;
        case 'V':
            if (!allowVoid || dims > 0) return std::nullopt;
            type.kind = JniKind::Void;
            return type;
        case 'L': {
            const std::size_t end = s.find(';', pos);
            if (end == std::string_view::npos || end == pos) return std::nullopt;
            pos = end + 1;
            type.kind = JniKind::Object;
            break;
        }
        default:
            return std::nullopt;
    }
    if (dims == 0 && type.kind != JniKind::Object) return type;
    type.kind = JniKind::Object;
    // Class.forName names arrays by their descriptor with dots, plain classes without the L;.
    std::string text(s.substr(start, pos - start));
    std::replace(text.begin(), text.end(), '/', '.');
    type.className = dims > 0 ? text : text.substr(1, text.size() - 2);
    return type;
}

}  // namespace

std::optional<JniMethodDescriptor> ParseMethodDescriptor(std::string_view signature) {
    if (signature.empty() || signature[0] != '(') return std::nullopt;
    JniMethodDescriptor method;
    std::size_t pos = 1;
    while (pos < signature.size() && signature[pos] != ')') {
        auto param = ReadType(signature, pos, false);
        if (!param) return std::nullopt;
        method.params.push_back(std::move(*param));
    }
    if (pos >= signature.size()) return std::nullopt;
    ++pos;
    auto result = ReadType(signature, pos, true);
    if (!result || pos != signature.size()) return std::nullopt;
    method.result = std::move(*result);
    return method;
}

std::optional<JniTypeDescriptor> ParseFieldDescriptor(std::string_view signature) {
    std::size_t pos = 0;
    auto type = ReadType(signature, pos, false);
    if (!type || pos != signature.size()) return std::nullopt;
    return type;
}

}  // namespace oto
