#include "engine/device/jni/JniGlobalRef.h"

#include "engine/device/jni/JniEnv.h"

namespace oto {

JniGlobalRef::JniGlobalRef(JavaVM* vm, JNIEnv* env, jobject local)
    : m_Vm(vm), m_Ref(local != nullptr ? env->NewGlobalRef(local) : nullptr) {}

JniGlobalRef::~JniGlobalRef() {
    if (m_Ref == nullptr) return;
    if (JNIEnv* env = AttachedEnv(m_Vm)) env->DeleteGlobalRef(m_Ref);
}

}  // namespace oto
