#include "engine/device/jni/JniTypes.h"

#include <memory>
#include <mutex>

#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniProxyNatives.h"

namespace oto {
namespace {

std::mutex g_TypesMutex;
// Never destroyed, like the JVM it describes: Java threads may use it until the process is gone.
const JniTypes* g_Types = nullptr;

// Looks things up until the first failure, keeping its reason.
class Loader {
  public:
    explicit Loader(JNIEnv* env) : m_Env(env) {}

    jclass Class(const char* name) {
        if (failed()) return nullptr;
        jclass local = m_Env->FindClass(name);
        if (local == nullptr) return Fail(std::string("bridge: class ") + name + " not found");
        auto global = static_cast<jclass>(m_Env->NewGlobalRef(local));
        m_Env->DeleteLocalRef(local);
        return global;
    }
    jmethodID Method(jclass type, const char* name, const char* signature) {
        if (failed()) return nullptr;
        jmethodID id = m_Env->GetMethodID(type, name, signature);
        return id != nullptr ? id : Fail(std::string("bridge: method ") + name + " not found");
    }
    jmethodID StaticMethod(jclass type, const char* name, const char* signature) {
        if (failed()) return nullptr;
        jmethodID id = m_Env->GetStaticMethodID(type, name, signature);
        return id != nullptr ? id : Fail(std::string("bridge: method ") + name + " not found");
    }
    // The primitive class a box keeps in its static TYPE field.
    jclass Primitive(jclass box) {
        if (failed()) return nullptr;
        jfieldID field = m_Env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
        if (field == nullptr) return Fail("bridge: field TYPE not found");
        jobject local = m_Env->GetStaticObjectField(box, field);
        auto global = static_cast<jclass>(m_Env->NewGlobalRef(local));
        m_Env->DeleteLocalRef(local);
        return global;
    }
    JniBox Box(const char* name, const char* valueOfSignature, const char* getter,
               const char* getterSignature) {
        JniBox box;
        box.type = Class(name);
        box.primitive = Primitive(box.type);
        box.valueOf = StaticMethod(box.type, "valueOf", valueOfSignature);
        box.unbox = Method(box.type, getter, getterSignature);
        return box;
    }
    [[nodiscard]] bool failed() const { return !m_Error.empty(); }
    [[nodiscard]] const std::string& error() const { return m_Error; }

  private:
    std::nullptr_t Fail(std::string fallback) {
        std::string thrown = TakeException(m_Env);
        m_Error = thrown.empty() ? std::move(fallback) : std::move(thrown);
        return nullptr;
    }

