#include "engine/device/jni/JniMemberFinder.h"

#include "engine/device/jni/JniEnv.h"
#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniObject.h"
#include "engine/device/jni/JniSignature.h"
#include "engine/device/jni/JniStrings.h"
#include "engine/device/jni/JniValues.h"

namespace oto {
namespace {

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// An explicit signature may name a narrower integer than the bridge's int: the caller chose it.
bool NarrowInteger(JniKind kind) {
    return kind == JniKind::Byte || kind == JniKind::Short || kind == JniKind::Char;
}

}  // namespace

JniMemberFinder::JniMemberFinder(JNIEnv* env, const JniTypes& types, ClassLookup lookup)
    : m_Env(env), m_Types(types), m_Lookup(std::move(lookup)) {}

std::optional<JniMember> JniMemberFinder::Method(jclass type, std::string_view className,
                                                 std::string_view name, const JavaArgs& args, bool isStatic,
                                                 std::string_view signature, std::string& error) {
    if (!signature.empty()) {
        return BySignature(type, className, name, args, isStatic, false, signature, error);
    }
    return ByReflection(type, className, name, args, isStatic, false, error);
}

std::optional<JniMember> JniMemberFinder::Constructor(jclass type, std::string_view className,
                                                      const JavaArgs& args, std::string_view signature,
                                                      std::string& error) {
    if (!signature.empty()) {
        return BySignature(type, className, "<init>", args, false, true, signature, error);
    }
    return ByReflection(type, className, {}, args, false, true, error);
}

std::optional<JniMember> JniMemberFinder::StaticField(jclass type, std::string_view className,
                                                      std::string_view name, std::string_view signature,
                                                      std::string& error) {
    LocalFrame frame(m_Env, 8);
    if (!frame.ok()) {
        error = TakeException(m_Env);
        return std::nullopt;
    }
    const std::string missing =
        "java.lang.NoSuchFieldError: " + std::string(className) + "." + std::string(name);
    JniMember member;
    member.isStatic = true;
    if (!signature.empty()) {
        auto descriptor = ParseFieldDescriptor(signature);
        if (!descriptor) {
            error = "java.lang.IllegalArgumentException: not a field signature: " + std::string(signature);
            return std::nullopt;
        }
        member.field =
            m_Env->GetStaticFieldID(type, std::string(name).c_str(), std::string(signature).c_str());
        if (member.field == nullptr) {
            error = TakeException(m_Env);
            if (error.empty()) error = missing;
            return std::nullopt;
        }
        member.result = descriptor->kind;
        return member;
    }
    jstring fieldName = NewJavaString(m_Env, name);
    jobject field =
        fieldName != nullptr ? m_Env->CallObjectMethod(type, m_Types.classGetField, fieldName) : nullptr;
    if (m_Env->ExceptionCheck() || field == nullptr) {
        (void)TakeException(m_Env);  // NoSuchFieldException, told as the JVM tells a missing field
        error = missing;
        return std::nullopt;
    }
    const jint modifiers = m_Env->CallIntMethod(field, m_Types.fieldGetModifiers);
    auto fieldType = m_Env->ExceptionCheck()
                         ? nullptr
                         : static_cast<jclass>(m_Env->CallObjectMethod(field, m_Types.fieldGetType));
    if (std::string thrown = TakeException(m_Env); !thrown.empty()) {
        error = std::move(thrown);
        return std::nullopt;
    }
    if ((modifiers & kStaticModifier) == 0) {
        error = "java.lang.IncompatibleClassChangeError: " + std::string(className) + "." +
                std::string(name) + " is not static";
        return std::nullopt;
    }
    member.field = m_Env->FromReflectedField(field);
    member.result = m_Types.KindOf(m_Env, fieldType);
    return member;
}

std::optional<JniMember> JniMemberFinder::ByReflection(jclass type, std::string_view className,
                                                       std::string_view name, const JavaArgs& args,
                                                       bool isStatic, bool constructor, std::string& error) {
    LocalFrame frame(m_Env, 8);
    if (!frame.ok()) {
        error = TakeException(m_Env);
        return std::nullopt;
    }
    auto members = static_cast<jobjectArray>(
        m_Env->CallObjectMethod(type, constructor ? m_Types.classGetConstructors : m_Types.classGetMethods));
    if (std::string thrown = TakeException(m_Env); !thrown.empty()) {
        error = std::move(thrown);
        return std::nullopt;
    }
    const auto arity = static_cast<jsize>(args.size());
    std::vector<Candidate> candidates;
    bool anyStrict = false;
    const jsize count = m_Env->GetArrayLength(members);
    for (jsize i = 0; i < count; ++i) {
        LocalFrame item(m_Env, 16 + arity);
        if (!item.ok()) break;
        jobject member = m_Env->GetObjectArrayElement(members, i);
        bool bridge = false;
        if (!constructor) {
            auto memberName = static_cast<jstring>(m_Env->CallObjectMethod(member, m_Types.methodGetName));
            if (m_Env->ExceptionCheck()) break;
            if (JavaStringText(m_Env, memberName) != name) continue;
            const jint modifiers = m_Env->CallIntMethod(member, m_Types.methodGetModifiers);
            if (m_Env->ExceptionCheck()) break;
            if (((modifiers & kStaticModifier) != 0) != isStatic) continue;
            bridge = m_Env->CallBooleanMethod(member, m_Types.methodIsBridge) == JNI_TRUE;
            if (m_Env->ExceptionCheck()) break;
        }
        jobjectArray params = ParameterTypes(member, constructor);
        if (params == nullptr) break;
        if (m_Env->GetArrayLength(params) != arity) continue;
        bool strict = true;
        bool boxing = true;
        for (jsize p = 0; p < arity && boxing; ++p) {
            auto param = static_cast<jclass>(m_Env->GetObjectArrayElement(params, p));
            const JniKind kind = m_Types.KindOf(m_Env, param);
            const JavaValue& arg = args[static_cast<std::size_t>(p)];
            const bool fitsStrictly = Fits(kind, param, arg, Fit::Strict);
            strict = strict && fitsStrictly;
            boxing = fitsStrictly || Fits(kind, param, arg, Fit::Boxing);
            m_Env->DeleteLocalRef(param);
        }
        if (!boxing) continue;
        candidates.push_back({i, bridge, strict});
        anyStrict = anyStrict || strict;
    }
    if (std::string thrown = TakeException(m_Env); !thrown.empty()) {
        error = std::move(thrown);
        return std::nullopt;
    }
    // Boxing only counts when nothing fits without it.
    if (anyStrict) std::erase_if(candidates, [](const Candidate& c) { return !c.strict; });
    if (candidates.empty()) {
        error = "java.lang.NoSuchMethodError: no public " +
                Describe(className, name, args, isStatic, constructor);
        return std::nullopt;
    }

    // The most specific: at least as specific as every other candidate. Equal parameters (a
    // covariant override and its bridge method) prefer the real method.
    const Candidate* chosen = nullptr;
    if (candidates.size() == 1) {
        chosen = &candidates.front();
    } else {
        for (const Candidate& c : candidates) {
            LocalFrame compare(m_Env, 8);
            jobjectArray mine = ParameterTypes(m_Env->GetObjectArrayElement(members, c.index), constructor);
            bool best = mine != nullptr;
            for (const Candidate& other : candidates) {
                if (!best) break;
                if (&other == &c) continue;
                LocalFrame inner(m_Env, 8);
                jobjectArray theirs =
                    ParameterTypes(m_Env->GetObjectArrayElement(members, other.index), constructor);
                best = theirs != nullptr && AtLeastAsSpecific(mine, theirs);
            }
            if (best && (chosen == nullptr || (chosen->bridge && !c.bridge))) chosen = &c;
        }
    }
    if (chosen == nullptr) {
        error = "java.lang.NoSuchMethodError: ambiguous " +
                Describe(className, name, args, isStatic, constructor) + "; pass a JNI signature";
        return std::nullopt;
    }

    jobject member = m_Env->GetObjectArrayElement(members, chosen->index);
    JniMember found;
    found.isStatic = isStatic;
    found.method = m_Env->FromReflectedMethod(member);
    jobjectArray params = ParameterTypes(member, constructor);
    if (params == nullptr) {
        error = TakeException(m_Env);
        return std::nullopt;
    }
    for (jsize p = 0; p < arity; ++p) {
        auto param = static_cast<jclass>(m_Env->GetObjectArrayElement(params, p));
        found.params.push_back(m_Types.KindOf(m_Env, param));
        m_Env->DeleteLocalRef(param);
    }
    if (!constructor) {
        auto result = static_cast<jclass>(m_Env->CallObjectMethod(member, m_Types.methodGetReturnType));
        if (!m_Env->ExceptionCheck()) found.result = m_Types.KindOf(m_Env, result);
    }
    if (std::string thrown = TakeException(m_Env); !thrown.empty() || found.method == nullptr) {
        error = thrown.empty()
                    ? "bridge: cannot call " + Describe(className, name, args, isStatic, constructor)
                    : std::move(thrown);
        return std::nullopt;
    }
    return found;
}

std::optional<JniMember> JniMemberFinder::BySignature(jclass type, std::string_view className,
                                                      std::string_view name, const JavaArgs& args,
                                                      bool isStatic, bool constructor,
                                                      std::string_view signature, std::string& error) {
    auto descriptor = ParseMethodDescriptor(signature);
    if (!descriptor || (constructor && descriptor->result.kind != JniKind::Void)) {
        error = "java.lang.IllegalArgumentException: not a " +
                std::string(constructor ? "constructor" : "method") + " signature: " + std::string(signature);
        return std::nullopt;
    }
    const std::string where =
        (constructor ? "new " + std::string(className) : std::string(className) + "." + std::string(name)) +
        std::string(signature);
    if (descriptor->params.size() != args.size()) {
        error = "java.lang.IllegalArgumentException: " + where + " takes " +
                std::to_string(descriptor->params.size()) + " arguments, not " + std::to_string(args.size());
        return std::nullopt;
    }
    const std::string methodName(name);
    const std::string signatureText(signature);
    JniMember member;
    member.isStatic = isStatic;
    member.method = isStatic ? m_Env->GetStaticMethodID(type, methodName.c_str(), signatureText.c_str())
                             : m_Env->GetMethodID(type, methodName.c_str(), signatureText.c_str());
    if (member.method == nullptr) {
        error = TakeException(m_Env);
        if (error.empty()) error = "java.lang.NoSuchMethodError: " + where;
        return std::nullopt;
    }
    for (std::size_t p = 0; p < args.size(); ++p) {
        const JniTypeDescriptor& param = descriptor->params[p];
        jclass paramClass = nullptr;
        if (param.kind == JniKind::Object) {
            paramClass = m_Lookup(param.className, error);
            if (paramClass == nullptr) return std::nullopt;
        }
        if (!Fits(param.kind, paramClass, args[p], Fit::Signature)) {
            error = "java.lang.IllegalArgumentException: argument " + std::to_string(p + 1) + " (" +
                    JavaTypeText(args[p]) + ") does not fit " + where;
            return std::nullopt;
        }
        member.params.push_back(param.kind);
    }
    member.result = descriptor->result.kind;
    return member;
}

jobjectArray JniMemberFinder::ParameterTypes(jobject executable, bool constructor) {
    auto params = static_cast<jobjectArray>(m_Env->CallObjectMethod(
        executable, constructor ? m_Types.constructorGetParameterTypes : m_Types.methodGetParameterTypes));
    // Null when it threw; the exception is left for the caller to report.
    return m_Env->ExceptionCheck() ? nullptr : params;
}

bool JniMemberFinder::Fits(JniKind kind, jclass type, const JavaValue& arg, Fit fit) {
    const bool boxing = fit != Fit::Strict && kind == JniKind::Object;
    auto boxFits = [&](const JniBox& box) {
        return boxing && m_Env->IsAssignableFrom(box.type, type) == JNI_TRUE;
    };
    auto objectFits = [&](jclass valueType) {
        return kind == JniKind::Object && m_Env->IsAssignableFrom(valueType, type) == JNI_TRUE;
    };
    if (std::holds_alternative<JavaNull>(arg)) return kind == JniKind::Object;
    if (std::holds_alternative<bool>(arg)) return kind == JniKind::Boolean || boxFits(m_Types.booleans);
    if (std::holds_alternative<std::int32_t>(arg)) {
        return Widens(JniKind::Int, kind) || (fit == Fit::Signature && NarrowInteger(kind)) ||
               boxFits(m_Types.ints);
    }
    if (std::holds_alternative<std::int64_t>(arg)) {
        return Widens(JniKind::Long, kind) || boxFits(m_Types.longs);
    }
    if (std::holds_alternative<float>(arg)) return Widens(JniKind::Float, kind) || boxFits(m_Types.floats);
    if (std::holds_alternative<double>(arg)) return Widens(JniKind::Double, kind) || boxFits(m_Types.doubles);
    if (std::holds_alternative<std::string>(arg)) return objectFits(m_Types.string);
    if (std::holds_alternative<std::vector<std::string>>(arg)) return objectFits(m_Types.stringArray);
    const auto& object = std::get<JavaObjectPtr>(arg);
    if (object == nullptr) return kind == JniKind::Object;
    const auto* jni = dynamic_cast<const JniObject*>(object.get());
    return jni != nullptr && kind == JniKind::Object && m_Env->IsInstanceOf(jni->get(), type) == JNI_TRUE;
}

bool JniMemberFinder::AtLeastAsSpecific(jobjectArray a, jobjectArray b) {
    const jsize count = m_Env->GetArrayLength(a);
    for (jsize p = 0; p < count; ++p) {
        auto mine = static_cast<jclass>(m_Env->GetObjectArrayElement(a, p));
        auto theirs = static_cast<jclass>(m_Env->GetObjectArrayElement(b, p));
        const JniKind myKind = m_Types.KindOf(m_Env, mine);
        const JniKind theirKind = m_Types.KindOf(m_Env, theirs);
        bool passes = false;
        if (myKind == JniKind::Object && theirKind == JniKind::Object) {
            passes = m_Env->IsAssignableFrom(mine, theirs) == JNI_TRUE;
        } else if (myKind != JniKind::Object && theirKind != JniKind::Object) {
            passes = Widens(myKind, theirKind);
        }
        m_Env->DeleteLocalRef(mine);
        m_Env->DeleteLocalRef(theirs);
        if (!passes) return false;
    }
    return true;
}

std::string JniMemberFinder::Describe(std::string_view className, std::string_view name, const JavaArgs& args,
                                      bool isStatic, bool constructor) const {
    std::string text = constructor ? "constructor " + std::string(className)
                                   : std::string(isStatic ? "static " : "") + std::string(className) + "." +
                                         std::string(name);
    text += "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + JavaTypeText(args[i]);
    return text + ")";
}

}  // namespace oto
