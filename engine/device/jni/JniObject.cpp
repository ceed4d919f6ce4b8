#include "engine/device/jni/JniObject.h"

#include "engine/device/jni/JniEnv.h"
#include "engine/device/jni/JniException.h"
#include "engine/device/jni/JniStrings.h"
#include "engine/device/jni/JniTypes.h"

namespace oto {

std::shared_ptr<JniObject> JniObject::Wrap(JNIEnv* env, jobject local) {
    if (local == nullptr) return nullptr;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) return nullptr;
    return std::make_shared<JniObject>(vm, env, local);
}

JniObject::JniObject(JavaVM* vm, JNIEnv* env, jobject local) : m_Ref(vm, env, local) {}

std::string JniObject::className() const {
    std::lock_guard lock(m_NameMutex);
    if (!m_ClassName.empty()) return m_ClassName;
    const JniTypes* types = JniTypes::Get();
    JNIEnv* env = AttachedEnv(m_Ref.vm());
    if (types == nullptr || env == nullptr) return {};
    LocalFrame frame(env, 4);
    if (!frame.ok()) {
        (void)TakeException(env);
        return {};
    }
    jclass type = env->GetObjectClass(m_Ref.get());
    auto name = static_cast<jstring>(env->CallObjectMethod(type, types->classGetName));
    if (!TakeException(env).empty()) return {};
    m_ClassName = JavaStringText(env, name);
    return m_ClassName;
}

}  // namespace oto
