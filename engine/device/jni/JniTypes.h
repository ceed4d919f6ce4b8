#pragma once
// The classes and method ids the bridge works with, looked up once per process (a process has
// one JVM): java.lang's strings, boxes and reflection, and the bridge's own
// com.otoclinic.bridge.NativeInvocationHandler with the class loader that loaded it.
//
// Load runs on a thread whose class loader sees the bridge's class: on Android the thread of
// JNI_OnLoad (other native threads only see the system classes there, which is why every
// later class lookup goes through the saved loader); on desktop any thread, with the bridge's
// jar on the class path.
#include <jni.h>

#include <string>

#include "engine/device/jni/JniKind.h"

namespace oto {

// A box class (java.lang.Integer ...) with its valueOf and its primitive getter.
struct JniBox {
    jclass type = nullptr;
    jclass primitive = nullptr;  // Integer.TYPE ...
    jmethodID valueOf = nullptr;
    jmethodID unbox = nullptr;
};

struct JniTypes {
    jclass object = nullptr;
    jclass string = nullptr;
    jclass stringArray = nullptr;
    jclass classType = nullptr;
    jclass reflectMethod = nullptr;
    jclass reflectConstructor = nullptr;
    jclass reflectField = nullptr;
    jclass handler = nullptr;  // com.otoclinic.bridge.NativeInvocationHandler
    jobject loader = nullptr;  // the loader of the bridge's class: finds the game's and SDKs' classes
    jclass primitiveVoid = nullptr;

    JniBox booleans, bytes, chars, shorts, ints, longs, floats, doubles;

    jmethodID objectToString = nullptr;
    jmethodID classForName = nullptr;  // static Class.forName(String, boolean, ClassLoader)
    jmethodID classGetName = nullptr;
    jmethodID classIsInterface = nullptr;
    jmethodID classGetMethods = nullptr;
    jmethodID classGetConstructors = nullptr;
    jmethodID classGetField = nullptr;
    jmethodID methodGetName = nullptr;
    jmethodID methodGetModifiers = nullptr;
    jmethodID methodGetParameterTypes = nullptr;
    jmethodID methodGetReturnType = nullptr;
    jmethodID methodIsBridge = nullptr;
    jmethodID constructorGetParameterTypes = nullptr;
    jmethodID fieldGetType = nullptr;
    jmethodID fieldGetModifiers = nullptr;
    jmethodID handlerNewProxy = nullptr;  // static Object newProxy(Class, long)

    // Looks everything up and registers the handler's native methods the first time; later
    // calls return the same table. Null, with the reason in `error`, when a class is missing.
    static const JniTypes* Load(JNIEnv* env, std::string& error);
    // The table once Load has succeeded, else null.
    static const JniTypes* Get();

    // The kind of a parameter, field or result type (a Class object; primitives by their TYPE).
    [[nodiscard]] JniKind KindOf(JNIEnv* env, jclass type) const;
    // The box of a primitive kind (null for Void and Object).
    [[nodiscard]] const JniBox* BoxOf(JniKind kind) const;
};

}  // namespace oto
