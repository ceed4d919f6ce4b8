#pragma once
// The engine's bridge to the Android side: create a Java object by class name, call a method by
// name, read a static field, hand over a proxy that implements a Java listener interface, and
// post work to the Android UI thread. Two backends implement it: JNI (Android builds; on
// desktop against a real JVM in its tests) and a simulated Java runtime that hosts C++ classes
// under Java class names (desktop and tests).
//
// Conventions shared by both backends:
// - Class and interface names are written as Java writes them, with dots and '$' for nested
//   classes ("com.example.Outer$Listener").
// - A method is found by name and by its arguments: a call without a signature takes the
//   public method of that name whose parameters accept the arguments (numbers widen as Java
//   widens them, null fits any object parameter, an object fits a parameter of a class it is
//   an instance of). A JNI signature ("(Ljava/lang/String;I)V") picks one exactly.
// - Nothing throws: a Java exception, a missing class or method, or a bridge failure comes back
//   as the call's error text, and the value is null.
// - Java strings come back as std::string; every other object as a JavaObject handle. A handle
//   keeps its object alive until the last copy goes.
// - Proxy handlers run on the Java thread that called the listener. Game code must not touch
//   game state there: MainLoopProxy posts each call to the main loop instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oto {

// The engine's Android player class: its static field "currentActivity" is the game's activity.
inline constexpr const char* kJavaPlayerClass = "com.otoclinic.engine.OtoPlayer";

class JavaObject;
using JavaObjectPtr = std::shared_ptr<JavaObject>;

// One argument or result. Java's int is int32_t, long int64_t; String is std::string; String[]
// is a list of strings; anything else is an object handle (or null).
struct JavaNull {
    bool operator==(const JavaNull&) const = default;
};
using JavaValue = std::variant<JavaNull, bool, std::int32_t, std::int64_t, float, double, std::string,
                               std::vector<std::string>, JavaObjectPtr>;
using JavaArgs = std::vector<JavaValue>;

// A Java object held by a backend.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    // The runtime class's name, as Java writes it ("java.util.ArrayList").
    [[nodiscard]] virtual std::string className() const = 0;
};

struct JavaResult {
    JavaValue value;
    std::string error;  // empty on success

    [[nodiscard]] bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] JavaObjectPtr object() const;
    [[nodiscard]] std::string text() const;   // a string result, else ""
    [[nodiscard]] std::int64_t integer(std::int64_t fallback = 0) const;  // int or long
    [[nodiscard]] bool boolean(bool fallback = false) const;
    static JavaResult Error(std::string message) { return {JavaNull{}, std::move(message)}; }
};

// Runs for every call of a proxy's methods: the method's name and its arguments. The returned
// value goes back to Java (JavaNull for void or a null object).
using JavaProxyHandler = std::function<JavaValue(const std::string& method, const JavaArgs& args)>;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A new object of the class, through the constructor that accepts the arguments.
    virtual JavaResult NewObject(std::string_view className, const JavaArgs& args) = 0;
    // An instance method on `target` (null target: an error).
    virtual JavaResult Call(const JavaObjectPtr& target, std::string_view method, const JavaArgs& args,
                            std::string_view signature = {}) = 0;
    // A static method of the class.
    virtual JavaResult CallStatic(std::string_view className, std::string_view method, const JavaArgs& args,
                                  std::string_view signature = {}) = 0;
    // A static field of the class (its type is found by reflection unless the signature names it).
    virtual JavaResult GetStatic(std::string_view className, std::string_view field,
                                 std::string_view signature = {}) = 0;
    // A Java object implementing the named interface; its method calls run `handler`.
    virtual JavaResult NewProxy(std::string_view interfaceName, JavaProxyHandler handler) = 0;
    // Runs `work` on the Android UI thread (the simulated runtime has one too).
    virtual void RunOnUiThread(std::function<void()> work) = 0;
    // Java's toString of an object ("null" for none); what SDK objects print in the logs.
    virtual std::string ToString(const JavaObjectPtr& object) = 0;
    // A short name of the backend for the log ("jni", "simulated").
    [[nodiscard]] virtual std::string name() const = 0;

    // The bridge the game uses; null until the program (or a test) installs one.
    static JavaBridge* Current();
    static void SetCurrent(std::shared_ptr<JavaBridge> bridge);
    static std::shared_ptr<JavaBridge> CurrentShared();
};

// A proxy whose calls are posted to the main loop: `handler` runs there, in call order, one
// frame boundary after the Java side made the call. Java gets null back at once.
JavaResult MainLoopProxy(JavaBridge& bridge, std::string_view interfaceName,
                         std::function<void(const std::string& method, const JavaArgs& args)> handler);

// Text of a value for the logs: strings as they are, numbers in decimal, objects through
// toString on the current bridge, null as "null".
std::string JavaValueText(const JavaValue& value);

}  // namespace oto
