#pragma once
// Finds the constructor, method or static field a call means: by name and by its arguments
// through reflection (Class.getMethods, getConstructors, getField), or exactly by a JNI
// signature.
//
// Without a signature the arguments choose as Java's compiler would: first without boxing
// (numbers widen: int to long, float or double ...), then with it (an int to an Object or
// Integer parameter); null fits any object parameter, text a String (or Object, CharSequence)
// one, a list of texts a String[] one, an object a parameter of a class it is an instance of.
// Of the public members that accept the arguments the most specific wins; when none is, the
// call is ambiguous and errs. With a signature, an int also passes to a byte, short or char
// parameter (cut to its size, as a cast would).
#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/JavaBridge.h"
#include "engine/device/jni/JniKind.h"
#include "engine/device/jni/JniTypes.h"

namespace oto {

// A member as the calls need it.
struct JniMember {
    jmethodID method = nullptr;  // constructors and methods
    jfieldID field = nullptr;    // static fields
    bool isStatic = false;
    std::vector<JniKind> params;
    JniKind result = JniKind::Void;  // a method's result, a field's type
};

class JniMemberFinder {
  public:
    // Finds a class by its Java name for the object parameters of a signature: a reference valid
    // while the finder is used, or null with the reason in `error`.
    using ClassLookup = std::function<jclass(std::string_view name, std::string& error)>;

    JniMemberFinder(JNIEnv* env, const JniTypes& types, ClassLookup lookup);

    // `className` names `type` in error text. Null, with the reason in `error`, when nothing fits.
    std::optional<JniMember> Method(jclass type, std::string_view className, std::string_view name,
                                    const JavaArgs& args, bool isStatic, std::string_view signature,
                                    std::string& error);
    std::optional<JniMember> Constructor(jclass type, std::string_view className, const JavaArgs& args,
                                         std::string_view signature, std::string& error);
    std::optional<JniMember> StaticField(jclass type, std::string_view className, std::string_view name,
                                         std::string_view signature, std::string& error);

  private:
    enum class Fit { Strict, Boxing, Signature };
    struct Candidate {
        jsize index;
        bool bridge;
        bool strict;
    };

    std::optional<JniMember> ByReflection(jclass type, std::string_view className, std::string_view name,
                                          const JavaArgs& args, bool isStatic, bool constructor,
                                          std::string& error);
    std::optional<JniMember> BySignature(jclass type, std::string_view className, std::string_view name,
                                         const JavaArgs& args, bool isStatic, bool constructor,
                                         std::string_view signature, std::string& error);
    // The parameter types of a reflected constructor or method (a new local Class[]).
    jobjectArray ParameterTypes(jobject executable, bool constructor);
    bool Fits(JniKind kind, jclass type, const JavaValue& arg, Fit fit);
    // True when every parameter of `a` passes as the matching one of `b`.
    bool AtLeastAsSpecific(jobjectArray a, jobjectArray b);
    std::string Describe(std::string_view className, std::string_view name, const JavaArgs& args,
                         bool isStatic, bool constructor) const;

    JNIEnv* m_Env;
    const JniTypes& m_Types;
    ClassLookup m_Lookup;
};

}  // namespace oto
