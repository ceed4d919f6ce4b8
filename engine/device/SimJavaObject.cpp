/*
 * Gives simulated Java objects their behaviour: methods are C++ callables in a table, found by
 * name alone, and the errors raised here come back as JavaResult values. Invoke tries the table
 * first and then the built-in toString and hashCode, while a proxy replaces that lookup with one
 * handler. The list and the map fill their tables in their constructors with lambdas over their
 * own public container, so C++ code and simulated calls see the same data. The container and the
 * method table have no lock of their own.
 */
#include "engine/device/SimJavaObject.h"

#include <algorithm>

namespace oto {

// The atomic counter gives each object its own id, from 1 on, even when several threads construct
// at once.
SimJavaObject::SimJavaObject(std::string className, std::vector<std::string> interfaces)
    : m_ClassName(std::move(className)), m_Interfaces(std::move(interfaces)), m_Id(s_NextId++) {}

bool SimJavaObject::InstanceOf(std::string_view typeName) const {
    // Names are compared exactly and no hierarchy is followed: a SimJavaList is a
    // java.util.Collection only because its constructor lists that name.
    if (typeName == m_ClassName || typeName == "java.lang.Object") return true;
    return std::find(m_Interfaces.begin(), m_Interfaces.end(), typeName) != m_Interfaces.end();
}

JavaResult SimJavaObject::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = m_Methods.find(method);
    // The table comes first, so a defined toString or hashCode replaces the built-in one for
    // Invoke. Calling ToString() directly does not look at the table.
    if (it != m_Methods.end()) return it->second(args);
    if (method == "toString") return {ToString(), {}};
    // Keeps only the low 32 bits of the id, as Java's hashCode is an int.
    if (method == "hashCode") return {static_cast<std::int32_t>(m_Id), {}};
    return sim::NoSuchMethod(m_ClassName, method);
}

std::string SimJavaObject::ToString() const { return m_ClassName + "@" + std::to_string(m_Id); }

// A second definition under the same name replaces the first. There are no overloads, so a method
// that takes several argument lists must tell them apart itself.
void SimJavaObject::DefineMethod(std::string name, Method method) { m_Methods[std::move(name)] = std::move(method); }

// The base is initialised before the members, so it copies interfaceName before m_Interface moves
// from it.
SimJavaProxy::SimJavaProxy(std::string interfaceName, JavaProxyHandler handler)
    : SimJavaObject("$Proxy", {interfaceName}), m_Interface(std::move(interfaceName)), m_Handler(std::move(handler)) {}

JavaResult SimJavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    // Answered here so that printing a proxy does not reach the handler. Other calls, hashCode
    // included, go to the handler, and without one they return null.
    if (method == "toString" && args.empty()) return {ToString(), {}};
    if (!m_Handler) return {JavaNull{}, {}};
    return {m_Handler(method, args), {}};
}

std::string SimJavaProxy::ToString() const { return "Proxy[" + m_Interface + "]@" + std::to_string(id()); }

SimJavaList::SimJavaList(JavaArgs initial)
    : SimJavaObject("java.util.ArrayList", {"java.util.List", "java.util.Collection"}), items(std::move(initial)) {
    // The lambdas hold a plain `this`, which works because the table is a member of the same
    // object.
    DefineMethod("add", [this](const JavaArgs& args) -> JavaResult {
        if (args.size() != 1) return sim::IllegalArgument("add takes one element");
        items.push_back(args[0]);
        return {true, {}};
    });
    DefineMethod("get", [this](const JavaArgs& args) -> JavaResult {
        // A missing or non-integer index becomes -1 and so ends in the out-of-bounds error below.
        const std::int64_t i = sim::Int(args, 0, -1);
        if (i < 0 || i >= static_cast<std::int64_t>(items.size())) {
            return JavaResult::Error("java.lang.IndexOutOfBoundsException: Index " + std::to_string(i) +
                                     " out of bounds for length " + std::to_string(items.size()));
        }
        return {items[static_cast<std::size_t>(i)], {}};
    });
    DefineMethod("size", [this](const JavaArgs&) -> JavaResult { return {static_cast<std::int32_t>(items.size()), {}}; });
    DefineMethod("isEmpty", [this](const JavaArgs&) -> JavaResult { return {items.empty(), {}}; });
}

SimJavaMap::SimJavaMap() : SimJavaObject("java.util.HashMap", {"java.util.Map"}) {
    DefineMethod("put", [this](const JavaArgs& args) -> JavaResult {
        if (args.size() != 2) return sim::IllegalArgument("put takes a key and a value");
        const std::string key = JavaValueText(args[0]);
        JavaValue old = JavaNull{};
        // The old value must be read before the assignment overwrites it; put returns it, or null
        // for a new key.
        if (auto it = entries.find(key); it != entries.end()) old = it->second;
        entries[key] = args[1];
        return {old, {}};
    });
    DefineMethod("get", [this](const JavaArgs& args) -> JavaResult {
        if (args.size() != 1) return sim::IllegalArgument("get takes a key");
        auto it = entries.find(JavaValueText(args[0]));
        return {it != entries.end() ? it->second : JavaValue{JavaNull{}}, {}};
    });
    DefineMethod("containsKey", [this](const JavaArgs& args) -> JavaResult {
        // A wrong number of arguments gives false here, not an error as in put and get.
        return {args.size() == 1 && entries.count(JavaValueText(args[0])) != 0, {}};
    });
    DefineMethod("size", [this](const JavaArgs&) -> JavaResult { return {static_cast<std::int32_t>(entries.size()), {}}; });
}

namespace sim {

std::string Text(const JavaArgs& args, std::size_t index, std::string fallback) {
    if (index < args.size()) {
        // Only a string matches: a number or a null gives the fallback and is not converted to
        // text.
        if (const auto* s = std::get_if<std::string>(&args[index])) return *s;
    }
    return fallback;
}

bool Bool(const JavaArgs& args, std::size_t index, bool fallback) {
    if (index < args.size()) {
        if (const auto* b = std::get_if<bool>(&args[index])) return *b;
    }
    return fallback;
}

std::int64_t Int(const JavaArgs& args, std::size_t index, std::int64_t fallback) {
    if (index < args.size()) {
        // Both integer widths are accepted and widened to 64 bits, so a method need not care which
        // one the caller passed.
        if (const auto* i = std::get_if<std::int32_t>(&args[index])) return *i;
        if (const auto* l = std::get_if<std::int64_t>(&args[index])) return *l;
    }
    return fallback;
}

JavaObjectPtr Object(const JavaArgs& args, std::size_t index) {
    if (index < args.size()) {
        if (const auto* o = std::get_if<JavaObjectPtr>(&args[index])) return *o;
    }
    return nullptr;
}

std::shared_ptr<SimJavaObject> SimObject(const JavaArgs& args, std::size_t index) {
    // Null when the argument is missing, is no object, or is an object of another JavaObject
    // class.
    return std::dynamic_pointer_cast<SimJavaObject>(Object(args, index));
}

JavaResult NoSuchMethod(std::string_view className, std::string_view method) {
    return JavaResult::Error("java.lang.NoSuchMethodError: " + std::string(className) + "." + std::string(method));
}

JavaResult IllegalArgument(std::string_view message) {
    return JavaResult::Error("java.lang.IllegalArgumentException: " + std::string(message));
}

JavaResult NullPointer(std::string_view message) {
    return JavaResult::Error("java.lang.NullPointerException: " + std::string(message));
}

}  // namespace sim
}  // namespace oto
