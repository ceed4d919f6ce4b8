#pragma once
// The state machine an Animator runs: parameters (int, float, bool, trigger), and layers of
// states, each playing a clip at a speed, with transitions on conditions over the parameters
// and/or at an exit time. A controller is a shared asset; each animator keeps its own
// parameter values and playing states.
//
// Controllers are ".controller.json" resources:
//   { "parameters": [ { "name": "CurStatus", "type": "Int", "default": 0 },
//                     { "name": "play", "type": "Bool" }, { "name": "Hit", "type": "Trigger" },
//                     { "name": "Rate", "type": "Float", "default": 1 } ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1, "defaultState": "hidden",   // first state if absent
//       "states": [
//         { "name": "hidden", "clip": "Anim/vip_hidden", "speed": 1, "tag": "",
//           "speedParameter": "Rate",                       // optional: speed times this float
//           "transitions": [
//             { "to": "shown", "conditions": [ { "parameter": "CurStatus", "mode": "Equals",
//                                                "threshold": 1 } ],
//               "hasExitTime": false, "exitTime": 1, "duration": 0.25, "fixedDuration": true,
//               "offset": 0 } ] },
//         { "name": "shown", "clip": { ...an inline clip, as in an .anim.json... } } ],
//       "anyStateTransitions": [ { "to": "hidden", "canTransitionToSelf": false, ... } ] } ] }
// Condition modes: If / IfNot (bool, trigger), Greater / Less (int, float), Equals / NotEqual
// (int). A transition needs conditions or an exit time. Defaults: no exit time (exitTime 1
// when it is on), duration 0 seconds (a cut), offset 0, and any-state transitions do not
// restart the state they lead to. A state without a clip lasts one second.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/render/AnimationClip.h"

namespace oto {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds, or a fraction of the source state's length
    bool hasFixedDuration = true;
    float offset = 0;                  // normalised time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    int speedParameter = -1;  // a float parameter the speed is multiplied by, or -1
    std::vector<AnimatorStateTransition> transitions;

    // The clip's length, or 1 s for a state without a clip (or with an empty one).
    [[nodiscard]] float length() const;
    [[nodiscard]] bool loop() const { return clip && clip->loop; }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    [[nodiscard]] int FindState(std::string_view stateName) const;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    [[nodiscard]] int FindParameter(std::string_view parameterName) const;

    // A controller from its JSON; null (logged under `context`) when it is not an object.
    // Broken parts (unknown states or parameters, bad values) are logged and left out.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& root, std::string_view context);
    // A ".controller.json" under the resources by path (cached); null when there is none or it
    // does not parse (logged).
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

template <>
struct AssetLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(std::string_view path) {
        return AnimatorController::Load(path);
    }
};

}  // namespace oto
