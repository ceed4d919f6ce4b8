#pragma once
// One JNI global reference, deleted when the owner goes (on whatever thread that is: the
// thread is attached to the JVM for it if needed).
#include <jni.h>

namespace oto {

class JniGlobalRef {
  public:
    // A global reference to the object `local` refers to (null stays null).
    JniGlobalRef(JavaVM* vm, JNIEnv* env, jobject local);
    ~JniGlobalRef();
    JniGlobalRef(const JniGlobalRef&) = delete;
    JniGlobalRef& operator=(const JniGlobalRef&) = delete;

    [[nodiscard]] jobject get() const { return m_Ref; }
    [[nodiscard]] JavaVM* vm() const { return m_Vm; }

  private:
    JavaVM* m_Vm;
    jobject m_Ref;
};

}  // namespace oto
