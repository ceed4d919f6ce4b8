#pragma once
// The simulated Java runtime: a JavaBridge whose classes are C++ classes registered under Java
// class names, so that code written against Android SDKs runs on desktop and in tests.
//
// Like the real thing, simulated SDKs call their listeners later and from another thread: work
// scheduled with After runs on the runtime's Java thread once enough time has passed, and work
// given to RunOnUiThread runs on its UI thread. To keep headless runs repeatable, the runtime's
// clock is the world's unscaled frame time and due work runs while the main loop waits for it
// (Step, hooked into the world's physics step): a listener that posts to the main loop is seen
// in the same frame's main-loop step, in a fixed order.
//
// Built in: the engine's player class with its "currentActivity" (whose "finish" ends the
// program), java.util.ArrayList and java.util.HashMap.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/JavaBridge.h"
#include "engine/device/JavaWorkerThread.h"
#include "engine/device/SimJavaObject.h"

namespace oto {

class World;

class SimJavaRuntime : public JavaBridge, public std::enable_shared_from_this<SimJavaRuntime> {
public:
    using Constructor = std::function<JavaResult(const JavaArgs& args)>;
    using StaticMethod = std::function<JavaResult(const JavaArgs& args)>;
    using StaticField = std::function<JavaValue()>;

    explicit SimJavaRuntime(std::uint32_t seed = 1);
    ~SimJavaRuntime() override;

    // Classes: a constructor for NewObject, static methods and static fields by name. A class
    // registered again replaces the earlier one.
    void RegisterClass(const std::string& className, Constructor constructor);
    void RegisterStaticMethod(const std::string& className, const std::string& method, StaticMethod fn);
    void RegisterStaticField(const std::string& className, const std::string& field, StaticField getter);
    [[nodiscard]] bool HasClass(std::string_view className) const;

    // JavaBridge.
    JavaResult NewObject(std::string_view className, const JavaArgs& args) override;
    JavaResult Call(const JavaObjectPtr& target, std::string_view method, const JavaArgs& args,
                    std::string_view signature = {}) override;
    JavaResult CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                          std::string_view signature = {}) override;
    JavaResult GetStatic(std::string_view className, std::string_view field, std::string_view signature = {}) override;
    JavaResult NewProxy(std::string_view interfaceName, JavaProxyHandler handler) override;
    void RunOnUiThread(std::function<void()> work) override;
    std::string ToString(const JavaObjectPtr& object) override;
    [[nodiscard]] std::string name() const override { return "simulated"; }

    // Runs `work` on the Java thread once `seconds` have passed on the runtime's clock (at the
    // first Step after that); work due at the same time runs in the order it was scheduled.
    // Returns an id for Cancel.
    std::uint64_t After(double seconds, std::function<void()> work);
    void Cancel(std::uint64_t id);
    // Runs `work` on the Java thread now and waits for it.
    void RunOnJavaThread(std::function<void()> work);
    [[nodiscard]] bool OnJavaThread() const { return m_JavaThread.IsCurrent(); }
    [[nodiscard]] bool OnUiThread() const { return m_UiThread.IsCurrent(); }

    // Advances the clock and runs what is due: first the UI thread's queue, then the timed
    // work. Called once per frame by the world hook (Attach), or by tests.
    void Step(double seconds);
    [[nodiscard]] double now() const;
    [[nodiscard]] std::size_t PendingCount() const;
    void Attach(World& world);
    void Detach();

    // The simulated SDKs' own chance: seeded, apart from the game's generator so that ad
    // outcomes never change what the game draws. Thread-safe.
    double Chance();  // in [0, 1)

    // The activity handed to SDK calls.
    [[nodiscard]] JavaObjectPtr currentActivity() const { return m_Activity; }

private:
    struct Timed {
        std::uint64_t id;
        double at;
        std::function<void()> work;
    };

    mutable std::mutex m_Mutex;
    std::map<std::string, Constructor, std::less<>> m_Classes;
    std::map<std::string, StaticMethod, std::less<>> m_StaticMethods;  // "class#method"
    std::map<std::string, StaticField, std::less<>> m_StaticFields;    // "class#field"
    std::vector<Timed> m_Timed;
    std::vector<std::function<void()>> m_UiQueue;
    double m_Now = 0;
    std::uint64_t m_NextId = 1;
    std::mt19937_64 m_Random;
    JavaObjectPtr m_Activity;
    World* m_World = nullptr;
    int m_SystemId = 0;
    JavaWorkerThread m_JavaThread{"SimJava-sdk"};
    JavaWorkerThread m_UiThread{"SimJava-ui"};
};

}  // namespace oto
