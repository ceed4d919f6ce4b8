/*
 * Covers the parts of field reading that do not depend on a field's C++ type: finding leftover
 * keys, logging mismatches, following object references and turning JSON into floats or colours.
 * The two parsers check the whole value before they write, and report failure by returning false,
 * which leaves the logging to the templated Read. ResolveObject logs for itself and returns null.
 */
#include "engine/assets/FieldReader.h"

#include <cctype>

namespace oto {

FieldReader::FieldReader(const nlohmann::json& object, Resolver resolver, std::string context)
    : m_Object(object), m_Resolver(std::move(resolver)), m_Context(std::move(context)) {}

// Call it after the fields have been requested, since m_Used fills as operator() finds them. A key
// whose value was rejected still counts as used.
std::vector<std::string> FieldReader::UnusedKeys(const std::set<std::string>& ignore) const {
    std::vector<std::string> out;
    if (!m_Object.is_object()) return out;
    for (auto it = m_Object.begin(); it != m_Object.end(); ++it) {
        if (m_Used.count(it.key()) == 0 && ignore.count(it.key()) == 0) out.push_back(it.key());
    }
    return out;
}

void FieldReader::Mismatch(std::string_view name, std::string_view expected) const {
    Debug::LogWarning(m_Context + ": field " + std::string(name) + " should be " + std::string(expected) +
                      "; it keeps its default");
}

GameObject* FieldReader::ResolveObject(const nlohmann::json& v, std::string_view name) const {
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
        Mismatch(name, "a reference {\"ref\": \"path\"}");
        return nullptr;
    }
    const std::string path = v["ref"].get<std::string>();
    // A reader built with an empty resolver treats every path as not found instead of throwing
    // std::bad_function_call.
    GameObject* go = m_Resolver ? m_Resolver(path) : nullptr;
    if (go == nullptr) {
        Debug::LogWarning(m_Context + ": field " + std::string(name) + " refers to \"" + path +
                          "\", which is not in the template");
    }
    return go;
}

// Needs n of at most 4, the size of kNames. An array must hold exactly n elements, while an object
// may carry extra keys. The separate checking loop keeps out intact when a late element is bad, as
// in [1, 2, "a"].
bool FieldReader::ReadFloats(const nlohmann::json& v, float* out, int n) {
    if (v.is_array()) {
        if (static_cast<int>(v.size()) != n) return false;
        for (int i = 0; i < n; ++i) {
            if (!v[static_cast<size_t>(i)].is_number() || !FitsFloat<float>(v[static_cast<size_t>(i)])) return false;
        }
        for (int i = 0; i < n; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
        return true;
    }
    if (v.is_object()) {
        static const char* kNames[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            if (!v.contains(kNames[i]) || !v[kNames[i]].is_number() || !FitsFloat<float>(v[kNames[i]])) return false;
        }
        for (int i = 0; i < n; ++i) out[i] = v[kNames[i]].get<float>();
        return true;
    }
    return false;
}

bool FieldReader::ParseColor(std::string_view text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        // Passing a negative char to tolower is undefined, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    float channels[4] = {1, 1, 1, 1};
    // Pairs start at i + 1 because of the '#'. "#FF8000" runs i = 0, 2, 4, giving 255, 128 and 0,
    // so the channels become 1, about 0.502 and 0, and alpha stays 1.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hex(text[i + 1]);
        const int lo = hex(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace oto
