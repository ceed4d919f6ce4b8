/*
 * Drives the JNI bridge against real Java classes and checks how values, overloads, errors and
 * references cross the border in both directions. The tests are mostly tables: a row holds a
 * closure that makes one or two bridge calls and the value or error text expected, and a loop runs
 * the rows in order. Successful results go through Shown, which makes objects comparable as text,
 * while errors are compared by their beginning. State inside the JVM, such as static fields and
 * the outcome of a class's static setup, outlives a single test, so the tests that touch it reset
 * it, compare before and after, or remember an earlier run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "JniTestBridge.h"
#include "engine/core/Debug.h"

namespace oto {
namespace {

using test::Shown;
using test::TestBridge;
using test::Text;

// The dotted form is also what className() must report; one row below passes the same class with
// slashes to show that both spellings find it.
constexpr const char* kWidget = "com.otoclinic.tests.Widget";

// The call is stored, not made, so it runs only when the loop reaches its row. That lets later
// rows depend on what earlier ones changed.
struct Case {
    const char* what;
    std::function<JavaResult(JniJavaBridge& bridge, const JavaObjectPtr& widget)> run;
    JavaValue expected;
};

// One widget made with a String, for the calls on an object.
JavaObjectPtr BaseWidget(JniJavaBridge& bridge) {
    // Rows that pass or print this widget expect the text "string base". The result is not checked
    // here, so a failed construction shows up as a null handle in the caller.
    return bridge.NewObject(kWidget, {Text("base")}).object();
}

TEST(JniJavaBridgeCalls, ConstructorsAndMethodsTakeEveryKindOfArgument) {
    JniJavaBridge& bridge = TestBridge();
    EXPECT_EQ(bridge.name(), "jni");
    const JavaObjectPtr widget = BaseWidget(bridge);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->className(), kWidget);
    // 2^40 = 1099511627776 does not fit in 32 bits, so a long cut down to an int anywhere on the
    // way would change the result.
    const std::int64_t big = std::int64_t{1} << 40;

    // The arguments are copied into the closure, because the temporary list from the table row is
    // gone when the closure runs.
    auto make = [](JavaArgs args) {
        return [args](JniJavaBridge& b, const JavaObjectPtr&) { return b.NewObject(kWidget, args); };
    };
    // Only the pointer to the method name and signature is captured, so both must be string
    // literals or live as long as the table. With an empty signature the bridge chooses the
    // overload from the arguments; a given one names the overload outright.
    auto call = [](const char* method, JavaArgs args, const char* signature = "") {
        return [=](JniJavaBridge& b, const JavaObjectPtr& w) { return b.Call(w, method, args, signature); };
    };
    auto callStatic = [](const char* method, JavaArgs args) {
        return [=](JniJavaBridge& b, const JavaObjectPtr&) { return b.CallStatic(kWidget, method, args); };
    };
    // Makes two calls: it constructs the part with 4 and asks for its size. If the class name is
    // not found, the second call gets a null object and returns an error, so the row fails instead
    // of crashing.
    auto part = [](const char* className) {
        return [=](JniJavaBridge& b, const JavaObjectPtr&) {
            return b.Call(b.NewObject(className, {std::int32_t{4}}).object(), "size", {});
        };
    };
    // The handle is copied but still refers to the same Java list, so rows using one list see each
    // other's changes.
    auto onList = [](JavaObjectPtr list, const char* method, JavaArgs args) {
        return [=](JniJavaBridge& b, const JavaObjectPtr&) { return b.Call(list, method, args); };
    };
    // Starts as p, q. The list rows count on exactly these two entries.
    const JavaObjectPtr names =
        bridge.CallStatic(kWidget, "listOf", {std::vector<std::string>{"p", "q"}}).object();
    const JavaObjectPtr numbers = bridge.NewObject("java.util.ArrayList", {}).object();
    ASSERT_NE(names, nullptr);
    ASSERT_NE(numbers, nullptr);

    // The expected values are typed: int32 5 and int64 5 are different JavaValues, so a row checks
    // the kind as well as the number. The overload rows follow Java's own order: widening comes
    // before boxing, and the more specific type wins. An int passed to "widen" therefore becomes a
    // long, not a double, a bool passed to "pick" has to be boxed into Object, and null goes to
    // String because String is a subclass of Object. Java char and short have no kind of their own
    // here and arrive as int32.
    const std::vector<Case> cases = {
        {"no arguments", make({}), Text("object Widget(none)")},
        {"String", make({Text("ear")}), Text("object Widget(string ear)")},
        {"int", make({std::int32_t{3}}), Text("object Widget(int 3)")},
        {"long", make({std::int64_t{3}}), Text("object Widget(long 3)")},
        {"double", make({2.5}), Text("object Widget(double 2.5)")},
        {"float widens to double", make({1.5f}), Text("object Widget(double 1.5)")},
        {"String[]", make({std::vector<std::string>{"a", "b"}}), Text("object Widget(names a,b)")},
        {"another object", make({widget}), Text("object Widget(copy of string base)")},
        {"six kinds at once", make({Text("n"), true, std::int32_t{1}, std::int64_t{2}, 3.5f, 4.25}),
         Text("object Widget(all n|true|1|2|3.5|4.25)")},
        {"nested class with $", part("com.otoclinic.tests.Widget$Part"), std::int32_t{4}},
        {"nested class with a dot", part("com.otoclinic.tests.Widget.Part"), std::int32_t{4}},
        {"slashed name",
         [](JniJavaBridge& b, const JavaObjectPtr&) { return b.NewObject("com/otoclinic/tests/Widget", {}); },
         Text("object Widget(none)")},

        {"method with six kinds", call("describe", {Text("s"), false, std::int32_t{-1}, big, 0.5f, 0.125}),
         Text("s|false|-1|1099511627776|0.5|0.125")},
        {"String[] argument", call("join", {std::vector<std::string>{"x", "y", "z"}}), Text("x+y+z")},
        {"String[] result", call("split", {Text("a,b,c")}), std::vector<std::string>{"a", "b", "c"}},
        {"object argument", call("nameOf", {widget}), Text("string base")},
        {"null argument", call("nameOf", {JavaNull{}}), Text("nobody")},
        {"null handle argument", call("nameOf", {JavaObjectPtr{}}), Text("nobody")},
        {"int picks int", call("pick", {std::int32_t{1}}), Text("int")},
        {"long picks long", call("pick", {std::int64_t{1}}), Text("long")},
        {"float picks double", call("pick", {1.0f}), Text("double")},
        {"String picks String over Object", call("pick", {Text("s")}), Text("string")},
        {"null picks the most specific", call("pick", {JavaNull{}}), Text("string")},
        {"bool boxes into Object", call("pick", {true}), Text("object true")},
        {"object picks Object", call("pick", {widget}), Text("object Widget(string base)")},
        {"int widens to long first", call("widen", {std::int32_t{5}}), Text("long 5")},
        {"float widens to double", call("widen", {2.5f}), Text("double 2.5")},
        {"signature picks long", call("pick", {std::int32_t{7}}, "(J)Ljava/lang/String;"), Text("long")},
        {"signature boxes into Object",
         call("pick", {std::int32_t{7}}, "(Ljava/lang/Object;)Ljava/lang/String;"), Text("object 7")},

        {"static int", callStatic("add", {std::int32_t{2}, std::int32_t{3}}), std::int32_t{5}},
        {"int argument to long", callStatic("twice", {std::int32_t{21}}), std::int64_t{42}},
        {"long", callStatic("twice", {big}), std::int64_t{big * 2}},
        {"float", callStatic("half", {3.0f}), 1.5f},
        {"int argument to double", callStatic("third", {std::int32_t{3}}), 1.0},
        {"boolean", callStatic("not", {true}), false},
        {"char result as int", callStatic("initial", {Text("Ohr")}), std::int32_t{'O'}},
        {"short result as int", callStatic("small", {}), std::int32_t{12}},
        {"text outside the basic plane", callStatic("echo", {Text("Ohr \xF0\x9F\x91\x82 \xC3\xBC")}),
         Text("Ohr \xF0\x9F\x91\x82 \xC3\xBC")},
        {"empty text", callStatic("echo", {Text("")}), Text("")},
        {"object result", callStatic("make", {Text("m")}), Text("object Widget(string m)")},
        {"null result", callStatic("nothing", {}), JavaNull{}},
        {"boxed result unboxed", callStatic("boxedInt", {}), std::int32_t{5}},

        {"list size", onList(names, "size", {}), std::int32_t{2}},
        {"list get 0", onList(names, "get", {std::int32_t{0}}), Text("p")},
        {"list add", onList(names, "add", {Text("r")}), true},
        {"list get after add", onList(names, "get", {std::int32_t{2}}), Text("r")},
        {"number boxed into a list", onList(numbers, "add", {std::int32_t{5}}), true},
        {"number unboxed from a list", onList(numbers, "get", {std::int32_t{0}}), std::int32_t{5}},
        {"void result", onList(numbers, "clear", {}), JavaNull{}},
    };
    // The order of the rows matters at the end of the table: "names" has size 2 before "r" is
    // added, index 2 exists only afterwards, and "numbers" must be read before it is cleared.
    for (const Case& c : cases) {
        EXPECT_EQ(Shown(bridge, c.run(bridge, widget)), c.expected) << c.what;
    }
}

TEST(JniJavaBridgeCalls, StaticFieldsReadByReflectionOrSignature) {
    // An empty signature makes the bridge find the field's type by reflection; a given one is used
    // for the lookup. GREETING and names are read both ways and must give the same value.
    JniJavaBridge& bridge = TestBridge();
    // The char field arrives as its code in an int32, and the boxed one as a plain number. The
    // smallest long is written as -9223372036854775807 - 1 because 9223372036854775808 on its own
    // does not fit a signed 64-bit literal.
    const std::vector<std::tuple<const char*, const char*, const char*, JavaValue>> cases = {
        {kWidget, "GREETING", "", Text("hello")},
        {kWidget, "big", "", std::int64_t{1} << 40},
        {kWidget, "enabled", "", true},
        {kWidget, "scale", "", 1.5f},
        {kWidget, "ratio", "", 0.25},
        {kWidget, "separator", "", std::int32_t{';'}},
        {kWidget, "names", "", std::vector<std::string>{"ear", "wax"}},
        {kWidget, "standard", "", Text("object Widget(string standard)")},
        {kWidget, "nothing", "", JavaNull{}},
        {kWidget, "boxed", "", std::int32_t{42}},
        {kWidget, "GREETING", "Ljava/lang/String;", Text("hello")},
        {kWidget, "names", "[Ljava/lang/String;", std::vector<std::string>{"ear", "wax"}},
        {"com.otoclinic.tests.Widget$Part", "NAME", "", Text("part")},
        {"java.lang.Integer", "MAX_VALUE", "", std::int32_t{2147483647}},
        {"java.lang.Long", "MIN_VALUE", "J", std::int64_t{-9223372036854775807LL - 1}},
    };
    for (const auto& [className, field, signature, expected] : cases) {
        EXPECT_EQ(Shown(bridge, bridge.GetStatic(className, field, signature)), expected)
            << className << "." << field;
    }
    // A field read again sees the change a static method made.
    const std::int64_t before = bridge.GetStatic(kWidget, "counter", "I").integer(-1);
    ASSERT_TRUE(bridge.CallStatic(kWidget, "touch", {}).ok());
    // Compares with the earlier reading, not a fixed number, since the counter is static in the
    // JVM and keeps its value when the test is repeated. Should both reads fail, each gives the
    // fallback -1, and -1 is not -1 + 1, so the check still fails. The two reads also cover both
    // lookups, one by signature and one by reflection.
    EXPECT_EQ(bridge.GetStatic(kWidget, "counter").integer(-1), before + 1);
}

TEST(JniJavaBridgeCalls, JavaExceptionsComeBackAsErrors) {
    JniJavaBridge& bridge = TestBridge();
    const JavaObjectPtr widget = BaseWidget(bridge);
    const JavaObjectPtr list = bridge.NewObject("java.util.ArrayList", {}).object();
    // A class's static setup runs once per process: its first use tells why it failed.
    static bool firstUse = true;
    // exchange hands back the old flag and clears it, so the first run in a process expects the
    // initializer error and repeated runs expect the NoClassDefFoundError. This holds only while
    // no other test in the process touches Broken earlier.
    const std::string brokenSetup =
        std::exchange(firstUse, false)
            ? "java.lang.ExceptionInInitializerError (caused by java.lang.IllegalStateException: static "
              "setup failed)"
            : "java.lang.NoClassDefFoundError: Could not initialize class com.otoclinic.tests.Broken";
    // The CallStatic row on Broken has to stay ahead of the GetStatic row: the latter always
    // expects the message of a class whose setup has already failed.
    const std::vector<std::pair<std::function<JavaResult()>, std::string>> cases = {
        {[&] { return bridge.Call(widget, "fail", {Text("broken")}); },
         "java.lang.IllegalStateException: broken"},
        {[&] { return bridge.CallStatic(kWidget, "parse", {Text("x")}); },
         "java.lang.NumberFormatException: For input string: \"x\""},
        {[&] {
             // The exception is thrown inside the constructor, so this covers NewObject passing on
             // a Java error as Call does.
             return bridge.NewObject(kWidget, {Text("n"), std::int32_t{-1}});
         },
         "java.lang.IllegalArgumentException: count -1 is negative"},
        {[&] { return bridge.Call(list, "get", {std::int32_t{5}}); },
         "java.lang.IndexOutOfBoundsException: "},
        {[&] { return bridge.CallStatic("com.otoclinic.tests.Broken", "value", {}); }, brokenSetup},
        {[&] { return bridge.GetStatic("com.otoclinic.tests.Broken", "VALUE"); },
         "java.lang.NoClassDefFoundError: Could not initialize class com.otoclinic.tests.Broken"},
    };
    for (const auto& [run, expected] : cases) {
        // Each row runs exactly once and its result is kept, because asking Broken a second time
        // would give a different error.
        const JavaResult result = run();
        // Comparing only the beginning lets a row stop early where the rest of the message is
        // Java's own wording, as with the index error.
        EXPECT_TRUE(result.error.starts_with(expected)) << result.error << "\nexpected: " << expected;
        EXPECT_EQ(result.value, JavaValue{JavaNull{}}) << expected;
        // Nothing stays pending: the next call works.
        EXPECT_EQ(bridge.CallStatic(kWidget, "add", {std::int32_t{1}, std::int32_t{1}}).integer(), 2)
            << expected;
    }
}

// An object of some other bridge.
class ForeignObject : public JavaObject {
  public:
    // Reports a name but holds no JNI reference, so the bridge has to notice that the object is
    // not one of its own before using it.
    [[nodiscard]] std::string className() const override { return "foreign.Thing"; }
};

TEST(JniJavaBridgeCalls, UnknownClassesMembersAndMisfitsAreErrors) {
    JniJavaBridge& bridge = TestBridge();
    const JavaObjectPtr widget = BaseWidget(bridge);
    // Used once as the target of a call and once as an argument. Both errors begin with "bridge:"
    // and not with a Java exception class.
    const JavaObjectPtr foreign = std::make_shared<ForeignObject>();
    // A valid handler, so that the proxy rows using it can fail only because of the interface
    // name. The last row passes nullptr to test the opposite case.
    auto noop = [](const std::string&, const JavaArgs&) -> JavaValue { return JavaNull{}; };
    // Many rows name something that exists but does not fit: "kind" is an instance method and so
    // is not found as a static one, and "counter" is an int, so looking it up as J fails although
    // the name is right. A null for the constructor is ambiguous because String, String[] and
    // Widget all accept it and none is more specific than the others, unlike "pick", where String
    // beats Object. With a signature, the text is checked first, then the number of arguments,
    // then whether each one fits.
    const std::vector<std::pair<std::function<JavaResult()>, std::string>> cases = {
        {[&] { return bridge.NewObject("com.otoclinic.tests.Missing", {}); },
         "java.lang.ClassNotFoundException: com.otoclinic.tests.Missing"},
        {[&] { return bridge.CallStatic("com.nope.Thing", "f", {}); },
         "java.lang.ClassNotFoundException: com.nope.Thing"},
        {[&] { return bridge.Call(widget, "missing", {}); },
         "java.lang.NoSuchMethodError: no public com.otoclinic.tests.Widget.missing()"},
        {[&] { return bridge.Call(widget, "kind", {std::int32_t{1}}); },
         "java.lang.NoSuchMethodError: no public com.otoclinic.tests.Widget.kind(int)"},
        {[&] { return bridge.Call(widget, "join", {std::int32_t{3}}); },
         "java.lang.NoSuchMethodError: no public com.otoclinic.tests.Widget.join(int)"},
        {[&] { return bridge.Call(widget, "nameOf", {Text("x")}); },
         "java.lang.NoSuchMethodError: no public com.otoclinic.tests.Widget.nameOf(String)"},
        {[&] { return bridge.CallStatic(kWidget, "kind", {}); },
         "java.lang.NoSuchMethodError: no public static com.otoclinic.tests.Widget.kind()"},
        {[&] { return bridge.NewObject(kWidget, {JavaNull{}}); },
         "java.lang.NoSuchMethodError: ambiguous constructor com.otoclinic.tests.Widget(null)"},
        {[&] { return bridge.Call(widget, "pick", {true}, "(Z)Ljava/lang/String;"); },
         "java.lang.NoSuchMethodError: "},
        {[&] { return bridge.Call(widget, "pick", {true}, "(Q)V"); },
         "java.lang.IllegalArgumentException: not a method signature: (Q)V"},
        {[&] { return bridge.Call(widget, "pick", {}, "(I)Ljava/lang/String;"); },
         "java.lang.IllegalArgumentException: com.otoclinic.tests.Widget.pick(I)Ljava/lang/String; takes 1 "
         "arguments, not 0"},
        {[&] { return bridge.Call(widget, "pick", {Text("s")}, "(I)Ljava/lang/String;"); },
         "java.lang.IllegalArgumentException: argument 1 (String) does not fit"},
        {[&] { return bridge.Call(nullptr, "kind", {}); },
         "java.lang.NullPointerException: call of kind on a null object"},
        {[&] { return bridge.Call(foreign, "kind", {}); },
         "bridge: the object does not belong to the JNI bridge"},
        {[&] { return bridge.Call(widget, "nameOf", {foreign}); },
         "bridge: argument 1 is an object of another bridge"},
        {[&] { return bridge.GetStatic(kWidget, "missing"); },
         "java.lang.NoSuchFieldError: com.otoclinic.tests.Widget.missing"},
        {[&] { return bridge.GetStatic(kWidget, "label"); },
         "java.lang.IncompatibleClassChangeError: com.otoclinic.tests.Widget.label is not static"},
        {[&] { return bridge.GetStatic(kWidget, "counter", "J"); }, "java.lang.NoSuchFieldError: counter"},
        {[&] { return bridge.GetStatic(kWidget, "counter", "Q"); },
         "java.lang.IllegalArgumentException: not a field signature: Q"},
        {[&] { return bridge.NewProxy(kWidget, noop); },
         "java.lang.IllegalArgumentException: com.otoclinic.tests.Widget is not an interface"},
        {[&] { return bridge.NewProxy("com.otoclinic.tests.NoListener", noop); },
         "java.lang.ClassNotFoundException: com.otoclinic.tests.NoListener"},
        {[&] { return bridge.NewProxy("com.otoclinic.tests.Widget$Listener", nullptr); },
         "java.lang.IllegalArgumentException: a proxy needs a handler"},
    };
    for (const auto& [run, expected] : cases) {
        const JavaResult result = run();
        EXPECT_TRUE(result.error.starts_with(expected)) << result.error << "\nexpected: " << expected;
        // A failed call must carry null as its value, so that a caller who skips the error never
        // sees a leftover result.
        EXPECT_EQ(result.value, JavaValue{JavaNull{}}) << expected;
    }
}

// Every call runs in a local frame of its own and every handle releases its global reference:
// after 100k calls on the main thread (whose frame only ends with the process) the JVM's checks
// saw no local reference beyond a frame's room, and nothing the calls made or returned is still
// reachable. A leaked reference of either kind keeps its object alive.
TEST(JniJavaBridgeCalls, CallsLeaveNoReferencesBehind) {
    JniJavaBridge& bridge = TestBridge();
    // The tracker's counts are static in the JVM, so without a reset the totals at the end would
    // include earlier runs.
    ASSERT_TRUE(bridge.CallStatic("com.otoclinic.tests.Tracker", "reset", {}).ok());
    // Must exist before the loop starts, since it can count only the lines logged while it is
    // alive.
    LogCapture log;
    // 34000 rounds of three calls are 102000 calls.
    constexpr int kRounds = 34000;  // three calls each
    // Failures are counted and checked once after the loop, so a broken bridge gives one message
    // and not tens of thousands.
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
        // The three results are local to the round, so their handles are released before the next
        // one begins. Moving them out of the loop would keep the last objects alive and upset the
        // survivor count.
        const JavaResult made =
            bridge.CallStatic("com.otoclinic.tests.Tracker", "keep", {"text " + std::to_string(i)});
        // In round 7 this must return "string text 7". If "keep" failed, the object is null and
        // this call returns an error, which the test below counts as a failure too.
        const JavaResult kind = bridge.Call(made.object(), "kind", {});
        const JavaResult field = bridge.GetStatic(kWidget, "GREETING");
        if (!made.ok() || kind.text() != "string text " + std::to_string(i) || field.text() != "hello") {
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
    // Two tracked objects per round make 68000. This gives the next check its meaning: zero
    // survivors would prove nothing if nothing had been tracked.
    EXPECT_EQ(bridge.CallStatic("com.otoclinic.tests.Tracker", "seen", {}).integer(), 2 * kRounds);
    // The fallback -1 keeps a failed call from passing as zero survivors.
    EXPECT_EQ(bridge.CallStatic("com.otoclinic.tests.Tracker", "survivors", {}).integer(-1), 0);
    // On failure the first captured line is printed; the empty check is needed because front() on
    // an empty list is undefined.
    EXPECT_EQ(log.Count("JVM: "), 0) << (log.Lines().empty() ? "" : log.Lines().front());
}

}  // namespace
}  // namespace oto
