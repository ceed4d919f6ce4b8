#pragma once
// Plays an AnimatorController on its object: each layer is in one state (or crossing from one
// to the next), whose clip poses the object and its children; transitions follow the
// parameters the game sets; clip events go to the object's AnimationEventReceiver components.
// Works without a window: it is all logic.
//
// Frame order: every enabled animator on an active object advances once per frame in the
// world's tween phase, after Update and the coroutines and before LateUpdate (tweens run in the
// same phase; whichever was used first in a world runs first). Animator::Update(dt) advances one
// by hand. A state entered by Play is posed at exactly the time asked for in the next advance;
// time moves on from the advance after. Properties that any state of the controller animates
// are written every advance: where the playing state has no curve for one, it gets the value it
// had when the animator first bound its targets (as the common engine's "write defaults").
//
// Events fire once per pass of the clip when the state's time moves over them (a long frame that
// jumps over several passes of a looping clip fires them once for each), including an event at
// exactly the time a state is entered or played at. They are sent after the frame's pose is
// written. Time running backwards (a negative speed) fires no events and takes no exit times.
//
// With keepAnimatorStateOnDisable off (the default), disabling the animator (or its object)
// puts every layer back to its default state and every parameter to its default.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace oto {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static std::optional<AnimatorUpdateMode> FromName(std::string_view name);
};

struct AnimatorStateInfo {
    std::string layerName;
    std::string name;  // empty when the layer plays nothing
    std::string tag;
    // Passes through the state: 0.5 is halfway through the first; past 1 once it has played
    // through (looping or not).
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;

    // The state's name, or "Layer.name".
    [[nodiscard]] bool IsName(std::string_view stateName) const;
    [[nodiscard]] bool IsTag(std::string_view stateTag) const { return !name.empty() && tag == stateTag; }
};

class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    [[nodiscard]] const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return m_Controller;
    }
    // Starts over with the new controller: default states, default parameters, targets bound
    // afresh at the next advance.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Multiplies the time of every state.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Jumps to the state (on the first layer that has it when `layer` is -1), cutting any
    // transition. Without a time, a state already playing goes on and another starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    // Crosses over to the state in `normalizedDuration` of the current state's length (or in
    // `seconds` with the fixed-time form), the new state starting at `normalizedTimeOffset`.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTimeOffset = kKeepTime);

    // Parameters by name; an unknown name or a type that does not fit is logged and ignored
    // (the getters give 0 / false).
    void SetInteger(std::string_view parameter, int value);
    [[nodiscard]] int GetInteger(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    [[nodiscard]] float GetFloat(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    [[nodiscard]] bool GetBool(std::string_view parameter) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);

    [[nodiscard]] int layerCount() const;
    [[nodiscard]] std::string GetLayerName(int layer) const;
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
    // Layers above the first override it by their weight (0..1); the first one is always 1.
    [[nodiscard]] float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;

    // The playing state (the one being left, during a transition); an empty info for a layer
    // that does not exist.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a transition leads to; empty when none runs.
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;

    // Advances by `deltaTime` seconds (times `speed`) now, poses and sends the events.
    void Update(float deltaTime);
    // Finds the animated objects again and takes their present values as the defaults.
    void Rebind();

    // "controller" (or "runtimeAnimatorController"): a controller path; "speed";
    // "updateMode": "Normal" or "UnscaledTime"; "keepAnimatorStateOnDisable".
    void Fields(FieldReader& r) override;

    // The frame's advance of every animator; the world's system calls it.
    static void UpdateAll();

  protected:
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    std::shared_ptr<AnimatorController> m_Controller;
};

}  // namespace oto
