#include "engine/device/jni/JniException.h"

#include "engine/device/jni/JniStrings.h"

namespace oto {
namespace {

// toString() of a throwable; "" when that fails too.
std::string Describe(JNIEnv* env, jthrowable thrown) {
    std::string text;
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString != nullptr) {
        auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && description != nullptr) {
            text = JavaStringText(env, description);
            env->DeleteLocalRef(description);
        }
    }
    env->ExceptionClear();  // a toString that throws itself leaves the text empty
    env->DeleteLocalRef(type);
    return text;
}

jthrowable CauseOf(JNIEnv* env, jthrowable thrown) {
    jclass type = env->GetObjectClass(thrown);
    jmethodID getCause = env->GetMethodID(type, "getCause", "()Ljava/lang/Throwable;");
    jthrowable cause = nullptr;
    if (getCause != nullptr) {
        cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, getCause));
        if (env->ExceptionCheck()) cause = nullptr;
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return cause;
}

}  // namespace

std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = Describe(env, thrown);
    if (text.empty()) text = "java.lang.Throwable";
    // Wrappers such as ExceptionInInitializerError say what went wrong only in their cause.
    if (jthrowable cause = CauseOf(env, thrown)) {
        if (!env->IsSameObject(cause, thrown)) {
            if (std::string why = Describe(env, cause); !why.empty()) text += " (caused by " + why + ")";
        }
        env->DeleteLocalRef(cause);
    }
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace oto
