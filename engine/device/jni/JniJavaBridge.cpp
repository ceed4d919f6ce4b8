#include "engine/device/jni/JniJavaBridge.h"

#include <algorithm>

#include "engine/device/jni/JniCalls.h"
#include "engine/device/jni/JniEnv.h"
#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniObject.h"
#include "engine/device/jni/JniProxyRegistry.h"
#include "engine/device/jni/JniStrings.h"
#include "engine/device/jni/JniValues.h"
#include "engine/device/jni/JniVirtualMachine.h"

namespace oto {
namespace {

// Room for a call's own references; the finder and the conversions open frames of their own.
constexpr jint kCallFrame = 32;

jint FrameFor(const JavaArgs& args) {
    return kCallFrame + static_cast<jint>(args.size());
}

// An object argument of another bridge cannot go to Java.
std::string ForeignArgument(const JavaArgs& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto* object = std::get_if<JavaObjectPtr>(&args[i]);
        if (object != nullptr && *object != nullptr &&
            dynamic_cast<const JniObject*>(object->get()) == nullptr) {
            return "bridge: argument " + std::to_string(i + 1) + " is an object of another bridge";
        }
    }
    return {};
}

std::string AttachError() {
    return "bridge: this thread cannot attach to the JVM";
}

}  // namespace

std::shared_ptr<JniJavaBridge> JniJavaBridge::Create(JavaVM* vm, std::string& error) {
    JNIEnv* env = AttachedEnv(vm);
    if (env == nullptr) {
        error = AttachError();
        return nullptr;
    }
    const JniTypes* types = JniTypes::Load(env, error);
    if (types == nullptr) return nullptr;
    return std::shared_ptr<JniJavaBridge>(new JniJavaBridge(vm, *types));
}

std::shared_ptr<JniJavaBridge> JniJavaBridge::CreateJvm(const std::string& classPath, std::string& error,
                                                        const std::vector<std::string>& options) {
    JavaVM* vm = StartJavaVm(classPath, options, error);
    return vm != nullptr ? Create(vm, error) : nullptr;
}

JniJavaBridge::JniJavaBridge(JavaVM* vm, const JniTypes& types) : m_Vm(vm), m_Types(types), m_UiThread(vm) {}

JniJavaBridge::~JniJavaBridge() {
    m_UiThread.Stop();
    JniProxyRegistry::Instance().RemoveOwner(this);
}

JavaResult JniJavaBridge::NewObject(std::string_view className, const JavaArgs& args) {
    if (std::string foreign = ForeignArgument(args); !foreign.empty()) return JavaResult::Error(foreign);
    std::string error;
    JNIEnv* env = AttachedEnv(m_Vm);
    if (env == nullptr) return JavaResult::Error(AttachError());
    LocalFrame frame(env, FrameFor(args));
    if (!frame.ok()) return JavaResult::Error(TakeException(env));
    jclass type = FindClass(env, className, error);
    if (type == nullptr) return JavaResult::Error(error);
    const auto shape = ArgumentKey(args);
    const std::string key = shape ? "new " + std::string(className) + *shape : std::string();
    auto member = Member(
        env, key,
        [&](JniMemberFinder& f, std::string& e) { return f.Constructor(type, className, args, {}, e); },
        error);
    std::vector<jvalue> values;
    if (!member || !ToArguments(env, m_Types, *member, args, values, error)) return JavaResult::Error(error);
    return NewInstance(env, m_Types, *member, type, values.data());
}

JavaResult JniJavaBridge::Call(const JavaObjectPtr& target, std::string_view method, const JavaArgs& args,
                               std::string_view signature) {
    if (!target) {
        return JavaResult::Error("java.lang.NullPointerException: call of " + std::string(method) +
                                 " on a null object");
    }
    const auto* object = dynamic_cast<const JniObject*>(target.get());
    if (object == nullptr) return JavaResult::Error("bridge: the object does not belong to the JNI bridge");
    if (std::string foreign = ForeignArgument(args); !foreign.empty()) return JavaResult::Error(foreign);
    std::string error;
    JNIEnv* env = AttachedEnv(m_Vm);
    if (env == nullptr) return JavaResult::Error(AttachError());
    LocalFrame frame(env, FrameFor(args));
    if (!frame.ok()) return JavaResult::Error(TakeException(env));
    // The class's name keys the member cache: without it there is no safe lookup.
    const std::string className = object->className();
    if (className.empty()) return JavaResult::Error("bridge: the JVM cannot tell the object's class");
    jclass type = env->GetObjectClass(object->get());
    Remember(env, className, type);
    const auto shape = ArgumentKey(args);
    const std::string key =
        shape ? className + "." + std::string(method) + *shape + std::string(signature) : std::string();
    auto member = Member(
        env, key,
        [&](JniMemberFinder& f, std::string& e) {
            return f.Method(type, className, method, args, false, signature, e);
        },
        error);
    std::vector<jvalue> values;
    if (!member || !ToArguments(env, m_Types, *member, args, values, error)) return JavaResult::Error(error);
    return CallMember(env, m_Types, *member, object->get(), type, values.data());
}

