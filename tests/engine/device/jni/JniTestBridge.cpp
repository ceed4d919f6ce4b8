#include "JniTestBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace oto::test {

JniJavaBridge& TestBridge() {
    static const std::shared_ptr<JniJavaBridge> bridge = [] {
        std::string error;
        auto made = JniJavaBridge::CreateJvm(OTO_JNI_TEST_CLASS_PATH, error, {"-Xcheck:jni", "-Xmx256m"});
        if (!made) {
            // Every test needs it: stop at once with the reason.
            ADD_FAILURE() << "the test JVM did not start: " << error;
            std::abort();
        }
        return made;
    }();
    return *bridge;
}

JavaValue Text(const char* text) {
    return std::string(text);
}

JavaValue Shown(JavaBridge& bridge, const JavaResult& result) {
    if (!result.ok()) return "error " + result.error;
    if (auto object = result.object()) return "object " + bridge.ToString(object);
    return result.value;
}

}  // namespace oto::test

namespace oto {

void PrintTo(const JavaValue& value, std::ostream* out) {
    static const char* const kKinds[] = {"null",   "bool", "int",   "long",  "float",
                                         "double", "text", "texts", "object"};
    *out << kKinds[value.index()] << " " << JavaValueText(value);
}

}  // namespace oto
