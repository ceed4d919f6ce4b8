/*
 * Turns clip JSON, or single curves and events added from code, into a flat list of one-number
 * bindings and a time-ordered event list. Property names go through ParseProperty on both routes,
 * so the JSON and SetCurve accept the same spellings. Parse splits a multi-number key list into
 * scalar curves, lets AnimationCurve::Read check each, and adds the bindings only once the whole
 * entry has passed. Load puts the resource cache in front of Parse and names clips that carry no
 * name of their own.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/assets/JsonAssetCache.h"
#include "engine/core/Debug.h"

namespace oto {
namespace {

// A parsed property name: it covers `count` numbers starting at `firstComponent`. The default
// count of 1 is what single-number properties and single components rely on.
struct PropertyTarget {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string name;
    int firstComponent = 0;
    int count = 1;
};

// The position of a one-letter suffix in `letters`, which is the component index: "z" in "xyz"
// gives 2. Anything longer, empty or unlisted gives -1.
int Component(std::string_view suffix, std::string_view letters) {
    if (suffix.size() != 1) return -1;
    const size_t at = letters.find(suffix[0]);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// What a property name with `values` numbers per key animates; empty `problem` when it does.
PropertyTarget ParseProperty(std::string_view text, int values, std::string& problem) {
    PropertyTarget out;
    const size_t dot = text.find('.');
    const std::string_view head = text.substr(0, dot);
    const std::string_view rest = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    // Handles the properties made of several numbers. Without a suffix the target spans them all:
    // "localPosition" gives first 0, count 3. With one it is a single number: "localPosition.y"
    // gives first 1 and keeps count 1.
    auto vector = [&](AnimatedProperty p, int size, std::string_view letters) {
        out.property = p;
        if (rest.empty()) {
            out.count = size;
        } else if (const int c = Component(rest, letters); c >= 0) {
            out.firstComponent = c;
        } else {
            problem = "unknown component " + std::string(rest) + " of " + std::string(head);
        }
    };
    if (head == "localPosition") {
        vector(AnimatedProperty::LocalPosition, 3, "xyz");
    } else if (head == "localEulerAngles") {
        vector(AnimatedProperty::LocalEulerAngles, 3, "xyz");
    } else if (head == "localScale") {
        vector(AnimatedProperty::LocalScale, 3, "xyz");
    } else if (head == "localRotation") {
        vector(AnimatedProperty::LocalRotation, 4, "xyzw");
    } else if (head == "active" && rest.empty()) {
        out.property = AnimatedProperty::Active;
    } else if (head == "blendShape" && !rest.empty()) {
        out.property = AnimatedProperty::BlendShape;
        // Everything after the first dot is the name, so a blend shape name may itself contain
        // dots.
        out.name = std::string(rest);
    } else if (head == "material" && !rest.empty()) {
        std::string_view property = rest;
        // Only the text after the last dot can be a channel. Once a second dot is present that
        // text must be one of r, g, b or a, so "material._Color.x" is rejected rather than taken
        // as a property called "_Color.x".
        const size_t last = rest.rfind('.');
        int channel = -1;
        if (last != std::string_view::npos) {
            channel = Component(rest.substr(last + 1), "rgba");
            if (channel < 0) {
                problem = "unknown colour channel in " + std::string(text);
                return out;
            }
            property = rest.substr(0, last);
        }
        // The short name "color" is stored as "_Color", so both spellings address the same
        // property.
        out.name = property == "color" ? "_Color" : std::string(property);
        // A bare material name doesn't say whether it is a colour or a float, so the number of
        // values per key decides: 4 make a colour. Any other number falls to the float case, where
        // 2 or 3 values then fail the count check below.
        if (channel >= 0) {
            out.property = AnimatedProperty::MaterialColor;
            out.firstComponent = channel;
        } else if (values == 4) {
            out.property = AnimatedProperty::MaterialColor;
            out.count = 4;
        } else {
            out.property = AnimatedProperty::MaterialFloat;
        }
    } else {
        problem = "unknown property " + std::string(text);
        return out;
    }
    // An earlier problem is kept, since it is more specific than a count mismatch. This check also
    // rejects "localPosition" with one value per key, and "localPosition.x" with three.
    if (problem.empty() && out.count != values) {
        problem = std::string(text) + " takes " + std::to_string(out.count) + " value(s) per key, not " +
                  std::to_string(values);
    }
    return out;
}

}  // namespace

// A length that was set wins even when keys or events lie beyond it. Otherwise the latest time
// counts: keys ending at 1.0 and an event at 1.2 give 1.2. The search starts from 0, so the result
// is never negative, and a clip with no curves or events has length 0.
float AnimationClip::length() const {
    if (m_Length) return std::max(*m_Length, 0.0f);
    float end = 0;
    for (const AnimationBinding& b : m_Bindings) end = std::max(end, b.curve.duration());
    for (const AnimationEvent& e : m_Events) end = std::max(end, e.time);
    return end;
}

bool AnimationClip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
    std::string problem;
    // Passing 1 as the value count makes whole vectors and quaternions fail here, and makes a
    // material name without a channel a float.
    const PropertyTarget target = ParseProperty(property, 1, problem);
    if (!problem.empty()) {
        Debug::LogError("AnimationClip " + name + ": " + problem);
        return false;
    }
    // A second curve for the same number replaces the first.
    for (AnimationBinding& b : m_Bindings) {
        // The comparison uses the parsed target and not the text given, so "material.color.r"
        // replaces a curve set as "material._Color.r".
        if (b.path == path && b.property == target.property && b.name == target.name &&
            b.component == target.firstComponent) {
            b.curve = std::move(curve);
            return true;
        }
    }
    m_Bindings.push_back(
        {std::move(path), target.property, target.name, target.firstComponent, std::move(curve)});
    return true;
}

// upper_bound finds the place after all events with the same time, so events sharing a time stay
// in the order they were added. The search needs the list to be sorted already, which holds
// because every insertion goes through here.
void AnimationClip::AddEvent(AnimationEvent event) {
    const auto at = std::upper_bound(m_Events.begin(), m_Events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    m_Events.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& root, std::string_view context) {
    const std::string where(context);
    // A root that isn't an object is the only thing that gives null. Every later problem is logged
    // and costs just the field, curve or event concerned, so a clip may come back with no bindings
    // at all.
    if (!root.is_object()) {
        Debug::LogError(where + ": an animation clip is not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    if (const auto it = root.find("name"); it != root.end() && it->is_string())
        clip->name = it->get<std::string>();
    if (const auto it = root.find("loop"); it != root.end()) {
        if (it->is_boolean()) {
            clip->loop = it->get<bool>();
        } else {
            Debug::LogWarning(where + ": loop is not a bool");
        }
    }
    if (const auto it = root.find("length"); it != root.end()) {
        // A rejected length leaves m_Length unset, and length() then works it out from the keys
        // and events.
        if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0) {
            clip->SetLength(it->get<float>());
        } else {
            Debug::LogWarning(where + ": length is not a number of seconds");
        }
    }
    const auto curves = root.find("curves");
    if (curves != root.end() && curves->is_array()) {
        for (size_t i = 0; i < curves->size(); ++i) {
            const nlohmann::json& c = (*curves)[i];
            std::string problem;
            const std::string label = where + ": curve " + std::to_string(i);
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                Debug::LogError(label + " has no property; skipped");
                continue;
            }
            std::string path;
            if (const auto p = c.find("path"); p != c.end()) {
                if (!p->is_string()) {
                    Debug::LogError(label + ": path is not a string; skipped");
                    continue;
                }
                path = p->get<std::string>();
            }
            const auto keys = c.find("keys");
            // The order of these tests matters: the first key is looked at only after the list is
            // known to exist and be non-empty. Two entries are the least a key can have, a time
            // and one value.
            if (keys == c.end() || !keys->is_array() || keys->empty() || !(*keys)[0].is_array() ||
                (*keys)[0].size() < 2) {
                Debug::LogError(label + ": keys are not a list of [time, values...]; skipped");
                continue;
            }
            // The first key sets the number of values for the whole curve: [0.5, 0, 0.2, 0] has 3
            // after its time. Later keys must match it.
            const int values = static_cast<int>((*keys)[0].size()) - 1;
            const PropertyTarget target = ParseProperty(c["property"].get<std::string>(), values, problem);
            // One scalar curve per number: split [time, a, b, c] keys into [time, a], [time, b]...
            std::vector<AnimationCurve> parts(static_cast<size_t>(values));
            for (int v = 0; v < values && problem.empty(); ++v) {
                nlohmann::json split = nlohmann::json::object();
                split["keys"] = nlohmann::json::array();
                if (const auto m = c.find("interpolation"); m != c.end()) split["interpolation"] = *m;
                for (const auto& key : *keys) {
                    // The size is checked before the key is indexed below, so a short key becomes
                    // a problem instead of a read past its end.
                    if (!key.is_array() || static_cast<int>(key.size()) != values + 1) {
                        problem =
                            "a key does not have " + std::to_string(values + 1) + " numbers: " + key.dump();
                        break;
                    }
                    // For the key [0.5, 0, 0.2, 0], v = 1 yields [0.5, 0.2], the y curve's key.
                    // Whether the entries are finite numbers is left to Read.
                    split["keys"].push_back(nlohmann::json::array({key[0], key[static_cast<size_t>(v) + 1]}));
                }
                if (problem.empty()) parts[static_cast<size_t>(v)].Read(split, problem);
            }
            // Nothing has been added to the clip yet, so one bad key drops the whole entry and
            // never leaves, say, x animated without y and z.
            if (!problem.empty()) {
                Debug::LogError(label + ": " + problem + "; skipped");
                continue;
            }
            for (int v = 0; v < values; ++v) {
                AnimationCurve curve = std::move(parts[static_cast<size_t>(v)]);
                // The active flag has no in-between.
                if (target.property == AnimatedProperty::Active)
                    curve = AnimationCurve(curve.keys(), CurveInterpolation::Constant);
                // Components count up from the target's first: a whole position gives 0, 1 and 2,
                // while "localPosition.z" gives just 2.
                clip->m_Bindings.push_back(
                    {path, target.property, target.name, target.firstComponent + v, std::move(curve)});
            }
        }
    } else if (curves != root.end()) {
        Debug::LogError(where + ": curves is not a list");
    }
    const auto events = root.find("events");
    if (events != root.end() && events->is_array()) {
        for (size_t i = 0; i < events->size(); ++i) {
            const nlohmann::json& e = (*events)[i];
            AnimationEvent event;
            // `ok` carries through all the checks below, and each value is read only while it
            // still holds. That keeps lookups away from non-objects and missing keys, which the
            // const operator[] doesn't allow.
            bool ok = e.is_object() && e.contains("time") && e["time"].is_number() &&
                      std::isfinite(e["time"].get<float>()) && e["time"].get<float>() >= 0;
            if (ok) event.time = e["time"].get<float>();
            // Both key names are accepted, and "functionName" wins when the two are present.
            const char* functionKey =
                e.is_object() && e.contains("functionName") ? "functionName" : "function";
            ok = ok && e.contains(functionKey) && e[functionKey].is_string() &&
                 !e[functionKey].get<std::string>().empty();
            if (ok) event.functionName = e[functionKey].get<std::string>();
            if (ok && e.contains("stringParameter")) {
                ok = e["stringParameter"].is_string();
                if (ok) event.stringParameter = e["stringParameter"].get<std::string>();
            }
            // A missing parameter keeps its default, but one of the wrong kind drops the event.
            // The range test comes before get<int>, which would otherwise narrow a large number
            // silently.
            if (ok && e.contains("intParameter")) {
                ok = e["intParameter"].is_number_integer() &&
                     std::in_range<int>(e["intParameter"].get<std::int64_t>());
                if (ok) event.intParameter = e["intParameter"].get<int>();
            }
            if (!ok) {
                Debug::LogError(
                    where + ": event " + std::to_string(i) +
                    " needs a time of 0 or more, a functionName and parameters of the right kind; skipped");
                continue;
            }
            // Going through AddEvent sorts the events, so the JSON may list them in any order.
            clip->AddEvent(std::move(event));
        }
    } else if (events != root.end()) {
        Debug::LogError(where + ": events is not a list");
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    static constexpr detail::JsonAssetKind kKind{".anim.json", "AnimationClip"};
    return detail::JsonAssetCache<AnimationClip>::Load(path, kKind, [path](const nlohmann::json& root) {
        auto clip = Parse(root, "AnimationClip " + std::string(path));
        // A name given in the JSON is kept, and the path only fills in for a missing or empty one.
        if (clip && clip->name.empty()) {
            // "Anim/tweezers_close" is named "tweezers_close".
            clip->name = std::filesystem::path(std::string(path)).filename().string();
        }
        return clip;
    });
}

}  // namespace oto
