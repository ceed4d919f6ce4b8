#pragma once
// Java exceptions as error text.
#include <jni.h>

#include <string>

namespace oto {

// Clears the pending Java exception, if any, and returns its toString() ("java.lang.
// IllegalStateException: message") with its cause's, if it has one ("... (caused by ...)");
// "" when none was pending.
[[nodiscard]] std::string TakeException(JNIEnv* env);

}  // namespace oto
