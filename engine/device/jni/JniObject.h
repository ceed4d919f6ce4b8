#pragma once
// A Java object held by the JNI bridge: a global reference, released when the last handle goes.
#include <jni.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/device/JavaBridge.h"
#include "engine/device/jni/JniGlobalRef.h"

namespace oto {

class JniObject : public JavaObject {
  public:
    // A handle on the object `local` refers to; null for a null reference.
    static std::shared_ptr<JniObject> Wrap(JNIEnv* env, jobject local);

    JniObject(JavaVM* vm, JNIEnv* env, jobject local);

    // Asked of the JVM on first use, then kept; "" when the JVM cannot tell.
    [[nodiscard]] std::string className() const override;
    [[nodiscard]] jobject get() const { return m_Ref.get(); }

  private:
    JniGlobalRef m_Ref;
    mutable std::mutex m_NameMutex;
    mutable std::string m_ClassName;
};

}  // namespace oto
