#pragma once
// The calling thread's JNIEnv, and local reference frames.
#include <jni.h>

namespace oto {

// The JNIEnv of this thread. A thread the JVM does not know yet is attached as a daemon under
// `threadName` and stays attached until it ends, so that its local references are never
// dropped halfway through a call. Null when the JVM refuses.
[[nodiscard]] JNIEnv* AttachedEnv(JavaVM* vm, const char* threadName = "oto-native");

// A local reference frame for the lifetime of the scope: every local reference made inside it
// is released when it ends, however the scope is left.
class LocalFrame {
  public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    // False when the JVM could not make room (its OutOfMemoryError is then pending).
    [[nodiscard]] bool ok() const { return m_Pushed; }

  private:
    JNIEnv* m_Env;
    bool m_Pushed;
};

}  // namespace oto
