#pragma once
// Running a member the finder found: arguments in, the call, the result (or the exception) out.
#include <jni.h>

#include <vector>

#include "engine/device/JavaBridge.h"
#include "engine/device/jni/JniMemberFinder.h"
#include "engine/device/jni/JniTypes.h"

namespace oto {

// The arguments as the member's parameters take them. False, with the exception text in
// `error`, when the JVM fails to make one.
bool ToArguments(JNIEnv* env, const JniTypes& types, const JniMember& member, const JavaArgs& args,
                 std::vector<jvalue>& out, std::string& error);

// Calls a method on `target` (instance) or `type` (static).
JavaResult CallMember(JNIEnv* env, const JniTypes& types, const JniMember& member, jobject target,
                      jclass type, const jvalue* args);
JavaResult NewInstance(JNIEnv* env, const JniTypes& types, const JniMember& constructor, jclass type,
                       const jvalue* args);
JavaResult ReadStaticField(JNIEnv* env, const JniTypes& types, const JniMember& field, jclass type);

}  // namespace oto
