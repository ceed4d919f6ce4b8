#pragma once
// The JNI backend of the Java bridge: real Java objects in a real JVM. Android builds use it
// over the app's VM; on desktop it starts a JVM of its own (the tests do).
//
// Members are found through reflection and kept per class, name and argument kinds, so a call
// made again costs one JNI call. Every call runs in a local reference frame of its own, on any
// thread (one the JVM does not know is attached for the rest of its life). Results: primitives
// and their boxes as numbers and bools, String as text, String[] as a list, any other object as
// a handle on a global reference.
#include <jni.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/JavaBridge.h"
#include "engine/device/jni/JniGlobalRef.h"
#include "engine/device/jni/JniMemberFinder.h"
#include "engine/device/jni/JniTypes.h"
#include "engine/device/jni/JniUiThread.h"

namespace oto {

class JniJavaBridge final : public JavaBridge {
  public:
    // A bridge over a running JVM: on Android the one JNI_OnLoad receives, created on that
    // thread so that the app's classes are found later from any thread. The class path must
    // hold com.otoclinic.bridge.NativeInvocationHandler. Null, with the reason in `error`.
    static std::shared_ptr<JniJavaBridge> Create(JavaVM* vm, std::string& error);
    // Desktop: starts the process's JVM (StartJavaVm: one per process, shared by every bridge
    // made with the same settings), then a bridge over it.
    static std::shared_ptr<JniJavaBridge> CreateJvm(const std::string& classPath, std::string& error,
                                                    const std::vector<std::string>& options = {});

    // Its proxies' handlers go with it (a proxy called later does nothing and returns null or
    // zero); the JVM stays.
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    JavaResult NewObject(std::string_view className, const JavaArgs& args) override;
    JavaResult Call(const JavaObjectPtr& target, std::string_view method, const JavaArgs& args,
                    std::string_view signature = {}) override;
    JavaResult CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                          std::string_view signature = {}) override;
    JavaResult GetStatic(std::string_view className, std::string_view field,
                         std::string_view signature = {}) override;
    JavaResult NewProxy(std::string_view interfaceName, JavaProxyHandler handler) override;
    void RunOnUiThread(std::function<void()> work) override;
    std::string ToString(const JavaObjectPtr& object) override;
    [[nodiscard]] std::string name() const override { return "jni"; }

    [[nodiscard]] JavaVM* vm() const { return m_Vm; }

  private:
    using Find = std::function<std::optional<JniMember>(JniMemberFinder& finder, std::string& error)>;

    JniJavaBridge(JavaVM* vm, const JniTypes& types);

    // The class by its Java name (dots or slashes; a nested class with '$', or with a dot when
    // no class of the dotted name exists), kept for the bridge's life. Null with the reason.
    jclass FindClass(JNIEnv* env, std::string_view name, std::string& error);
    jclass ForName(JNIEnv* env, const std::string& name, std::string& error);
    // Keeps a class found through an object under its name, so that its members stay valid.
    void Remember(JNIEnv* env, const std::string& name, jclass type);
    // The member cached under `key`, else found and cached (an empty key is not cached).
    std::optional<JniMember> Member(JNIEnv* env, const std::string& key, const Find& find,
                                    std::string& error);
    // The key part for the arguments' kinds: two calls with equal keys pick the same member.
    // None when an object's class is unknown.
    static std::optional<std::string> ArgumentKey(const JavaArgs& args);

    JavaVM* m_Vm;
    const JniTypes& m_Types;
    std::mutex m_Mutex;
    std::map<std::string, std::unique_ptr<JniGlobalRef>, std::less<>> m_Classes;
    std::map<std::string, JniMember, std::less<>> m_Members;
    JniUiThread m_UiThread;
};

}  // namespace oto
