/*
 * Simulates a Java runtime: a registry of constructors, static methods and static fields, and a
 * clock that decides when queued work runs. Lookups copy the registered function under m_Mutex and
 * call it after the lock is released. Work waits in a UI queue or a timed list until Step advances
 * the clock and drains them, first the UI queue and then what is due. Attach makes a world call
 * Step as one of its systems; otherwise the owner calls it.
 */
#include "engine/device/SimJavaRuntime.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"

namespace oto {
namespace {

// '#' cannot occur in a Java name, so different pairs never share a key: "a.B" and "c" give
// "a.B#c".
std::string Key(std::string_view className, std::string_view member) {
    std::string key(className);
    key += '#';
    key += member;
    return key;
}

JavaResult NoClass(std::string_view className) {
    return JavaResult::Error("java.lang.ClassNotFoundException: " + std::string(className));
}

}  // namespace

// The same seed gives the same sequence of Chance() draws, so a simulated run can be repeated.
SimJavaRuntime::SimJavaRuntime(std::uint32_t seed) : m_Random(seed) {
    auto activity = std::make_shared<SimJavaObject>("com.otoclinic.engine.OtoActivity",
                                                    std::vector<std::string>{"android.app.Activity", "android.content.Context"});
    activity->DefineMethod("finish", [](const JavaArgs&) -> JavaResult {
        // The activity closes: on desktop the program ends after the frame.
        MainLoop::Post([] {
            Debug::Log("OtoActivity -> finish");
            Application::Quit();
        });
        return {JavaNull{}, {}};
    });
    m_Activity = activity;
    RegisterStaticField(kJavaPlayerClass, "currentActivity", [this] { return JavaValue{m_Activity}; });
    RegisterClass("java.util.ArrayList", [](const JavaArgs&) -> JavaResult { return {JavaObjectPtr(std::make_shared<SimJavaList>()), {}}; });
    RegisterClass("java.util.HashMap", [](const JavaArgs&) -> JavaResult { return {JavaObjectPtr(std::make_shared<SimJavaMap>()), {}}; });
}

// The world's system captures `this`, so it must be removed before the runtime goes. An attached
// world must still be alive here.
SimJavaRuntime::~SimJavaRuntime() { Detach(); }

void SimJavaRuntime::RegisterClass(const std::string& className, Constructor constructor) {
    std::lock_guard lock(m_Mutex);
    m_Classes[className] = std::move(constructor);
}

void SimJavaRuntime::RegisterStaticMethod(const std::string& className, const std::string& method, StaticMethod fn) {
    std::lock_guard lock(m_Mutex);
    m_StaticMethods[Key(className, method)] = std::move(fn);
    // A null constructor marks a class that is known but cannot be created: HasClass is true and
    // NewObject gives InstantiationException. A constructor registered earlier is kept.
    if (m_Classes.find(className) == m_Classes.end()) m_Classes[className] = nullptr;
}

void SimJavaRuntime::RegisterStaticField(const std::string& className, const std::string& field, StaticField getter) {
    std::lock_guard lock(m_Mutex);
    m_StaticFields[Key(className, field)] = std::move(getter);
    if (m_Classes.find(className) == m_Classes.end()) m_Classes[className] = nullptr;
}

bool SimJavaRuntime::HasClass(std::string_view className) const {
    std::lock_guard lock(m_Mutex);
    return m_Classes.find(className) != m_Classes.end();
}

JavaResult SimJavaRuntime::NewObject(std::string_view className, const JavaArgs& args) {
    Constructor ctor;
    {
        std::lock_guard lock(m_Mutex);
        auto it = m_Classes.find(className);
        if (it == m_Classes.end()) return NoClass(className);
        // Copied so that it runs without m_Mutex: a constructor may itself schedule work or
        // register classes, and replacing the entry meanwhile does not affect this call.
        ctor = it->second;
    }
    if (!ctor) return JavaResult::Error("java.lang.InstantiationException: " + std::string(className));
    return ctor(args);
}

JavaResult SimJavaRuntime::Call(const JavaObjectPtr& target, std::string_view method, const JavaArgs& args,
                                std::string_view /*signature*/) {
    if (!target) return sim::NullPointer("call of " + std::string(method) + " on a null object");
    auto object = std::dynamic_pointer_cast<SimJavaObject>(target);
    if (!object) return JavaResult::Error("bridge: the object does not belong to the simulated runtime");
    return object->Invoke(std::string(method), args);
}

JavaResult SimJavaRuntime::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                      std::string_view /*signature*/) {
    StaticMethod fn;
    {
        std::lock_guard lock(m_Mutex);
        // The class is checked first, so an unknown class and an unknown method of a known class
        // give different errors, as in Java.
        if (m_Classes.find(className) == m_Classes.end()) return NoClass(className);
        auto it = m_StaticMethods.find(Key(className, method));
        if (it == m_StaticMethods.end()) return sim::NoSuchMethod(className, method);
        fn = it->second;
    }
    return fn(args);
}

