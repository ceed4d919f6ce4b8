/*
 * Turns controller JSON into a state machine whose parts refer to each other by index. Parse reads
 * the parameters first, then the states of each layer, then the transitions, because each step
 * looks up names that the earlier ones stored. A broken entry is logged and dropped while the rest
 * is kept, so indexes in the result can differ from positions in the JSON. Load wraps Parse in the
 * asset cache and names the result after its path.
 */
#include "engine/render/AnimatorController.h"

#include <cmath>
#include <filesystem>

#include "engine/assets/JsonAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/render/AnimatorConditions.h"

namespace oto {
namespace {

using Json = nlohmann::json;
using ParamType = AnimatorControllerParameterType;

// Matching is exact and case-sensitive. A parameter without a "type" arrives here as an empty
// string, gets nullopt and is left out by Parse.
std::optional<ParamType> ParamTypeFromName(std::string_view s) {
    if (s == "Float") return ParamType::Float;
    if (s == "Int") return ParamType::Int;
    if (s == "Bool") return ParamType::Bool;
    if (s == "Trigger") return ParamType::Trigger;
    return std::nullopt;
}

// Reads an optional field of a JSON object; false (with `problem` set) when it has the wrong kind.
bool Number(const Json& o, const char* key, float& out, std::string& problem) {
    const auto it = o.find(key);
    // A missing key counts as success and leaves `out` alone, so whatever the caller put there
    // beforehand is the default.
    if (it == o.end()) return true;
    // The kind is checked first because get<float>() throws on a value that is not a number. The
    // finite check refuses numbers too large for a float, such as 1e39.
    if (!it->is_number() || !std::isfinite(it->get<float>())) {
        problem = std::string(key) + " is not a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool Flag(const Json& o, const char* key, bool& out, std::string& problem) {
    const auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) {
        problem = std::string(key) + " is not a bool";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Text(const Json& o, const char* key, std::string& out, std::string& problem) {
    const auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) {
        problem = std::string(key) + " is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Reads one transition and resolves its names to indexes, so the controller's parameters and the
// layer's states must be complete before the call. `problem` must be empty on entry: the fallback
// messages below are used only when no field reader has set it.
std::optional<AnimatorStateTransition> ParseTransition(const Json& t, const AnimatorController& controller,
                                                       const AnimatorControllerLayer& layer,
                                                       bool fromAnyState, std::string& problem) {
    AnimatorStateTransition out;
    std::string to;
    // Text succeeds when "to" is absent, so the empty check is what catches a missing destination.
    if (!t.is_object() || !Text(t, "to", to, problem) || to.empty()) {
        if (problem.empty()) problem = "it has no destination (\"to\")";
        return std::nullopt;
    }
    out.destination = layer.FindState(to);
    if (out.destination < 0) {
        problem = "its destination " + to + " is not a state of the layer";
        return std::nullopt;
    }
    // The chain stops at the first field of the wrong kind, and `problem` then names that field.
    // Absent fields keep the defaults of AnimatorStateTransition.
    if (!Flag(t, "hasExitTime", out.hasExitTime, problem) || !Number(t, "exitTime", out.exitTime, problem) ||
        !Number(t, "duration", out.duration, problem) ||
        !Flag(t, "fixedDuration", out.hasFixedDuration, problem) ||
        !Number(t, "offset", out.offset, problem) ||
        !Flag(t, "canTransitionToSelf", out.canTransitionToSelf, problem)) {
        return std::nullopt;
    }
    if (out.duration < 0 || out.exitTime < 0) {
        problem = "its duration and exit time must not be negative";
        return std::nullopt;
    }
    if (const auto conditions = t.find("conditions"); conditions != t.end()) {
        if (!conditions->is_array()) {
            problem = "conditions is not a list";
            return std::nullopt;
        }
        // One bad condition rejects the whole transition. Dropping just the condition would let
        // the transition fire more easily than the controller asks for.
        for (const Json& c : *conditions) {
            std::string parameter;
            std::string mode;
            AnimatorCondition condition;
            if (!c.is_object() || !Text(c, "parameter", parameter, problem) ||
                !Text(c, "mode", mode, problem) || !Number(c, "threshold", condition.threshold, problem)) {
                if (problem.empty()) problem = "a condition is not an object";
                return std::nullopt;
            }
            // An absent "parameter" leaves the name empty, and Parse stores no nameless
            // parameters, so the lookup gives -1 and the condition is refused.
            condition.parameter = controller.FindParameter(parameter);
            if (condition.parameter < 0) {
                problem = "its condition names the unknown parameter \"" + parameter + "\"";
                return std::nullopt;
            }
            // The cast and the indexing rely on the check for a negative index just above.
            const ParamType type = controller.parameters[static_cast<size_t>(condition.parameter)].type;
            // A bool or trigger condition without a mode means "is set".
            const auto parsed = mode.empty() && AnimatorConditionFits(AnimatorConditionMode::If, type)
                                    ? std::optional(AnimatorConditionMode::If)
                                    : AnimatorConditionModeFromName(mode);
            // Two cases fail here: a name that is no mode, including an empty one on an int or
            // float parameter, and a known mode on the wrong type, such as "Greater" on a trigger.
            if (!parsed || !AnimatorConditionFits(*parsed, type)) {
                problem =
                    "its condition on " + parameter + " has a mode (\"" + mode + "\") that does not fit it";
                return std::nullopt;
            }
            condition.mode = *parsed;
            out.conditions.push_back(condition);
        }
    }
    // An empty list counts the same as no list. An ordinary transition may rely on its exit time
    // alone, but one from any state may not, even with hasExitTime set.
    if (out.conditions.empty() && (!out.hasExitTime || fromAnyState)) {
        problem = fromAnyState ? "an any-state transition needs conditions"
                               : "it has neither conditions nor an exit time";
        return std::nullopt;
    }
    return out;
}

// Accepts a resource path or an inline clip. A null result does not drop the state: it stays in
// the layer without a clip, and length() then gives it one second.
std::shared_ptr<AnimationClip> StateClip(const Json& v, const std::string& where) {
    // An explicit null is a valid way to say "no clip", so nothing is logged.
    if (v.is_null()) return nullptr;
    if (v.is_string()) {
        auto clip = AnimationClip::Load(v.get<std::string>());
        if (!clip) Debug::LogError(where + ": no clip " + v.get<std::string>());
        return clip;
    }
    if (v.is_object()) return AnimationClip::Parse(v, where);
    Debug::LogError(where + ": clip is neither a path nor a clip");
    return nullptr;
}

// Appends the good transitions to `out` in the order of the list. The number in a log message is
// the position in the JSON, not in `out`.
void ParseTransitions(const Json& list, const AnimatorController& controller,
                      const AnimatorControllerLayer& layer, bool fromAnyState, const std::string& where,
                      std::vector<AnimatorStateTransition>& out) {
    if (!list.is_array()) {
        Debug::LogError(where + ": transitions are not a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // Fresh for each entry, so that one transition's message cannot turn up in the report on
        // the next.
        std::string problem;
        if (auto t = ParseTransition(list[i], controller, layer, fromAnyState, problem)) {
            out.push_back(std::move(*t));
        } else {
            Debug::LogError(where + ": transition " + std::to_string(i) + " is left out: " + problem);
        }
    }
}

}  // namespace

// The result is always above zero, so it can be used as a divisor. A clip of 0 s gives 1, while
// one of 0.5 s gives 0.5.
float AnimatorState::length() const {
    const float l = clip ? clip->length() : 0.0f;
    return l > 1e-6f ? l : 1.0f;
}

// Exact match by linear scan. Parse refuses a second state of the same name, so in a parsed layer
// the first match is the only one.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Conditions and speedParameter store the index returned here, so reordering or removing
// parameters after parsing would make them point at the wrong ones.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

// Null is returned only when the root is not an object. Other errors still give a controller,
// possibly one without parameters or layers, so callers must not assume that a layer exists.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const Json& root, std::string_view context) {
    const std::string where(context);
    if (!root.is_object()) {
        Debug::LogError(where + ": an animator controller is not a JSON object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    // A missing "parameters", or one that is not a list, is passed over without a message;
    // conditions that name a parameter then fail later.
    if (const auto it = root.find("parameters"); it != root.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& p = (*it)[i];
            AnimatorControllerParameter param;
            std::string problem;
            std::string type;
            if (!p.is_object() || !Text(p, "name", param.name, problem) || param.name.empty() ||
                !Text(p, "type", type, problem)) {
                Debug::LogError(where + ": parameter " + std::to_string(i) + " has no name; left out");
                continue;
            }
            // A parameter without a "type" gets past the check above and is reported here with the
            // type "".
            const auto parsed = ParamTypeFromName(type);
            if (!parsed) {
                Debug::LogError(where + ": parameter " + param.name + " has the unknown type \"" + type +
                                "\"; left out");
                continue;
            }
            // Keeps names unique: the first definition wins, and FindParameter has one possible
            // answer.
            if (controller->FindParameter(param.name) >= 0) {
                Debug::LogError(where + ": parameter " + param.name +
                                " is given twice; the second is left out");
                continue;
            }
            param.type = *parsed;
            if (const auto d = p.find("default"); d != p.end()) {
                // A float takes any number, so 1 is fine. An int refuses 1.5, and also 3000000000,
                // which is an integer but lies outside the range of int. Bools and triggers both
                // need a JSON bool.
                const bool ok = param.type == ParamType::Float ? d->is_number()
                                : param.type == ParamType::Int
                                    ? d->is_number_integer() && std::in_range<int>(d->get<std::int64_t>())
                                    : d->is_boolean();
                // A default that does not fit costs only the default: the parameter is kept and
                // starts at 0 or false.
                if (!ok) {
                    Debug::LogWarning(where + ": the default of " + param.name + " does not fit its type");
                } else if (param.type == ParamType::Float) {
                    param.defaultFloat = d->get<float>();
                } else if (param.type == ParamType::Int) {
                    param.defaultInt = d->get<int>();
                } else {
                    param.defaultBool = d->get<bool>();
                }
            }
            controller->parameters.push_back(std::move(param));
        }
    }
    const auto layers = root.find("layers");
    // The parameters read so far are still returned, in a controller with no layers.
    if (layers == root.end() || !layers->is_array()) {
        Debug::LogError(where + ": the controller has no list of layers");
        return controller;
    }
    for (size_t li = 0; li < layers->size(); ++li) {
        const Json& l = (*layers)[li];
        std::string problem;
        AnimatorControllerLayer layer;
        // Set before Text runs, so it survives when "name" is absent. The number is the position
        // in the JSON: if entry 0 is left out, entry 1 is still "Layer 1" but becomes layers[0].
        layer.name = "Layer " + std::to_string(li);
        std::string defaultState;
        if (!l.is_object() || !Text(l, "name", layer.name, problem) ||
            !Number(l, "weight", layer.defaultWeight, problem) ||
            !Text(l, "defaultState", defaultState, problem)) {
            Debug::LogError(where + ": layer " + std::to_string(li) +
                            " is left out: " + (problem.empty() ? "it is not an object" : problem));
            continue;
        }
        const std::string layerWhere = where + " layer " + layer.name;
        const auto states = l.find("states");
        if (states == l.end() || !states->is_array()) {
            Debug::LogError(layerWhere + " has no list of states; left out");
            continue;
        }
        // States first, so that transitions can lead to any of them.
        std::vector<int> kept;  // the state each entry became, or -1
        for (size_t si = 0; si < states->size(); ++si) {
            const Json& s = (*states)[si];
            AnimatorState state;
            std::string speedParameter;
            // Pushed before any `continue`, so `kept` has one element for each JSON entry. With
            // three entries and the second one broken it ends as 0, -1, 1.
            kept.push_back(-1);
            if (!s.is_object() || !Text(s, "name", state.name, problem) || state.name.empty() ||
                !Number(s, "speed", state.speed, problem) || !Text(s, "tag", state.tag, problem) ||
                !Text(s, "speedParameter", speedParameter, problem)) {
                Debug::LogError(layerWhere + ": state " + std::to_string(si) +
                                " is left out: " + (problem.empty() ? "it has no name" : problem));
                // `problem` is shared by all states of the layer. Without the reset, a later state
                // with no name would be reported with this one's message.
                problem.clear();
                continue;
            }
            if (layer.FindState(state.name) >= 0) {
                Debug::LogError(layerWhere + ": state " + state.name +
                                " is given twice; the second is left out");
                continue;
            }
            if (!speedParameter.empty()) {
                // An unknown or non-float parameter costs the state only its speed parameter: the
                // index goes back to -1 and the state is kept. The test for a negative index must
                // come first, as it guards the indexing.
                state.speedParameter = controller->FindParameter(speedParameter);
                if (state.speedParameter < 0 ||
                    controller->parameters[static_cast<size_t>(state.speedParameter)].type !=
                        ParamType::Float) {
                    Debug::LogError(layerWhere + ": state " + state.name + " names " + speedParameter +
                                    ", which is not a float parameter, for its speed");
                    state.speedParameter = -1;
                }
            }
            if (const auto clip = s.find("clip"); clip != s.end())
                state.clip = StateClip(*clip, layerWhere + " state " + state.name);
            // Taken before the push, when the size is still the index the new state is about to
            // get.
            kept.back() = static_cast<int>(layer.states.size());
            layer.states.push_back(std::move(state));
        }
        // Second pass over the same JSON entries, now that every state of the layer can be found
        // by name. `kept` leads from the JSON position to the stored state: with 0, -1, 1 the
        // third entry fills states[1].
        for (size_t si = 0; si < states->size(); ++si) {
            if (kept[si] < 0) continue;
            AnimatorState& state = layer.states[static_cast<size_t>(kept[si])];
            if (const auto t = (*states)[si].find("transitions"); t != (*states)[si].end()) {
                // Collected apart and moved in afterwards, because the layer that owns this state
                // is being read during the call.
                std::vector<AnimatorStateTransition> transitions;
                ParseTransitions(*t, *controller, layer, false, layerWhere + " state " + state.name,
                                 transitions);
                state.transitions = std::move(transitions);
            }
        }
        // Passing true makes conditions compulsory for these transitions.
        if (const auto any = l.find("anyStateTransitions"); any != l.end())
            ParseTransitions(*any, *controller, layer, true, layerWhere + " any state",
                             layer.anyStateTransitions);
        // Without a "defaultState" the index stays 0, the first state that was kept. An unknown
        // name falls back to 0 as well. A layer whose states were all left out is still added, so
        // 0 is a valid index only if `states` is not empty.
        if (!defaultState.empty()) {
            layer.defaultState = layer.FindState(defaultState);
            if (layer.defaultState < 0) {
                Debug::LogError(layerWhere + ": the default state " + defaultState +
                                " is not a state of the layer");
                layer.defaultState = 0;
            }
        }
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

// The callback parses the JSON that the cache hands it and returns null when Parse does.
std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
    static constexpr detail::JsonAssetKind kKind{".controller.json", "AnimatorController"};
    return detail::JsonAssetCache<AnimatorController>::Load(path, kKind, [path](const Json& root) {
        auto controller = Parse(root, "AnimatorController " + std::string(path));
        // Parse leaves `name` empty, so it is set here from the last part of the path: "Anim/door"
        // gives "door".
        if (controller) controller->name = std::filesystem::path(std::string(path)).filename().string();
        return controller;
    });
}

}  // namespace oto