    JNIEnv* m_Env;
    std::string m_Error;
};

}  // namespace

const JniTypes* JniTypes::Load(JNIEnv* env, std::string& error) {
    std::lock_guard lock(g_TypesMutex);
    if (g_Types != nullptr) return g_Types;

    auto t = std::make_unique<JniTypes>();
    Loader l(env);
    t->object = l.Class("java/lang/Object");
    t->string = l.Class("java/lang/String");
    t->stringArray = l.Class("[Ljava/lang/String;");
    t->classType = l.Class("java/lang/Class");
    t->reflectMethod = l.Class("java/lang/reflect/Method");
    t->reflectConstructor = l.Class("java/lang/reflect/Constructor");
    t->reflectField = l.Class("java/lang/reflect/Field");
    t->handler = l.Class("com/otoclinic/bridge/NativeInvocationHandler");
    jclass voidBox = l.Class("java/lang/Void");
    t->primitiveVoid = l.Primitive(voidBox);

    t->booleans = l.Box("java/lang/Boolean", "(Z)Ljava/lang/Boolean;", "booleanValue", "()Z");
    t->bytes = l.Box("java/lang/Byte", "(B)Ljava/lang/Byte;", "byteValue", "()B");
    t->chars = l.Box("java/lang/Character", "(C)Ljava/lang/Character;", "charValue", "()C");
    t->shorts = l.Box("java/lang/Short", "(S)Ljava/lang/Short;", "shortValue", "()S");
    t->ints = l.Box("java/lang/Integer", "(I)Ljava/lang/Integer;", "intValue", "()I");
    t->longs = l.Box("java/lang/Long", "(J)Ljava/lang/Long;", "longValue", "()J");
    t->floats = l.Box("java/lang/Float", "(F)Ljava/lang/Float;", "floatValue", "()F");
    t->doubles = l.Box("java/lang/Double", "(D)Ljava/lang/Double;", "doubleValue", "()D");

    t->objectToString = l.Method(t->object, "toString", "()Ljava/lang/String;");
    t->classForName = l.StaticMethod(t->classType, "forName",
                                     "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    t->classGetName = l.Method(t->classType, "getName", "()Ljava/lang/String;");
    t->classIsInterface = l.Method(t->classType, "isInterface", "()Z");
    t->classGetMethods = l.Method(t->classType, "getMethods", "()[Ljava/lang/reflect/Method;");
    t->classGetConstructors = l.Method(t->classType, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    t->classGetField = l.Method(t->classType, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    t->methodGetName = l.Method(t->reflectMethod, "getName", "()Ljava/lang/String;");
    t->methodGetModifiers = l.Method(t->reflectMethod, "getModifiers", "()I");
    t->methodGetParameterTypes = l.Method(t->reflectMethod, "getParameterTypes", "()[Ljava/lang/Class;");
    t->methodGetReturnType = l.Method(t->reflectMethod, "getReturnType", "()Ljava/lang/Class;");
    t->methodIsBridge = l.Method(t->reflectMethod, "isBridge", "()Z");
    t->constructorGetParameterTypes =
        l.Method(t->reflectConstructor, "getParameterTypes", "()[Ljava/lang/Class;");
    t->fieldGetType = l.Method(t->reflectField, "getType", "()Ljava/lang/Class;");
    t->fieldGetModifiers = l.Method(t->reflectField, "getModifiers", "()I");
    t->handlerNewProxy = l.StaticMethod(t->handler, "newProxy", "(Ljava/lang/Class;J)Ljava/lang/Object;");
    if (!l.failed()) {
        jmethodID getLoader = l.Method(t->classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getLoader != nullptr) {
            jobject loader = env->CallObjectMethod(t->handler, getLoader);
            if (env->ExceptionCheck()) {
                error = TakeException(env);
                return nullptr;
            }
            t->loader = env->NewGlobalRef(loader);
            env->DeleteLocalRef(loader);
        }
    }
    if (l.failed()) {
        // The partial table's few global references stay; this only happens with a broken class path.
        error = l.error();
        return nullptr;
    }
    if (!RegisterProxyNatives(env, t->handler, error)) return nullptr;
    g_Types = t.release();
    return g_Types;
}

const JniTypes* JniTypes::Get() {
    std::lock_guard lock(g_TypesMutex);
    return g_Types;
}

JniKind JniTypes::KindOf(JNIEnv* env, jclass type) const {
    if (type == nullptr) return JniKind::Object;
    const std::pair<const JniBox*, JniKind> boxes[] = {
        {&ints, JniKind::Int},     {&booleans, JniKind::Boolean}, {&longs, JniKind::Long},
        {&floats, JniKind::Float}, {&doubles, JniKind::Double},   {&bytes, JniKind::Byte},
        {&shorts, JniKind::Short}, {&chars, JniKind::Char},
    };
    for (const auto& [box, kind] : boxes) {
        if (env->IsSameObject(type, box->primitive)) return kind;
    }
    if (env->IsSameObject(type, primitiveVoid)) return JniKind::Void;
    return JniKind::Object;
}

const JniBox* JniTypes::BoxOf(JniKind kind) const {
    switch (kind) {
        case JniKind::Boolean:
            return &booleans;
        case JniKind::Byte:
            return &bytes;
        case JniKind::Char:
            return &chars;
        case JniKind::Short:
            return &shorts;
        case JniKind::Int:
            return &ints;
        case JniKind::Long:
            return &longs;
        case JniKind::Float:
            return &floats;
        case JniKind::Double:
            return &doubles;
        default:
            return nullptr;
    }
}

}  // namespace oto
