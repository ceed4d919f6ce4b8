#include "engine/device/jni/JniValues.h"

#include "engine/device/jni/JniObject.h"
#include "engine/device/jni/JniStrings.h"

namespace oto {
namespace {

// The number in a value as the target kind (the value is known to widen to it).
template <typename T>
T NumberAs(const JavaValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<T>(*i);
    if (const auto* l = std::get_if<std::int64_t>(&value)) return static_cast<T>(*l);
    if (const auto* f = std::get_if<float>(&value)) return static_cast<T>(*f);
    if (const auto* d = std::get_if<double>(&value)) return static_cast<T>(*d);
    return T{};
}

jobject Box(JNIEnv* env, const JniBox& box, jvalue value) {
    return env->CallStaticObjectMethodA(box.type, box.valueOf, &value);
}

// A box's value. Unboxing a non-null box cannot throw; the check is what the JNI asks after a call.
template <typename T>
T Unboxed(JNIEnv* env, T value) {
    if (env->ExceptionCheck()) env->ExceptionClear();
    return value;
}

}  // namespace

JavaValue FromJavaObject(JNIEnv* env, const JniTypes& types, jobject object) {
    if (object == nullptr) return JavaNull{};
    if (env->IsInstanceOf(object, types.string)) return JavaStringText(env, static_cast<jstring>(object));
    if (env->IsInstanceOf(object, types.stringArray)) {
        return JavaStringArrayTexts(env, static_cast<jobjectArray>(object));
    }
    if (env->IsInstanceOf(object, types.ints.type)) {
        return Unboxed(env, env->CallIntMethod(object, types.ints.unbox));
    }
    if (env->IsInstanceOf(object, types.booleans.type)) {
        return Unboxed(env, env->CallBooleanMethod(object, types.booleans.unbox)) == JNI_TRUE;
    }
    if (env->IsInstanceOf(object, types.longs.type)) {
        return static_cast<std::int64_t>(Unboxed(env, env->CallLongMethod(object, types.longs.unbox)));
    }
    if (env->IsInstanceOf(object, types.floats.type)) {
        return Unboxed(env, env->CallFloatMethod(object, types.floats.unbox));
    }
    if (env->IsInstanceOf(object, types.doubles.type)) {
        return Unboxed(env, env->CallDoubleMethod(object, types.doubles.unbox));
    }
    if (env->IsInstanceOf(object, types.shorts.type)) {
        return static_cast<std::int32_t>(Unboxed(env, env->CallShortMethod(object, types.shorts.unbox)));
    }
    if (env->IsInstanceOf(object, types.bytes.type)) {
        return static_cast<std::int32_t>(Unboxed(env, env->CallByteMethod(object, types.bytes.unbox)));
    }
    if (env->IsInstanceOf(object, types.chars.type)) {
        return static_cast<std::int32_t>(Unboxed(env, env->CallCharMethod(object, types.chars.unbox)));
    }
    return JavaObjectPtr(JniObject::Wrap(env, object));
}

bool ToJavaObject(JNIEnv* env, const JniTypes& types, const JavaValue& value, jobject& out) {
    struct Visitor {
        JNIEnv* env;
        const JniTypes& types;
        jobject operator()(const JavaNull&) const { return nullptr; }
        jobject operator()(bool b) const {
            jvalue v{};
            v.z = b ? JNI_TRUE : JNI_FALSE;
            return Box(env, types.booleans, v);
        }
        jobject operator()(std::int32_t i) const {
            jvalue v{};
            v.i = i;
            return Box(env, types.ints, v);
        }
        jobject operator()(std::int64_t l) const {
            jvalue v{};
            v.j = l;
            return Box(env, types.longs, v);
        }
        jobject operator()(float f) const {
            jvalue v{};
            v.f = f;
            return Box(env, types.floats, v);
        }
        jobject operator()(double d) const {
            jvalue v{};
            v.d = d;
            return Box(env, types.doubles, v);
        }
        jobject operator()(const std::string& s) const { return NewJavaString(env, s); }
        jobject operator()(const std::vector<std::string>& list) const {
            return NewJavaStringArray(env, types.string, list);
        }
        jobject operator()(const JavaObjectPtr& o) const {
            const auto* jni = dynamic_cast<const JniObject*>(o.get());
            return jni != nullptr ? env->NewLocalRef(jni->get()) : nullptr;
        }
    };
    out = std::visit(Visitor{env, types}, value);
    if (env->ExceptionCheck()) return false;
    if (out != nullptr) return true;
    // Null is right for JavaNull and a null handle only.
    if (std::holds_alternative<JavaNull>(value)) return true;
    const auto* o = std::get_if<JavaObjectPtr>(&value);
    return o != nullptr && *o == nullptr;
}

bool ToJValue(JNIEnv* env, const JniTypes& types, const JavaValue& value, JniKind kind, jvalue& out) {
    out = jvalue{};
    switch (kind) {
        case JniKind::Boolean: {
            const auto* b = std::get_if<bool>(&value);
            out.z = (b != nullptr && *b) ? JNI_TRUE : JNI_FALSE;
            return true;
        }
        case JniKind::Byte:
            out.b = NumberAs<jbyte>(value);
            return true;
        case JniKind::Char:
            out.c = NumberAs<jchar>(value);
            return true;
        case JniKind::Short:
            out.s = NumberAs<jshort>(value);
            return true;
        case JniKind::Int:
            out.i = NumberAs<jint>(value);
            return true;
        case JniKind::Long:
            out.j = NumberAs<jlong>(value);
            return true;
        case JniKind::Float:
            out.f = NumberAs<jfloat>(value);
            return true;
        case JniKind::Double:
            out.d = NumberAs<jdouble>(value);
            return true;
        case JniKind::Object:
            return ToJavaObject(env, types, value, out.l);
        case JniKind::Void:
            return false;
    }
    return false;
}

std::string JavaTypeText(const JavaValue& value) {
    struct Visitor {
        std::string operator()(const JavaNull&) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(std::int32_t) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(const std::vector<std::string>&) const { return "String[]"; }
        std::string operator()(const JavaObjectPtr& o) const { return o ? o->className() : "null"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace oto
