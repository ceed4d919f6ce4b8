#pragma once
// The native side of com.otoclinic.bridge.NativeInvocationHandler: invokeNative runs the C++
// handler of a proxy on the Java thread that called it, release drops the handler of a
// collected proxy.
#include <jni.h>

#include <string>

namespace oto {

// Registers both natives on the handler class. False, with the reason in `error`, on failure.
bool RegisterProxyNatives(JNIEnv* env, jclass handlerClass, std::string& error);

}  // namespace oto
