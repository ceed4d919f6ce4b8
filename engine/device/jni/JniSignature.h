#pragma once
// JNI type descriptors: "(Ljava/lang/String;I)V" for a method, "I" or "[Ljava/lang/String;" for
// a field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/jni/JniKind.h"

namespace oto {

struct JniTypeDescriptor {
    JniKind kind = JniKind::Void;
    std::string className;  // for objects, as Class.forName takes it: "java.lang.String", "[I"
};

struct JniMethodDescriptor {
    std::vector<JniTypeDescriptor> params;
    JniTypeDescriptor result;
};

// Null when the text is not a well-formed descriptor.
[[nodiscard]] std::optional<JniMethodDescriptor> ParseMethodDescriptor(std::string_view signature);
[[nodiscard]] std::optional<JniTypeDescriptor> ParseFieldDescriptor(std::string_view signature);

}  // namespace oto
