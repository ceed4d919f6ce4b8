#include "engine/device/jni/JniCalls.h"

#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniValues.h"

namespace oto {
namespace {

// One call of the JNI function pair (static or instance) for a result type.
template <typename Static, typename Instance>
auto Run(JNIEnv* env, const JniMember& m, jobject target, jclass type, const jvalue* args, Static onClass,
         Instance onObject) {
    return m.isStatic ? (env->*onClass)(type, m.method, args) : (env->*onObject)(target, m.method, args);
}

// The value unless the call threw.
JavaResult Finish(JNIEnv* env, JavaValue value) {
    if (std::string thrown = TakeException(env); !thrown.empty()) return JavaResult::Error(std::move(thrown));
    return {std::move(value), {}};
}

}  // namespace

bool ToArguments(JNIEnv* env, const JniTypes& types, const JniMember& member, const JavaArgs& args,
                 std::vector<jvalue>& out, std::string& error) {
    out.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size() && i < member.params.size(); ++i) {
        if (!ToJValue(env, types, args[i], member.params[i], out[i])) {
            error = TakeException(env);
            if (error.empty()) error = "bridge: argument " + std::to_string(i + 1) + " cannot be passed";
            return false;
        }
    }
    return true;
}

JavaResult CallMember(JNIEnv* env, const JniTypes& types, const JniMember& m, jobject target, jclass type,
                      const jvalue* args) {
    switch (m.result) {
        case JniKind::Void:
            Run(env, m, target, type, args, &JNIEnv::CallStaticVoidMethodA, &JNIEnv::CallVoidMethodA);
            return Finish(env, JavaNull{});
        case JniKind::Boolean:
            return Finish(env, Run(env, m, target, type, args, &JNIEnv::CallStaticBooleanMethodA,
                                   &JNIEnv::CallBooleanMethodA) == JNI_TRUE);
        case JniKind::Byte:
            return Finish(
                env, static_cast<std::int32_t>(Run(env, m, target, type, args, &JNIEnv::CallStaticByteMethodA,
                                                   &JNIEnv::CallByteMethodA)));
        case JniKind::Char:
            return Finish(
                env, static_cast<std::int32_t>(Run(env, m, target, type, args, &JNIEnv::CallStaticCharMethodA,
                                                   &JNIEnv::CallCharMethodA)));
        case JniKind::Short:
            return Finish(env, static_cast<std::int32_t>(Run(env, m, target, type, args,
                                                             &JNIEnv::CallStaticShortMethodA,
                                                             &JNIEnv::CallShortMethodA)));
        case JniKind::Int:
            return Finish(
                env, static_cast<std::int32_t>(Run(env, m, target, type, args, &JNIEnv::CallStaticIntMethodA,
                                                   &JNIEnv::CallIntMethodA)));
        case JniKind::Long:
            return Finish(
                env, static_cast<std::int64_t>(Run(env, m, target, type, args, &JNIEnv::CallStaticLongMethodA,
                                                   &JNIEnv::CallLongMethodA)));
        case JniKind::Float:
            return Finish(env,
                          static_cast<float>(Run(env, m, target, type, args, &JNIEnv::CallStaticFloatMethodA,
                                                 &JNIEnv::CallFloatMethodA)));
        case JniKind::Double:
            return Finish(
                env, static_cast<double>(Run(env, m, target, type, args, &JNIEnv::CallStaticDoubleMethodA,
                                             &JNIEnv::CallDoubleMethodA)));
        case JniKind::Object: {
            jobject result =
                Run(env, m, target, type, args, &JNIEnv::CallStaticObjectMethodA, &JNIEnv::CallObjectMethodA);
            if (std::string thrown = TakeException(env); !thrown.empty()) {
                return JavaResult::Error(std::move(thrown));
            }
            return {FromJavaObject(env, types, result), {}};
        }
    }
    return JavaResult::Error("bridge: unknown result kind");
}

JavaResult NewInstance(JNIEnv* env, const JniTypes& types, const JniMember& constructor, jclass type,
                       const jvalue* args) {
    jobject object = env->NewObjectA(type, constructor.method, args);
    if (std::string thrown = TakeException(env); !thrown.empty()) return JavaResult::Error(std::move(thrown));
    return {FromJavaObject(env, types, object), {}};
}

JavaResult ReadStaticField(JNIEnv* env, const JniTypes& types, const JniMember& f, jclass type) {
    switch (f.result) {
        case JniKind::Boolean:
            return Finish(env, env->GetStaticBooleanField(type, f.field) == JNI_TRUE);
        case JniKind::Byte:
            return Finish(env, static_cast<std::int32_t>(env->GetStaticByteField(type, f.field)));
        case JniKind::Char:
            return Finish(env, static_cast<std::int32_t>(env->GetStaticCharField(type, f.field)));
        case JniKind::Short:
            return Finish(env, static_cast<std::int32_t>(env->GetStaticShortField(type, f.field)));
        case JniKind::Int:
            return Finish(env, static_cast<std::int32_t>(env->GetStaticIntField(type, f.field)));
        case JniKind::Long:
            return Finish(env, static_cast<std::int64_t>(env->GetStaticLongField(type, f.field)));
        case JniKind::Float:
            return Finish(env, static_cast<float>(env->GetStaticFloatField(type, f.field)));
        case JniKind::Double:
            return Finish(env, static_cast<double>(env->GetStaticDoubleField(type, f.field)));
        case JniKind::Object: {
            jobject value = env->GetStaticObjectField(type, f.field);
            if (std::string thrown = TakeException(env); !thrown.empty()) {
                return JavaResult::Error(std::move(thrown));
            }
            return {FromJavaObject(env, types, value), {}};
        }
        case JniKind::Void:
            break;
    }
    return JavaResult::Error("bridge: a field cannot be void");
}

}  // namespace oto
