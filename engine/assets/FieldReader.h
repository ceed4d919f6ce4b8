/*
 * Maps JSON members onto C++ fields, choosing the conversion at compile time from the field's
 * type. A caller builds a reader over one object and calls it with a name and a field; operator()
 * finds the key, records it as used and hands the value to Read. Read recurses for list elements
 * and creates a nested reader for structs, with the context string growing along the way so that
 * warnings show the full path. Once the fields are read, UnusedKeys reveals misspelt or unknown
 * keys.
 */
#pragma once
// Sets a component's (or a plain struct's) fields by name from a JSON object:
//   numbers, bools, strings, enums (number, or name when EnumNames<T> is given), vectors
//   ([x, y, z]), colours ([r, g, b, a] in 0..1 or "#RRGGBB[AA]"), lists, nested structs with a
//   Fields(FieldReader&) operation, references to objects of the same template
//   ({"ref": "Child/Path"}) as Handle<GameObject> or Handle<SomeComponent>, and assets by path
//   ("path" or {"asset": "path"}) as std::shared_ptr<Asset>.
// A value of the wrong kind is logged and the field keeps its default.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math3D.h"

namespace oto {

// Optional names for an enumeration's values: specialise with
//   static std::optional<T> FromName(std::string_view);
template <class T>
struct EnumNames;

// An enumeration without a specialisation leaves EnumNames<T> incomplete, which makes the concept
// false rather than an error. The specialisation must be visible before the first read of that
// enumeration.
template <class T>
concept HasEnumNames = requires(std::string_view s) {
    { EnumNames<T>::FromName(s) };
};

// Declared early because HasFields names the reader in its signature before the class is defined.
class FieldReader;
template <class T>
concept HasFields = requires(T& t, FieldReader& r) { t.Fields(r); };

// These traits recognise a template's instances and expose the inner type, which Read needs to
// pick a branch and to build or look up the right thing.
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

class FieldReader {
public:
    using Resolver = std::function<GameObject*(const std::string& path)>;

    // The object is held by reference, so it must outlive the reader; do not pass a temporary. The
    // resolver and context are owned copies.
    FieldReader(const nlohmann::json& object, Resolver resolver, std::string context);

    // An absent key leaves the field untouched and logs nothing, so defaults come from the field's
    // own initial value. Returning the reader allows chained calls. If the JSON is not an object,
    // find yields end and every field counts as absent.
    template <class T>
    FieldReader& operator()(std::string_view name, T& field) {
        auto it = m_Object.find(std::string(name));
        if (it == m_Object.end()) return *this;
        // Marked before reading, so a value of the wrong kind gives one mismatch warning and is
        // not reported again as an unknown key.
        m_Used.insert(std::string(name));
        Read(*it, field, name);
        return *this;
    }

    // Keys of the object that no field asked for (ignoring the ones listed).
    [[nodiscard]] std::vector<std::string> UnusedKeys(const std::set<std::string>& ignore) const;
    [[nodiscard]] const std::string& context() const { return m_Context; }
    [[nodiscard]] const nlohmann::json& json() const { return m_Object; }

    // Parses "#RRGGBB" or "#RRGGBBAA"; false when malformed.
    static bool ParseColor(std::string_view text, Color& out);

private:
    void Mismatch(std::string_view name, std::string_view expected) const;
    GameObject* ResolveObject(const nlohmann::json& v, std::string_view name) const;
    static bool ReadFloats(const nlohmann::json& v, float* out, int n);

    // A JSON number that T holds without turning into infinity (1e39 for a float).
    template <class T>
    static bool FitsFloat(const nlohmann::json& v) {
        // Compared as double, before any narrowing; NaN fails both comparisons.
        const double d = v.get<double>();
        return d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
               d <= static_cast<double>(std::numeric_limits<T>::max());
    }

    // A whole number that fits T (an integral JSON number, or a float with no fraction); false
    // otherwise, leaving out as it was.
    template <class T>
    static bool ToInteger(const nlohmann::json& v, T& out) {
        // Unsigned has to be tested first, because is_number_integer is also true for unsigned
        // values and those above the int64 maximum would not survive get<std::int64_t>. The range
        // check then rejects what T cannot hold: 300 fails for an 8-bit field, and -1 for an
        // unsigned one.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (!std::in_range<T>(u)) return false;
            out = static_cast<T>(u);
            return true;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (!std::in_range<T>(i)) return false;
            out = static_cast<T>(i);
            return true;
        }
        if (v.is_number_float()) {
            // 3.0 passes and becomes 3, while 2.5 differs from its truncation and is refused.
            const double d = v.get<double>();
            // The bounds keep the cast to int64 defined; NaN fails them too.
            if (!(d > -9.2e18 && d < 9.2e18) || d != std::trunc(d)) return false;
            const auto i = static_cast<std::int64_t>(d);
            if (!std::in_range<T>(i)) return false;
            out = static_cast<T>(i);
            return true;
        }
        return false;
    }