JavaResult SimJavaRuntime::GetStatic(std::string_view className, std::string_view field, std::string_view /*signature*/) {
    StaticField getter;
    {
        std::lock_guard lock(m_Mutex);
        if (m_Classes.find(className) == m_Classes.end()) return NoClass(className);
        auto it = m_StaticFields.find(Key(className, field));
        if (it == m_StaticFields.end()) {
            return JavaResult::Error("java.lang.NoSuchFieldError: " + std::string(className) + "." + std::string(field));
        }
        getter = it->second;
    }
    return {getter(), {}};
}

JavaResult SimJavaRuntime::NewProxy(std::string_view interfaceName, JavaProxyHandler handler) {
    if (interfaceName.empty()) return sim::IllegalArgument("a proxy needs an interface");
    return {JavaObjectPtr(std::make_shared<SimJavaProxy>(std::string(interfaceName), std::move(handler))), {}};
}

void SimJavaRuntime::RunOnUiThread(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(m_Mutex);
    // Only queued, even when called from UI work: Step has already swapped the queue out by then,
    // so the new work waits for the next step.
    m_UiQueue.push_back(std::move(work));
}

std::string SimJavaRuntime::ToString(const JavaObjectPtr& object) {
    if (!object) return "null";
    if (auto o = std::dynamic_pointer_cast<SimJavaObject>(object)) return o->ToString();
    return object->className();
}

std::uint64_t SimJavaRuntime::After(double seconds, std::function<void()> work) {
    std::lock_guard lock(m_Mutex);
    const std::uint64_t id = m_NextId++;
    // Due times are on the simulated clock: at m_Now 2.0, After(0.5) is due at 2.5. A negative
    // delay counts as zero.
    m_Timed.push_back({id, m_Now + std::max(0.0, seconds), std::move(work)});
    return id;
}

void SimJavaRuntime::Cancel(std::uint64_t id) {
    std::lock_guard lock(m_Mutex);
    // An id that is unknown or whose work Step has already taken matches nothing, so cancelling
    // late is harmless.
    m_Timed.erase(std::remove_if(m_Timed.begin(), m_Timed.end(), [id](const Timed& t) { return t.id == id; }),
                  m_Timed.end());
}

void SimJavaRuntime::RunOnJavaThread(std::function<void()> work) { m_JavaThread.RunAndWait(std::move(work)); }

void SimJavaRuntime::Step(double seconds) {
    std::vector<std::function<void()>> ui;
    {
        std::lock_guard lock(m_Mutex);
        // The clock jumps to the end of the step before any work runs. In a step from 0 to 2, work
        // due at 0.5 that calls After(1) is therefore due at 3, not 1.5.
        m_Now += std::max(0.0, seconds);
        ui.swap(m_UiQueue);
    }
    for (auto& work : ui) m_UiThread.RunAndWait(std::move(work));
    // Timed work runs in due order; work it schedules for now runs in this same step.
    for (;;) {
        // One item is picked afresh on each pass, because the work just run may have added or
        // cancelled others. Work that repeats itself needs a positive delay, or the step would not
        // end.
        Timed next;
        {
            std::lock_guard lock(m_Mutex);
            auto it = std::min_element(m_Timed.begin(), m_Timed.end(), [](const Timed& a, const Timed& b) {
                // Equal due times go by id, which is the order of the After calls.
                return a.at < b.at || (a.at == b.at && a.id < b.id);
            });
            // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0,
            // yet work due at 1.0 must run on the tenth.
            if (it == m_Timed.end() || it->at > m_Now + 1e-9) break;
            next = std::move(*it);
            // Removed before it runs and with the lock released afterwards, so it runs once and
            // may call After or Cancel.
            m_Timed.erase(it);
        }
        m_JavaThread.RunAndWait(std::move(next.work));
    }
}

double SimJavaRuntime::now() const {
    std::lock_guard lock(m_Mutex);
    return m_Now;
}

std::size_t SimJavaRuntime::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return m_Timed.size() + m_UiQueue.size();
}

void SimJavaRuntime::Attach(World& world) {
    // Leaves the previous world first, so that the clock is not stepped by two worlds.
    Detach();
    m_World = &world;
    // Unscaled time keeps simulated delays independent of the game's time scale.
    m_SystemId = world.AddSystem(FramePhase::Physics, [this] { Step(Time::unscaledDeltaTime()); });
}

void SimJavaRuntime::Detach() {
    // A system id of 0 means none, which makes a repeated Detach do nothing.
    if (m_World != nullptr && m_SystemId != 0) m_World->RemoveSystem(m_SystemId);
    m_World = nullptr;
    m_SystemId = 0;
}

double SimJavaRuntime::Chance() {
    std::lock_guard lock(m_Mutex);
    // Drawing changes the generator's state, hence the lock. The range includes 0.0 and excludes
    // 1.0.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_Random);
}

}  // namespace oto