JavaResult JniJavaBridge::CallStatic(std::string_view className, std::string_view method,
                                     const JavaArgs& args, std::string_view signature) {
    if (std::string foreign = ForeignArgument(args); !foreign.empty()) return JavaResult::Error(foreign);
    std::string error;
    JNIEnv* env = AttachedEnv(m_Vm);
    if (env == nullptr) return JavaResult::Error(AttachError());
    LocalFrame frame(env, FrameFor(args));
    if (!frame.ok()) return JavaResult::Error(TakeException(env));
    jclass type = FindClass(env, className, error);
    if (type == nullptr) return JavaResult::Error(error);
    const auto shape = ArgumentKey(args);
    const std::string key = shape ? "static " + std::string(className) + "." + std::string(method) + *shape +
                                        std::string(signature)
                                  : std::string();
    auto member = Member(
        env, key,
        [&](JniMemberFinder& f, std::string& e) {
            return f.Method(type, className, method, args, true, signature, e);
        },
        error);
    std::vector<jvalue> values;
    if (!member || !ToArguments(env, m_Types, *member, args, values, error)) return JavaResult::Error(error);
    return CallMember(env, m_Types, *member, nullptr, type, values.data());
}

JavaResult JniJavaBridge::GetStatic(std::string_view className, std::string_view field,
                                    std::string_view signature) {
    std::string error;
    JNIEnv* env = AttachedEnv(m_Vm);
    if (env == nullptr) return JavaResult::Error(AttachError());
    LocalFrame frame(env, kCallFrame);
    if (!frame.ok()) return JavaResult::Error(TakeException(env));
    jclass type = FindClass(env, className, error);
    if (type == nullptr) return JavaResult::Error(error);
    const std::string key =
        "field " + std::string(className) + "." + std::string(field) + ":" + std::string(signature);
    auto member = Member(
        env, key,
        [&](JniMemberFinder& f, std::string& e) {
            return f.StaticField(type, className, field, signature, e);
        },
        error);
    if (!member) return JavaResult::Error(error);
    return ReadStaticField(env, m_Types, *member, type);
}

JavaResult JniJavaBridge::NewProxy(std::string_view interfaceName, JavaProxyHandler handler) {
    if (!handler) return JavaResult::Error("java.lang.IllegalArgumentException: a proxy needs a handler");
    std::string error;
    JNIEnv* env = AttachedEnv(m_Vm);
    if (env == nullptr) return JavaResult::Error(AttachError());
    LocalFrame frame(env, kCallFrame);
    if (!frame.ok()) return JavaResult::Error(TakeException(env));
    jclass type = FindClass(env, interfaceName, error);
    if (type == nullptr) return JavaResult::Error(error);
    const bool isInterface = env->CallBooleanMethod(type, m_Types.classIsInterface) == JNI_TRUE;
    if (std::string thrown = TakeException(env); !thrown.empty()) return JavaResult::Error(thrown);
    if (!isInterface) {
        return JavaResult::Error("java.lang.IllegalArgumentException: " + std::string(interfaceName) +
                                 " is not an interface");
    }
    const std::int64_t id = JniProxyRegistry::Instance().Add(this, std::move(handler));
    jobject proxy =
        env->CallStaticObjectMethod(m_Types.handler, m_Types.handlerNewProxy, type, static_cast<jlong>(id));
    if (std::string thrown = TakeException(env); !thrown.empty()) {
        JniProxyRegistry::Instance().Remove(id);
        return JavaResult::Error(thrown);
    }
    return {JavaObjectPtr(JniObject::Wrap(env, proxy)), {}};
}