    // The order of the branches matters: bool is itself an integral type, and std::in_range does
    // not accept it, so it must be caught before the integer branch. Only the chosen branch is
    // instantiated, which lets each use operations that other types lack.
    template <class T>
    void Read(const nlohmann::json& v, T& field, std::string_view name) {
        if constexpr (std::is_same_v<T, bool>) {
            if (v.is_boolean()) {
                field = v.get<bool>();
            } else if (v.is_number_integer()) {
                field = v.get<long long>() != 0;
            } else {
                Mismatch(name, "a bool");
            }
        } else if constexpr (std::is_enum_v<T>) {
            // Goes through the underlying type, so the number must fit it, but it is not checked
            // against the declared enumerators. A number that fails falls through to the name
            // lookup and ends in the mismatch warning.
            if (std::underlying_type_t<T> n{}; v.is_number() && ToInteger(v, n)) {
                field = static_cast<T>(n);
            } else if constexpr (HasEnumNames<T>) {
                if (v.is_string()) {
                    if (auto e = EnumNames<T>::FromName(v.get<std::string>())) {
                        field = *e;
                        return;
                    }
                }
                Mismatch(name, "an enumeration value");
            } else {
                Mismatch(name, "an integer");
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (!ToInteger(v, field)) Mismatch(name, "an integer");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) {
                Mismatch(name, "a number");
            } else if (!FitsFloat<T>(v)) {
                Mismatch(name, "a number within a float's range");
            } else {
                field = static_cast<T>(v.get<double>());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.is_string()) {
                field = v.get<std::string>();
            } else {
                Mismatch(name, "a string");
            }
        } else if constexpr (std::is_same_v<T, Vector2>) {
            // ReadFloats writes through a pointer to x, so the vector types must keep their
            // components as consecutive floats in x, y, z, w order.
            if (!ReadFloats(v, &field.x, 2)) Mismatch(name, "[x, y]");
        } else if constexpr (std::is_same_v<T, Vector3>) {
            if (!ReadFloats(v, &field.x, 3)) Mismatch(name, "[x, y, z]");
        } else if constexpr (std::is_same_v<T, Vector4>) {
            if (!ReadFloats(v, &field.x, 4)) Mismatch(name, "[x, y, z, w]");
        } else if constexpr (std::is_same_v<T, Color>) {
            // Starts opaque white so that a three-element array such as [1, 0.5, 0] gets alpha 1.
            // Array channels are not clamped to 0..1, and the {"x": ...} object form is not
            // accepted here.
            float c[4] = {1, 1, 1, 1};
            if (v.is_string()) {
                if (!ParseColor(v.get<std::string>(), field)) Mismatch(name, "a colour");
            } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
                       ReadFloats(v, c, static_cast<int>(v.size()))) {
                field = Color{c[0], c[1], c[2], c[3]};
            } else {
                Mismatch(name, "a colour");
            }
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            field = v;
        } else if constexpr (IsVector<T>::value) {
            if (!v.is_array()) {
                Mismatch(name, "a list");
                return;
            }
            // The list is built aside and replaces the field's old contents rather than adding to
            // them. A bad element is logged but still pushed with its default value, so later
            // elements keep their indices.
            T list;
            for (const auto& element : v) {
                typename IsVector<T>::Element e{};
                Read(element, e, name);
                list.push_back(std::move(e));
            }
            field = std::move(list);
        } else if constexpr (IsHandle<T>::value) {
            using Target = typename IsHandle<T>::Target;
            // An explicit null clears the handle without a warning, whereas a reference that
            // cannot be resolved leaves the field as it was.
            if (v.is_null()) {
                field = nullptr;
                return;
            }
            GameObject* go = ResolveObject(v, name);
            if (go == nullptr) return;
            if constexpr (std::is_same_v<Target, GameObject>) {
                field = go;
            } else {
                Target* c = go->GetComponent<Target>();
                if (c == nullptr) {
                    Debug::LogWarning(m_Context + ": field " + std::string(name) + " refers to " + go->name() +
                                      ", which has no such component");
                }
                // Assigned even when the component is missing, so in that case the handle becomes
                // null instead of keeping its default.
                field = c;
            }
        } else if constexpr (IsSharedPtr<T>::value) {
            using Asset = typename IsSharedPtr<T>::Element;
            static_assert(LoadableAsset<Asset>, "no AssetLoader for this field's asset type");
            std::string path;
            if (v.is_string()) {
                path = v.get<std::string>();
            } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
                path = v["asset"].get<std::string>();
            } else if (v.is_null()) {
                field = nullptr;
                return;
            } else {
                Mismatch(name, "an asset path");
                return;
            }
            // The load result replaces the field before it is tested, so a failed load leaves it
            // null.
            field = AssetLoader<Asset>::Load(path);
            if (!field) Debug::LogWarning(m_Context + ": field " + std::string(name) + ": no resource " + path);
        } else if constexpr (HasFields<T>) {
            if (!v.is_object()) {
                Mismatch(name, "an object");
                return;
            }
            // The nested reader has its own set of used keys, and its context joins the names with
            // a dot, for example "Door.hinge". Its unknown keys are reported right here, while
            // those of the outermost object are left to whoever created that reader.
            FieldReader nested(v, m_Resolver, m_Context + "." + std::string(name));
            field.Fields(nested);
            for (const auto& key : nested.UnusedKeys({})) {
                Debug::LogWarning(nested.context() + " has no field " + key);
            }
        } else {
            // The condition depends on T, so it fires only when a field of an unsupported type is
            // actually read.
            static_assert(sizeof(T) == 0, "FieldReader cannot read this field type");
        }
    }

    const nlohmann::json& m_Object;
    Resolver m_Resolver;
    std::string m_Context;
    std::set<std::string> m_Used;
};

}  // namespace oto
