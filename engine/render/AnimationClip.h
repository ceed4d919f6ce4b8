#pragma once
// A clip of keyframed curves for an animator to play: local position, Euler angles, rotation
// and scale, the active flag, blend-shape weights and material colours or floats of the
// animator's object and its children (by path), with events at times that call the animator
// object's AnimationEventReceiver components.
//
// Clips are ".anim.json" resources:
//   { "length": 1.0,                      // optional: the last key's (or event's) time
//     "loop": true,                       // optional, default false
//     "curves": [
//       { "path": "Blade", "property": "localPosition", "interpolation": "Smooth",
//         "keys": [[0, 0, 0, 0], [0.5, 0, 0.2, 0]] },          // [time, x, y, z]
//       { "path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]] },
//       { "path": "Mesh", "property": "blendShape.Swell", "keys": [[0, 100], [1, 0]] },
//       { "path": "Mesh", "property": "material._Color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 1]] },
//       { "path": "Spark", "property": "active", "keys": [[0, 0], [0.5, 1]] } ],
//     "events": [ { "time": 0.5, "functionName": "OnAnimEvents", "stringParameter": "Hit",
//                   "intParameter": 0 } ] }
// Property names: localPosition, localEulerAngles, localScale (3 values, or one with .x .y .z),
// localRotation (a quaternion: 4 values x y z w, or one component), active (held; above 0.5 is
// active), blendShape.<name or index> (weight 0..100), material.<property> (4 values: a colour,
// or .r .g .b .a for one channel; 1 value: a float). Curves of Euler angles run through the
// angles as numbers (so 0 to 360 is a full turn); better key all three together.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/render/AnimationCurve.h"

namespace oto {

enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,
    LocalRotation,
    LocalScale,
    Active,
    BlendShape,
    MaterialColor,
    MaterialFloat
};

// One animated number: a component of a property of the object at `path`.
struct AnimationBinding {
    std::string path;  // "" is the animator's own object
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string name;   // the blend shape or material property
    int component = 0;  // x y z w, or r g b a
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    int intParameter = 0;
};

class AnimationClip {
  public:
    std::string name;
    bool loop = false;

    // Seconds; the last key's or event's time unless set.
    [[nodiscard]] float length() const;
    void SetLength(float seconds) { m_Length = seconds; }

    // Animates `property` (named as in the file, one number: "localPosition.x", "active",
    // "blendShape.Swell", "material._Color.a", "material._Glossiness") of the object at `path`.
    // False (logged) for a name that is not one number of a known property.
    bool SetCurve(std::string path, std::string_view property, AnimationCurve curve);
    [[nodiscard]] const std::vector<AnimationBinding>& bindings() const { return m_Bindings; }

    // Kept in order of time.
    void AddEvent(AnimationEvent event);
    [[nodiscard]] const std::vector<AnimationEvent>& events() const { return m_Events; }

    // A clip from its JSON; null (logged under `context`) when it is not a clip at all. Bad
    // curves and events are logged and skipped.
    static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& root, std::string_view context);
    // An ".anim.json" under the resources by path (cached); null when there is none or it does
    // not parse (logged).
    static std::shared_ptr<AnimationClip> Load(std::string_view path);

  private:
    std::optional<float> m_Length;
    std::vector<AnimationBinding> m_Bindings;
    std::vector<AnimationEvent> m_Events;
};

template <>
struct AssetLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> Load(std::string_view path) { return AnimationClip::Load(path); }
};

}  // namespace oto
