#pragma once
// The test process's one JVM and a bridge over it, started on first use with the test classes
// on the class path and the JVM's own JNI checks on (-Xcheck:jni: misuse of the JNI, such as a
// call made with an exception pending or too many local references, is reported in the log).
#include <memory>
#include <ostream>

#include "engine/device/jni/JniJavaBridge.h"

namespace oto::test {

[[nodiscard]] JniJavaBridge& TestBridge();

// Test values: text, and what a result shows (its value, an object's toString, or its error).
[[nodiscard]] JavaValue Text(const char* text);
[[nodiscard]] JavaValue Shown(JavaBridge& bridge, const JavaResult& result);

}  // namespace oto::test

namespace oto {
// How a failing check prints a value: its kind, then its text.
void PrintTo(const JavaValue& value, std::ostream* out);
}  // namespace oto
