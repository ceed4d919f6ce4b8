#pragma once
// The bridge's values to Java values and back.
#include <jni.h>

#include <string>

#include "engine/device/JavaBridge.h"
#include "engine/device/jni/JniKind.h"
#include "engine/device/jni/JniTypes.h"

namespace oto {

// A Java object as the bridge hands it out: null as JavaNull, a String as text, a String[] as a
// list, a box (Integer, Boolean ...) as its primitive, anything else as a JniObject handle.
[[nodiscard]] JavaValue FromJavaObject(JNIEnv* env, const JniTypes& types, jobject object);

// A value as a Java object, a primitive in its own box: a new local reference in `out` (null for
// JavaNull). False when the JVM failed (its exception is then pending) or the object is not the
// bridge's.
[[nodiscard]] bool ToJavaObject(JNIEnv* env, const JniTypes& types, const JavaValue& value, jobject& out);

// A value as an argument of a parameter of `kind`, which it is known to fit (numbers widen to
// the parameter's kind; object parameters get ToJavaObject).
[[nodiscard]] bool ToJValue(JNIEnv* env, const JniTypes& types, const JavaValue& value, JniKind kind,
                            jvalue& out);

// The Java type of a value, for error text: "int", "String", "String[]", "null", an object's class.
[[nodiscard]] std::string JavaTypeText(const JavaValue& value);

}  // namespace oto