void JniJavaBridge::RunOnUiThread(std::function<void()> work) {
    // Android would post to the main looper instead (new Handler(Looper.getMainLooper()).post
    // through a Runnable proxy); desktop has no UI thread, so the bridge keeps one.
    m_UiThread.Post(std::move(work));
}

std::string JniJavaBridge::ToString(const JavaObjectPtr& object) {
    if (!object) return "null";
    const auto* jni = dynamic_cast<const JniObject*>(object.get());
    JNIEnv* env = AttachedEnv(m_Vm);
    if (jni == nullptr || env == nullptr) return object->className();
    LocalFrame frame(env, 4);
    if (!frame.ok()) {
        (void)TakeException(env);
        return object->className();
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(jni->get(), m_Types.objectToString));
    if (!TakeException(env).empty() || text == nullptr) return object->className();
    return JavaStringText(env, text);
}

jclass JniJavaBridge::FindClass(JNIEnv* env, std::string_view name, std::string& error) {
    std::string javaName(name);
    std::replace(javaName.begin(), javaName.end(), '/', '.');
    {
        std::lock_guard lock(m_Mutex);
        if (auto it = m_Classes.find(javaName); it != m_Classes.end()) {
            return static_cast<jclass>(it->second->get());
        }
    }
    jclass found = ForName(env, javaName, error);
    // "Outer.Inner" for "Outer$Inner": the dots from the right become '$' until a class answers.
    if (found == nullptr && error.starts_with("java.lang.ClassNotFoundException")) {
        std::string nested = javaName;
        std::string ignored;
        for (auto dot = nested.rfind('.'); found == nullptr && dot != std::string::npos && dot > 0;
             dot = nested.rfind('.', dot - 1)) {
            nested[dot] = '$';
            found = ForName(env, nested, ignored);
        }
        if (found != nullptr) error.clear();
    }
    if (found == nullptr) return nullptr;
    auto ref = std::make_unique<JniGlobalRef>(m_Vm, env, found);
    env->DeleteLocalRef(found);
    std::lock_guard lock(m_Mutex);
    auto it = m_Classes.emplace(javaName, std::move(ref)).first;
    return static_cast<jclass>(it->second->get());
}

jclass JniJavaBridge::ForName(JNIEnv* env, const std::string& name, std::string& error) {
    jstring text = NewJavaString(env, name);
    jobject type = text != nullptr ? env->CallStaticObjectMethod(m_Types.classType, m_Types.classForName,
                                                                 text, JNI_TRUE, m_Types.loader)
                                   : nullptr;
    std::string thrown = TakeException(env);
    if (text != nullptr) env->DeleteLocalRef(text);
    if (!thrown.empty() || type == nullptr) {
        error = thrown.empty() ? "java.lang.ClassNotFoundException: " + name : std::move(thrown);
        return nullptr;
    }
    return static_cast<jclass>(type);
}

void JniJavaBridge::Remember(JNIEnv* env, const std::string& name, jclass type) {
    std::lock_guard lock(m_Mutex);
    if (m_Classes.count(name) == 0) m_Classes.emplace(name, std::make_unique<JniGlobalRef>(m_Vm, env, type));
}

std::optional<JniMember> JniJavaBridge::Member(JNIEnv* env, const std::string& key, const Find& find,
                                               std::string& error) {
    if (!key.empty()) {
        std::lock_guard lock(m_Mutex);
        if (auto it = m_Members.find(key); it != m_Members.end()) return it->second;
    }
    JniMemberFinder finder(
        env, m_Types, [this, env](std::string_view name, std::string& e) { return FindClass(env, name, e); });
    auto member = find(finder, error);
    if (!member || key.empty()) return member;
    std::lock_guard lock(m_Mutex);
    m_Members.emplace(key, *member);
    return member;
}

std::optional<std::string> JniJavaBridge::ArgumentKey(const JavaArgs& args) {
    std::string key = "(";
    for (const auto& arg : args) {
        if (const auto* object = std::get_if<JavaObjectPtr>(&arg); object != nullptr && *object != nullptr) {
            const std::string className = (*object)->className();
            if (className.empty()) return std::nullopt;
            key += "L" + className + ";";
            continue;
        }
        static constexpr char kKinds[] = {'N', 'Z', 'I', 'J', 'F', 'D', 'S', 'A', 'N'};
        key += kKinds[arg.index()];
    }
    return key + ")";
}

}  // namespace oto
