#include "engine/device/jni/JniProxyNatives.h"

#include <exception>

#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniProxyRegistry.h"
#include "engine/device/jni/JniStrings.h"
#include "engine/device/jni/JniTypes.h"
#include "engine/device/jni/JniValues.h"

namespace oto {
namespace {

void ThrowJava(JNIEnv* env, const std::string& message) {
    jclass type = env->FindClass("java/lang/IllegalStateException");
    if (type != nullptr) env->ThrowNew(type, message.c_str());
}

// static native Object invokeNative(long handle, String method, Object[] args)
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    std::shared_ptr<JavaProxyHandler> handler = JniProxyRegistry::Instance().Find(handle);
    const JniTypes* types = JniTypes::Get();
    // The bridge is gone: Java gets the return type's default.
    if (!handler || !*handler || types == nullptr) return nullptr;

    const std::string name = JavaStringText(env, method);
    JavaArgs values;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    values.reserve(static_cast<std::size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        jobject arg = env->GetObjectArrayElement(args, i);
        values.push_back(FromJavaObject(env, *types, arg));
        if (arg != nullptr) env->DeleteLocalRef(arg);
    }
    if (env->ExceptionCheck()) return nullptr;

    JavaValue result;
    try {
        result = (*handler)(name, values);
    } catch (const std::exception& e) {
        ThrowJava(env, std::string("native handler of ") + name + " failed: " + e.what());
        return nullptr;
    } catch (...) {
        ThrowJava(env, "native handler of " + name + " failed");
        return nullptr;
    }
    jobject out = nullptr;
    if (!ToJavaObject(env, *types, result, out) && !env->ExceptionCheck()) {
        ThrowJava(env, "native handler of " + name + " returned an object of another bridge");
    }
    return out;
}

// static native void release(long handle)
void JNICALL Release(JNIEnv*, jclass, jlong handle) {
    JniProxyRegistry::Instance().Remove(handle);
}

}  // namespace

bool RegisterProxyNatives(JNIEnv* env, jclass handlerClass, std::string& error) {
    const JNINativeMethod methods[] = {
        {const_cast<char*>("invokeNative"),
         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&InvokeNative)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&Release)},
    };
    if (env->RegisterNatives(handlerClass, methods, 2) == JNI_OK) return true;
    error = TakeException(env);
    if (error.empty()) error = "bridge: cannot register the proxy natives";
    return false;
}

}  // namespace oto
