#include "engine/device/jni/JniEnv.h"

namespace oto {
namespace {

// Detaches a thread the bridge attached once the thread ends.
struct Detacher {
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

thread_local Detacher t_Detacher;

// Desktop's jni.h takes the JNIEnv out-parameter as void**, Android's as JNIEnv**.
struct EnvOut {
    JNIEnv** env;
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

}  // namespace

JNIEnv* AttachedEnv(JavaVM* vm, const char* threadName) {
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(threadName), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(EnvOut{&env}, &args) != JNI_OK) return nullptr;
    t_Detacher.vm = vm;
    return env;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity)
    : m_Env(env), m_Pushed(env->PushLocalFrame(capacity) == 0) {}

LocalFrame::~LocalFrame() {
    if (m_Pushed) m_Env->PopLocalFrame(nullptr);
}

}  // namespace oto
