#pragma once
// An object of the simulated Java runtime: a C++ object standing in for a Java one, with a
// table of methods by name. Simulated SDK classes derive from it (or fill the table of a plain
// one) and register under the Java class name the game asks for.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/JavaBridge.h"

namespace oto {

class SimJavaRuntime;

class SimJavaObject : public JavaObject, public std::enable_shared_from_this<SimJavaObject> {
public:
    using Method = std::function<JavaResult(const JavaArgs& args)>;

    explicit SimJavaObject(std::string className, std::vector<std::string> interfaces = {});
    ~SimJavaObject() override = default;

    [[nodiscard]] std::string className() const override { return m_ClassName; }
    // True for its own class, java.lang.Object and the interfaces it implements.
    [[nodiscard]] bool InstanceOf(std::string_view typeName) const;

    // Runs a method by name; an unknown one is java.lang.NoSuchMethodError.
    virtual JavaResult Invoke(const std::string& method, const JavaArgs& args);
    // Java's toString: "ClassName@id" unless the class says otherwise.
    [[nodiscard]] virtual std::string ToString() const;

    void DefineMethod(std::string name, Method method);
    [[nodiscard]] bool HasMethod(const std::string& name) const { return m_Methods.count(name) != 0; }
    [[nodiscard]] std::uint64_t id() const { return m_Id; }

private:
    std::string m_ClassName;
    std::vector<std::string> m_Interfaces;
    std::map<std::string, Method> m_Methods;
    std::uint64_t m_Id;
    static inline std::atomic<std::uint64_t> s_NextId{1};
};

// A proxy for a listener interface: every method call goes to the handler.
class SimJavaProxy : public SimJavaObject {
public:
    SimJavaProxy(std::string interfaceName, JavaProxyHandler handler);
    JavaResult Invoke(const std::string& method, const JavaArgs& args) override;
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] const std::string& interfaceName() const { return m_Interface; }

private:
    std::string m_Interface;
    JavaProxyHandler m_Handler;
};

// java.util.ArrayList (add, get, size, isEmpty), readable from C++.
class SimJavaList : public SimJavaObject {
public:
    explicit SimJavaList(JavaArgs items = {});
    JavaArgs items;
};

// java.util.HashMap with keys compared as text (put, get, containsKey, size), readable from C++.
class SimJavaMap : public SimJavaObject {
public:
    SimJavaMap();
    std::map<std::string, JavaValue> entries;
};

// Argument helpers for simulated methods: the value at `index` when it has that kind.
namespace sim {
[[nodiscard]] std::string Text(const JavaArgs& args, std::size_t index, std::string fallback = {});
[[nodiscard]] bool Bool(const JavaArgs& args, std::size_t index, bool fallback = false);
[[nodiscard]] std::int64_t Int(const JavaArgs& args, std::size_t index, std::int64_t fallback = 0);
[[nodiscard]] JavaObjectPtr Object(const JavaArgs& args, std::size_t index);
[[nodiscard]] std::shared_ptr<SimJavaObject> SimObject(const JavaArgs& args, std::size_t index);
// The standard errors, as Java names them.
[[nodiscard]] JavaResult NoSuchMethod(std::string_view className, std::string_view method);
[[nodiscard]] JavaResult IllegalArgument(std::string_view message);
[[nodiscard]] JavaResult NullPointer(std::string_view message);
}  // namespace sim

}  // namespace oto
