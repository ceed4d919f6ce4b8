/*
 * Advances an animator's state machines and writes the pose they give to the animator's object and
 * its children. The frame hook calls UpdateAll, which runs Update on the enabled animators in the
 * Tweens phase. Update binds the clips through Rebind when needed, then moves each layer's clock,
 * gathers events, looks for transitions and mixes the layers' poses in flat arrays with one entry
 * per animated number. The pose is written next and the events go out last, since their receivers
 * may run any code. Play, the cross-fades and the parameter setters change state that the next
 * Update reads. Runtime layers and parameters share their indices with the controller's lists.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Time.h"
#include "engine/core/FrameHook.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/AnimatorConditions.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace oto {
namespace {

using ParamType = AnimatorControllerParameterType;

// A looping state crosses at most this many passes in one advance (a stalled frame of hours
// must not fire millions of events).
constexpr double kMaxPasses = 1000;

// The list is never deleted, so an animator destroyed while the program exits can still take
// itself out of it.
std::vector<Animator*>& Tracked() {
    static auto* list = new std::vector<Animator*>();
    return *list;
}

detail::FrameHook& Hook() {
    static auto* hook = new detail::FrameHook(FramePhase::Tweens, [] { Animator::UpdateAll(); });
    return *hook;
}

// How many numbers make up a property. Rebind uses it to give a rotation all its parts.
int ComponentCount(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalScale:
            return 3;
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::MaterialColor:
            return 4;
        case AnimatedProperty::Active:
        case AnimatedProperty::BlendShape:
        case AnimatedProperty::MaterialFloat:
            return 1;
    }
    return 1;
}

float& Channel(Color& c, int i) {
    switch (i) {
        case 0:
            return c.r;
        case 1:
            return c.g;
        case 2:
            return c.b;
        default:
            return c.a;
    }
}

// Component order is x y z w, as in the clip file; the Quaternion constructor used in Update takes
// w first.
float& Part(Quaternion& q, int i) {
    switch (i) {
        case 0:
            return q.x;
        case 1:
            return q.y;
        case 2:
            return q.z;
        default:
            return q.w;
    }
}

// Exact comparison: Update uses it to leave a material alone when the animated colour is what it
// already shows.
bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Does an exit time come up between prev and cur (every pass for one below 1)?
bool ExitReached(float exitTime, double prev, double cur, bool inclusive) {
    // A clock running backwards reaches no exit time.
    if (cur < prev) return false;
    const double exit = exitTime;
    if (exit < 1) {
        // Finds the first pass k whose exit point is not before prev. With exit 0.25, prev 1.2 and
        // cur 1.3, k is ceil(0.95) = 1 and 1.25 <= 1.3, so it is reached. If prev were exactly
        // 1.25, that point was already counted in the last step, so k moves on to 2 unless the
        // test is inclusive.
        double k = std::max(0.0, std::ceil(prev - exit));
        if (!inclusive && k + exit <= prev) k += 1;
        return k + exit <= cur;
    }
    // An exit time of 1 or more counts once: 2.5 is met between 2.4 and 2.6 and does not come
    // round again at 3.5.
    return (exit > prev || (inclusive && exit >= prev)) && exit <= cur;
}

// The clip time (seconds) a state shows at normalised time n.
float ClipTime(const AnimatorState& s, double n) {
    if (!s.clip) return 0;
    const float length = s.clip->length();
    // The fraction wraps the clock: n = 2.25 on a 2 second clip shows 0.5 s. Since floor rounds
    // down, n = -0.25 gives 0.75, so backward play wraps too. A whole n shows the clip's start,
    // not its end.
    if (s.loop()) return static_cast<float>((n - std::floor(n)) * length);
    // A clip that does not loop holds its first or last moment outside 0..1.
    return static_cast<float>(std::clamp(n, 0.0, 1.0) * length);
}

}  // namespace

std::optional<AnimatorUpdateMode> EnumNames<AnimatorUpdateMode>::FromName(std::string_view name) {
    if (name == "Normal") return AnimatorUpdateMode::Normal;
    if (name == "UnscaledTime") return AnimatorUpdateMode::UnscaledTime;
    return std::nullopt;
}

// Accepts the bare state name or "Layer.State". An empty name stands for no state and matches
// nothing. The length is compared first, so that reading the character where the dot belongs stays
// within the string.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

namespace anim_internal {

// The current value of the controller parameter at the same index. Bool and Trigger both live in
// b.
struct Param {
    ParamType type = ParamType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
};

// Where one layer stands. The clocks time and nextTime are normalised (1 is one pass of the clip)
// and keep counting past 1, while elapsed and duration are seconds.
struct LayerRun {
    int state = -1;
    double time = 0;
    bool entered = true;  // posed at `time` exactly at the next advance
    int next = -1;        // the state a transition leads to, or -1
    double nextTime = 0;
    // Set by CrossFadeInFixedTime, so that the next advance shows the incoming state at its offset
    // before its clock moves.
    bool nextEntered = false;
    float elapsed = 0;
    float duration = 0;
    float weight = 1;
};

// One property of one object, with up to four animated numbers.
struct Target {
    // Empty when the path, blend shape or renderer was not found; reading then gives 0 and writing
    // is skipped.
    Handle<GameObject> object;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string name;
    int shapeIndex = -1;
    // Index into Impl::props for each component, or -1 where no clip animates it.
    std::array<int, 4> props{-1, -1, -1, -1};
};

// One animated number. Its rest value is read when it is bound, and fills in wherever a state has
// no curve for it.
struct Prop {
    int target = 0;
    int component = 0;
    float rest = 0;
};

using ClipProps = std::vector<std::pair<int, const AnimationCurve*>>;

}  // namespace anim_internal

using namespace anim_internal;

// The runtime side of an animator. The arrays values, source and destination are indexed like
// props.
struct Animator::Impl {
    std::vector<Param> params;
    std::vector<LayerRun> layers;
    bool bound = false;
    std::vector<Target> targets;
    std::vector<Prop> props;
    // Keyed by clip, so states that share a clip share one list. The curve pointers lead into the
    // clips' own bindings, so the lists must be dropped when the controller changes.
    std::map<const AnimationClip*, ClipProps> clipProps;
    std::vector<std::vector<int>> layerProps;
    // The mixed pose of all layers, then scratch space for one layer's current and incoming state.
    std::vector<float> values, source, destination;
    std::vector<const AnimationEvent*> pending;
    // Event names already reported as having no receiver, so a repeating event logs once per
    // animator.
    std::set<std::string, std::less<>> warned;

    // The animator's parameter of that name when it has that type; null, logged, otherwise.
    static Param* FindParam(const Animator& a, std::string_view name, ParamType type);

    // Every layer back to its default state and every parameter to its default.
    void Reset(const AnimatorController* controller) {
        params.clear();
        layers.clear();
        if (controller == nullptr) return;
        for (const AnimatorControllerParameter& p : controller->parameters)
            params.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
        for (const AnimatorControllerLayer& l : controller->layers) {
            LayerRun run;
            // A default state out of range is pulled to the nearest valid one: 7 in a layer of
            // three states becomes 2.
            run.state =
                l.states.empty() ? -1 : std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
            // The list is still empty only while the first layer is built, so the base layer
            // starts at full weight whatever the asset says.
            run.weight = layers.empty() ? 1.0f : l.defaultWeight;
            layers.push_back(run);
        }
    }
};

Animator::Animator() : m_Impl(std::make_unique<Impl>()) {}

// Leaves no dangling pointer for UpdateAll. Erasing does nothing if OnDisable has already removed
// this animator.
Animator::~Animator() {
    std::erase(Tracked(), this);
}

// The bindings point into the old controller's clips, so they go at once, and the next Update
// binds anew. Parameters return to the new controller's defaults: values set before this call are
// lost.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Impl->bound = false;
    m_Impl->targets.clear();
    m_Impl->props.clear();
    m_Impl->clipProps.clear();
    m_Impl->layerProps.clear();
    m_Impl->Reset(m_Controller.get());
}

namespace {

// Reads the present value of one number of a target.
float ReadValue(const Target& t, int component) {
    GameObject* go = t.object.get();
    if (go == nullptr) return 0;
    const Transform* tr = go->transform();
    switch (t.property) {
        case AnimatedProperty::LocalPosition:
            return tr->localPosition()[component];
        case AnimatedProperty::LocalEulerAngles:
            return tr->localEulerAngles()[component];
        case AnimatedProperty::LocalScale:
            return tr->localScale()[component];
        case AnimatedProperty::LocalRotation: {
            Quaternion q = tr->localRotation();
            return Part(q, component);
        }
        case AnimatedProperty::Active:
            return go->activeSelf() ? 1.0f : 0.0f;
        case AnimatedProperty::BlendShape: {
            const auto* smr = go->GetComponent<SkinnedMeshRenderer>();
            return smr != nullptr ? smr->GetBlendShapeWeight(t.shapeIndex) : 0.0f;
        }
        case AnimatedProperty::MaterialColor:
        case AnimatedProperty::MaterialFloat: {
            // Reads the shared material, because material() would give the renderer its own copy.
            const auto* r = go->GetComponent<Renderer>();
            const auto m = r != nullptr ? r->sharedMaterial() : nullptr;
            if (!m) return 0;
            if (t.property == AnimatedProperty::MaterialFloat) return m->GetFloat(t.name);
            // A local copy, as Channel returns a reference that can be written to.
            Color c = m->GetColor(t.name);
            return Channel(c, component);
        }
    }
    return 0;
}

}  // namespace

// Resolves the paths in the controller's clips to objects and gives each animated number an index,
// then works out which numbers each layer owns. Rest values are what the objects show at this
// moment, so a call in the middle of an animation makes that pose the new default. Layer clocks
// and parameters are not touched.
void Animator::Rebind() {
    Impl& m = *m_Impl;
    m.bound = false;
    m.targets.clear();
    m.props.clear();
    m.clipProps.clear();
    m.layerProps.clear();
    if (!m_Controller) return;
    // Bindings with the same path, property and name share one target, across clips and layers.
    // That is what lets two states cross-fade the same number.
    std::map<std::tuple<std::string, AnimatedProperty, std::string>, int> targetIndex;
    auto targetFor = [&](const AnimationBinding& b) {
        const auto key = std::make_tuple(b.path, b.property, b.name);
        if (auto it = targetIndex.find(key); it != targetIndex.end()) return it->second;
        Target t;
        t.property = b.property;
        t.name = b.name;
        Transform* found = b.path.empty() ? transform() : transform()->Find(b.path);
        // A target is kept even when its object is missing: later bindings to it are found in the
        // index and do not log again, and Update passes over it.
        if (found == nullptr) {
            Debug::LogWarning("Animator " + name() + ": no object at " + b.path + " to animate");
        } else {
            t.object = found->gameObject();
        }
        GameObject* go = t.object.get();
        if (go != nullptr && b.property == AnimatedProperty::BlendShape) {
            const auto* smr = go->GetComponent<SkinnedMeshRenderer>();
            int index = -1;
            const auto [ptr, ec] = std::from_chars(b.name.data(), b.name.data() + b.name.size(), index);
            // A name is taken as an index only when all of it is a number: "12" is shape 12, while
            // "12a" is looked up by name.
            const bool numeric = ec == std::errc() && ptr == b.name.data() + b.name.size();
            if (smr != nullptr) t.shapeIndex = numeric ? index : smr->GetBlendShapeIndex(b.name);
            if (smr == nullptr || t.shapeIndex < 0 || t.shapeIndex >= smr->blendShapeCount()) {
                Debug::LogWarning("Animator " + name() + ": " + b.path + " has no blend shape " + b.name);
                t.object = nullptr;
            }
        }
        if (go != nullptr && (b.property == AnimatedProperty::MaterialColor ||
                              b.property == AnimatedProperty::MaterialFloat)) {
            if (go->GetComponent<Renderer>() == nullptr) {
                Debug::LogWarning("Animator " + name() + ": " + b.path + " has no renderer for material." +
                                  b.name);
                t.object = nullptr;
            }
        }
        m.targets.push_back(std::move(t));
        const int index = static_cast<int>(m.targets.size()) - 1;
        targetIndex.emplace(key, index);
        return index;
    };
    auto propFor = [&](int target, int component) {
        // A reference into m.targets, which does not grow here, so it stays valid while m.props is
        // extended.
        int& slot = m.targets[static_cast<size_t>(target)].props[static_cast<size_t>(component)];
        if (slot < 0) {
            slot = static_cast<int>(m.props.size());
            m.props.push_back(
                {target, component, ReadValue(m.targets[static_cast<size_t>(target)], component)});
        }
        return slot;
    };
    for (const AnimatorControllerLayer& layer : m_Controller->layers) {
        for (const AnimatorState& state : layer.states) {
            // A clip used by several states is bound once.
            if (!state.clip || m.clipProps.contains(state.clip.get())) continue;
            ClipProps list;
            for (const AnimationBinding& b : state.clip->bindings()) {
                const int target = targetFor(b);
                const AnimatedProperty p = b.property;
                // Rotations are written whole, so every part of one gets a default to fill in.
                if (p == AnimatedProperty::LocalEulerAngles || p == AnimatedProperty::LocalRotation) {
                    // A clip that keys only localEulerAngles.z also gets numbers for x and y here.
                    // Without them Update would fall back to 0 for those angles and lose the
                    // object's own tilt.
                    for (int c = 0; c < ComponentCount(p); ++c) propFor(target, c);
                }
                list.emplace_back(propFor(target, b.component), &b.curve);
            }
            m.clipProps.emplace(state.clip.get(), std::move(list));
        }
    }
    // Each layer owns what its states animate (whole rotations included).
    for (const AnimatorControllerLayer& layer : m_Controller->layers) {
        // Flags that keep a number from being listed twice when several states animate it.
        std::vector<char> owned(m.props.size(), 0);
        std::vector<int> list;
        for (const AnimatorState& state : layer.states) {
            if (!state.clip) continue;
            for (const auto& [prop, curve] : m.clipProps[state.clip.get()]) {
                const Target& t = m.targets[static_cast<size_t>(m.props[static_cast<size_t>(prop)].target)];
                // Takes every bound component of the target, not just the one with the curve. If
                // this layer keys position x and another clip keys position y, this layer owns y
                // as well and poses it at rest.
                for (int p : t.props) {
                    if (p >= 0 && !owned[static_cast<size_t>(p)]) {
                        owned[static_cast<size_t>(p)] = 1;
                        list.push_back(p);
                    }
                }
            }
        }
        m.layerProps.push_back(std::move(list));
    }
    m.values.assign(m.props.size(), 0);
    m.source.assign(m.props.size(), 0);
    m.destination.assign(m.props.size(), 0);
    m.bound = true;
}

namespace {

float StateSpeed(const AnimatorState& s, const std::vector<Param>& params) {
    float k = s.speed;
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < params.size())
        k *= params[static_cast<size_t>(s.speedParameter)].f;
    return k;
}

// Appends the events the clock passes in going from prev to cur. The interval leaves out prev, so
// an event lying on the border of two updates fires once; inclusive adds prev for a state that has
// just been entered.
void CollectEvents(const AnimatorState& s, double prev, double cur, bool inclusive,
                   std::vector<const AnimationEvent*>& out) {
    // Written as !(cur >= prev) so that a NaN clock is turned away along with one that runs
    // backwards.
    if (!s.clip || s.clip->events().empty() || !(cur >= prev)) return;
    const double length = s.length();
    auto in = [&](double t) { return (t > prev || (inclusive && t >= prev)) && t <= cur; };
    if (!s.loop()) {
        for (const AnimationEvent& e : s.clip->events()) {
            const double at = e.time / length;
            // Events placed after the end of the state's length do not fire.
            if (at <= 1.0 && in(at)) out.push_back(&e);
        }
        return;
    }
    // Starts one pass early because the end of one pass is the start of the next: for a state
    // entered at 2.0, an event at the clip's very end is found as 1 + 1.0. In the usual case, an
    // event at 0.25 with the clock going from 0.9 to 1.3 is found in pass 1, as 1.25.
    double first = std::max(0.0, std::floor(prev) - 1);
    const double last = std::floor(cur);
    // Over the limit the oldest passes are dropped and the latest are kept.
    if (last - first > kMaxPasses) first = last - kMaxPasses;
    for (double k = first; k <= last; k += 1) {
        for (const AnimationEvent& e : s.clip->events()) {
            const double at = e.time / length;
            if (at <= 1.0 && in(k + at)) out.push_back(&e);
        }
    }
}

// All conditions must hold. An empty list holds too, so a transition with just an exit time is
// decided by the clock.
bool ConditionsHold(const AnimatorStateTransition& t, const std::vector<Param>& params) {
    for (const AnimatorCondition& c : t.conditions) {
        // A condition on a parameter that does not exist blocks its transition. Update relies on
        // this when it resets triggers by index without checking again.
        if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= params.size()) return false;
        const Param& p = params[static_cast<size_t>(c.parameter)];
        const float value = p.type == ParamType::Int ? static_cast<float>(p.i) : p.f;
        if (!AnimatorConditionHolds(c.mode, p.b, value, c.threshold)) return false;
    }
    return true;
}

// A transition is taken when its conditions hold and, with an exit time, the state's clock
// has just passed it.
bool CanTake(const AnimatorStateTransition& t, const std::vector<Param>& params, double prev, double cur,
             bool entered) {
    // The entered flag makes the exit test inclusive, so a state started exactly on its exit time
    // can leave at once. Otherwise it would wait a whole pass, or for good when the exit time is 1
    // or more.
    return ConditionsHold(t, params) && (!t.hasExitTime || ExitReached(t.exitTime, prev, cur, entered));
}

}  // namespace

void Animator::Update(float deltaTime) {
    if (!m_Controller) return;
    Impl& m = *m_Impl;
    // Binding waits for the first update, so the rest values come from the scene as it is then.
    if (!m.bound) Rebind();
    // Kept alive while the events are out: a receiver may drop this animator's controller.
    const std::shared_ptr<AnimatorController> controller = m_Controller;
    // An infinite or NaN step moves no clock, but the pose is still computed and written.
    const float dt = std::isfinite(deltaTime) ? deltaTime * speed : 0.0f;
    // Layers are laid over the rest pose, so a number whose layers all have weight 0 goes back to
    // its rest value.
    for (size_t p = 0; p < m.props.size(); ++p) m.values[p] = m.props[p].rest;
    m.pending.clear();

    for (size_t li = 0; li < m.layers.size() && li < controller->layers.size(); ++li) {
        LayerRun& run = m.layers[li];
        const AnimatorControllerLayer& layer = controller->layers[li];
        // A layer with no states has state -1 and adds nothing.
        if (run.state < 0 || static_cast<size_t>(run.state) >= layer.states.size()) continue;
        const AnimatorState& current = layer.states[static_cast<size_t>(run.state)];
        const bool entered = run.entered;
        run.entered = false;
        const double prev = run.time;
        // Turns seconds into passes: a step of 0.1 s at state speed 2 on a 4 second state adds
        // 0.05. The first advance after entry adds nothing, so the starting moment is shown as
        // asked.
        const double cur = entered ? prev : prev + dt * StateSpeed(current, m.params) / current.length();
        run.time = cur;
        CollectEvents(current, prev, cur, entered, m.pending);

        bool completed = false;
        if (run.next >= 0) {
            const AnimatorState& next = layer.states[static_cast<size_t>(run.next)];
            const bool nextEntered = run.nextEntered;
            run.nextEntered = false;
            const double from = run.nextTime;
            run.nextTime = nextEntered ? from : from + dt * StateSpeed(next, m.params) / next.length();
            CollectEvents(next, from, run.nextTime, nextEntered, m.pending);
            // Uses the size of the step, so a cross-fade also finishes when the animator plays
            // backwards.
            if (!nextEntered) run.elapsed += std::fabs(dt);
            if (run.elapsed >= run.duration) {
                // The incoming state keeps the clock it built up during the fade, so its motion
                // goes on without a jump.
                run.state = run.next;
                run.time = run.nextTime;
                run.next = -1;
                // Puts off the search for another transition until the next update: current, prev
                // and cur still describe the state just left.
                completed = true;
            }
        }
        // A running cross-fade is not interrupted by other transitions; Play and the cross-fade
        // calls can still replace it.
        if (run.next < 0 && !completed) {
            const AnimatorStateTransition* taken = nullptr;
            // Transitions from any state go before the state's own, and within a list the first
            // that can be taken wins.
            for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
                if (!t.canTransitionToSelf && t.destination == run.state) continue;
                if (CanTake(t, m.params, prev, cur, entered)) {
                    taken = &t;
                    break;
                }
            }
            for (size_t i = 0; taken == nullptr && i < current.transitions.size(); ++i) {
                const AnimatorStateTransition& t = current.transitions[i];
                if (CanTake(t, m.params, prev, cur, entered)) taken = &t;
            }
            if (taken != nullptr) {
                // Only the triggers this transition asked for are used up. Others stay set until a
                // transition takes them or ResetTrigger clears them.
                for (const AnimatorCondition& c : taken->conditions) {
                    Param& p = m.params[static_cast<size_t>(c.parameter)];
                    if (p.type == ParamType::Trigger) p.b = false;
                }
                const AnimatorState& destination = layer.states[static_cast<size_t>(taken->destination)];
                // A duration that is not fixed is a share of the state being left: 0.25 of a 2
                // second state fades for 0.5 s.
                const float duration =
                    taken->hasFixedDuration ? taken->duration : taken->duration * current.length();
                // An interval of no length with its start included: picks up the events lying
                // exactly on the offset.
                CollectEvents(destination, taken->offset, taken->offset, true, m.pending);
                if (duration <= 0) {
                    // An instant switch leaves run.entered false, since the entry events were
                    // gathered just above; the next update moves straight on from the offset.
                    run.state = taken->destination;
                    run.time = taken->offset;
                } else {
                    run.next = taken->destination;
                    run.nextTime = taken->offset;
                    run.elapsed = 0;
                    run.duration = duration;
                }
            }
        }

        // The layer's pose: the state's curves, or the defaults where it has none, crossed
        // with the next state's during a transition, laid over the layers below by weight.
        const float weight = li == 0 ? 1.0f : std::clamp(run.weight, 0.0f, 1.0f);
        // At weight 0 just the pose is skipped. The layer's clock, transitions and events have
        // already been handled.
        if (weight <= 0 || li >= m.layerProps.size()) continue;
        const std::vector<int>& owned = m.layerProps[li];
        auto pose = [&](int stateIndex, double n, std::vector<float>& out) {
            // Rest values go in first and the curves overwrite them, so a state without a clip
            // poses the defaults. Where two curves drive the same number, the later binding wins.
            for (int p : owned) out[static_cast<size_t>(p)] = m.props[static_cast<size_t>(p)].rest;
            const AnimatorState& s = layer.states[static_cast<size_t>(stateIndex)];
            if (!s.clip) return;
            const float t = ClipTime(s, n);
            for (const auto& [prop, curve] : m.clipProps[s.clip.get()])
                out[static_cast<size_t>(prop)] = curve->Evaluate(t);
        };
        // The state is read again here, because the code above may have switched it.
        pose(run.state, run.time, m.source);
        float blend = 0;
        if (run.next >= 0) {
            pose(run.next, run.nextTime, m.destination);
            blend = run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
        }
        for (int p : owned) {
            const auto i = static_cast<size_t>(p);
            const float layerValue =
                blend > 0 ? m.source[i] + (m.destination[i] - m.source[i]) * blend : m.source[i];
            // Moves the result so far towards this layer's value: 10 from below, 20 here and
            // weight 0.25 give 12.5. Weight 1 replaces it.
            m.values[i] += (layerValue - m.values[i]) * weight;
        }
    }

    // Write the pose; setting an object's active flag may run any code, so handles are checked.
    for (Target& t : m.targets) {
        GameObject* go = t.object.get();
        if (go == nullptr) continue;
        // The mixed number for a component, or the fallback where no clip animates it.
        auto value = [&](int component, float fallback) {
            const int p = t.props[static_cast<size_t>(component)];
            return p >= 0 ? m.values[static_cast<size_t>(p)] : fallback;
        };
        Transform* tr = go->transform();
        switch (t.property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalScale: {
                const bool position = t.property == AnimatedProperty::LocalPosition;
                const Vector3 now = position ? tr->localPosition() : tr->localScale();
                const Vector3 v{value(0, now.x), value(1, now.y), value(2, now.z)};
                // An unchanged vector is not set again.
                if (v == now) break;
                if (position) {
                    tr->SetLocalPosition(v);
                } else {
                    tr->SetLocalScale(v);
                }
                break;
            }
            case AnimatedProperty::LocalEulerAngles: {
                const Quaternion q = math::Euler(Vector3{value(0, 0), value(1, 0), value(2, 0)});
                if (q != tr->localRotation()) tr->SetLocalRotation(q);
                break;
            }
            case AnimatedProperty::LocalRotation: {
                Quaternion q{value(3, 1), value(0, 0), value(1, 0), value(2, 0)};
                // Quaternions are blended number by number, which changes their length: halfway
                // between w = 1 and z = 1 is (0.5, 0.5), of length about 0.71. Dividing restores a
                // rotation, and a sum close to zero becomes the identity.
                const float len = glm::length(q);
                q = len > 1e-8f ? q / len : Quaternion{1, 0, 0, 0};
                if (q != tr->localRotation()) tr->SetLocalRotation(q);
                break;
            }
            case AnimatedProperty::Active: {
                // Flags blend as numbers as well, so in a fade from 0 to 1 the object becomes
                // active just after the halfway point.
                const bool active = value(0, 0) > 0.5f;
                if (go->activeSelf() != active) go->SetActive(active);
                break;
            }
            case AnimatedProperty::BlendShape: {
                // Looked up again at each write, as the component may have been removed since
                // Rebind.
                if (auto* smr = go->GetComponent<SkinnedMeshRenderer>())
                    smr->SetBlendShapeWeight(t.shapeIndex, value(0, 0));
                break;
            }
            case AnimatedProperty::MaterialColor:
            case AnimatedProperty::MaterialFloat: {
                auto* r = go->GetComponent<Renderer>();
                const auto shared = r != nullptr ? r->sharedMaterial() : nullptr;
                if (!shared) break;
                // The renderer gets its own copy only once the value differs from what it shows.
                if (t.property == AnimatedProperty::MaterialFloat) {
                    const float v = value(0, shared->GetFloat(t.name));
                    if (v != shared->GetFloat(t.name)) r->material()->SetFloat(t.name, v);
                } else {
                    const Color now = shared->GetColor(t.name);
                    // Channels without a curve keep what the material shows, so a clip can fade
                    // alpha alone.
                    const Color c{value(0, now.r), value(1, now.g), value(2, now.b), value(3, now.a)};
                    if (!Same(c, now)) r->material()->SetColor(t.name, c);
                }
                break;
            }
        }
    }

    if (m.pending.empty()) return;
    // Taken out of the shared list first: a receiver may call Update on this animator, which
    // clears and refills pending.
    const std::vector<const AnimationEvent*> events = std::move(m.pending);
    m.pending.clear();
    // A receiver may destroy this animator, so the handle is checked before each event touches a
    // member.
    const Handle<Animator> self(this);
    for (const AnimationEvent* e : events) {
        if (!self) return;
        // Gathered anew for each event, since the one before may have added or removed components.
        // Handles are kept because one receiver can destroy the next.
        std::vector<Handle<Component>> receivers;
        for (Component* c : gameObject()->GetComponents<Component>()) {
            if (dynamic_cast<AnimationEventReceiver*>(c) != nullptr) receivers.emplace_back(c);
        }
        if (receivers.empty()) {
            if (m_Impl->warned.insert(e->functionName).second) {
                Debug::LogWarning("Animator " + name() + ": the animation event " + e->functionName +
                                  " has no receiver on the object");
            }
            continue;
        }
        for (const Handle<Component>& h : receivers) {
            Component* c = h.get();
            if (c == nullptr) continue;
            detail::Guarded(c, "OnAnimationEvent", [&] {
                dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(
                    e->functionName, e->stringParameter, e->intParameter);
            });
        }
    }
}

void Animator::UpdateAll() {
    // Works on a copy, as an update may enable, disable or destroy animators and so change the
    // tracked list. Those enabled during the loop wait for the next call.
    std::vector<Handle<Animator>> list(Tracked().begin(), Tracked().end());
    for (const Handle<Animator>& h : list) {
        Animator* a = h.get();
        // Checked at its turn, because an animator earlier in the list may have destroyed or
        // disabled this one.
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        const float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        detail::Guarded(a, "Update", [&] { a->Update(dt); });
    }
}

void Animator::OnEnable() {
    // A second entry would advance the animator twice a frame.
    if (std::find(Tracked().begin(), Tracked().end(), this) == Tracked().end()) Tracked().push_back(this);
    Hook().Ensure();
}

void Animator::OnDisable() {
    // Objects stay in the pose last written. Unless the state is to be kept, layers and parameters
    // return to their defaults, so enabling starts over.
    std::erase(Tracked(), this);
    // The bound objects and their defaults stay: they were taken from the unanimated pose.
    if (!keepAnimatorStateOnDisable) m_Impl->Reset(m_Controller.get());
}

// ---- Playing states by hand ----

namespace {

// The layer that has the state (the first one when `layer` is -1) and the state's index.
std::pair<int, int> FindLayerState(const AnimatorController& c, std::string_view stateName, int layer) {
    // A layer index past the end matches nothing and gives the same {-1, -1} as an unknown state.
    for (int li = 0; li < static_cast<int>(c.layers.size()); ++li) {
        if (layer >= 0 && li != layer) continue;
        const int s = c.layers[static_cast<size_t>(li)].FindState(stateName);
        if (s >= 0) return {li, s};
    }
    return {-1, -1};
}

}  // namespace

// Changes just the layer's bookkeeping. The new pose, and any events at the starting time, come
// with the next Update.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!m_Controller) {
        Debug::LogWarning("Animator " + name() + " has no controller to play " + std::string(stateName));
        return;
    }
    const auto [li, s] = FindLayerState(*m_Controller, stateName, layer);
    if (li < 0) {
        Debug::LogWarning("Animator " + name() + ": state " + std::string(stateName) + " could not be found");
        return;
    }
    LayerRun& run = m_Impl->layers[static_cast<size_t>(li)];
    // Negative infinity means that no time was given. Asking for the state that already plays then
    // changes nothing, so a call every frame does not restart it; any other state starts at 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (run.state == s && run.next < 0) return;
        normalizedTime = 0;
    }
    run.state = s;
    run.time = std::isfinite(normalizedTime) ? normalizedTime : 0.0;
    run.entered = true;
    // Drops a cross-fade in progress; its incoming state is forgotten.
    run.next = -1;
}

// Turns the duration into seconds by the length of the layer's current state (0.25 of a 2 second
// state is 0.5 s) and hands over to CrossFadeInFixedTime. A layer with no state counts as 1 second
// long.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    if (!m_Controller) return;
    const auto [li, s] = FindLayerState(*m_Controller, stateName, layer);
    if (li < 0) {
        Debug::LogWarning("Animator " + name() + ": state " + std::string(stateName) + " could not be found");
        return;
    }
    const LayerRun& run = m_Impl->layers[static_cast<size_t>(li)];
    const float length =
        run.state >= 0
            ? m_Controller->layers[static_cast<size_t>(li)].states[static_cast<size_t>(run.state)].length()
            : 1.0f;
    CrossFadeInFixedTime(stateName, normalizedDuration * length, li, normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
    if (!m_Controller) return;
    const auto [li, s] = FindLayerState(*m_Controller, stateName, layer);
    if (li < 0) {
        Debug::LogWarning("Animator " + name() + ": state " + std::string(stateName) + " could not be found");
        return;
    }
    const float offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f;
    LayerRun& run = m_Impl->layers[static_cast<size_t>(li)];
    // With no time to fade (zero, negative or NaN) or nothing to fade from, the state starts at
    // once.
    if (!(seconds > 0) || run.state < 0) {
        Play(stateName, li, offset);
        return;
    }
    // A fade begun during another replaces the incoming state. The blend starts again from the
    // layer's current state, not from the mixed pose on show.
    run.next = s;
    run.nextTime = offset;
    run.nextEntered = true;
    run.elapsed = 0;
    run.duration = seconds;
}

// ---- Parameters ----

Param* Animator::Impl::FindParam(const Animator& a, std::string_view name, ParamType type) {
    // The name is looked up in the controller and its index used in the runtime list. The pointer
    // is good until Reset rebuilds that list.
    std::vector<Param>& params = a.m_Impl->params;
    const int i = a.m_Controller != nullptr ? a.m_Controller->FindParameter(name) : -1;
    if (i < 0 || static_cast<size_t>(i) >= params.size()) {
        Debug::LogWarning("Animator " + a.name() + ": parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    Param& p = params[static_cast<size_t>(i)];
    // Types must match exactly: SetBool on a trigger logs a warning and changes nothing.
    if (p.type != type) {
        Debug::LogWarning("Animator " + a.name() + ": parameter '" + std::string(name) +
                          "' is not of the type asked for");
        return nullptr;
    }
    return &p;
}

void Animator::SetInteger(std::string_view parameter, int value) {
    if (Param* p = Impl::FindParam(*this, parameter, ParamType::Int)) p->i = value;
}

// An unknown name or wrong type reads as 0, after a warning; the other getters answer 0 or false
// likewise.
int Animator::GetInteger(std::string_view parameter) const {
    const Param* p = Impl::FindParam(*this, parameter, ParamType::Int);
    return p != nullptr ? p->i : 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    if (Param* p = Impl::FindParam(*this, parameter, ParamType::Float)) p->f = value;
}

float Animator::GetFloat(std::string_view parameter) const {
    const Param* p = Impl::FindParam(*this, parameter, ParamType::Float);
    return p != nullptr ? p->f : 0.0f;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (Param* p = Impl::FindParam(*this, parameter, ParamType::Bool)) p->b = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    const Param* p = Impl::FindParam(*this, parameter, ParamType::Bool);
    return p != nullptr && p->b;
}

// Stays set until a taken transition uses it or ResetTrigger clears it. Setting it twice before
// that counts once.
void Animator::SetTrigger(std::string_view parameter) {
    if (Param* p = Impl::FindParam(*this, parameter, ParamType::Trigger)) p->b = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    if (Param* p = Impl::FindParam(*this, parameter, ParamType::Trigger)) p->b = false;
}

// ---- Layers and state info ----

int Animator::layerCount() const {
    return static_cast<int>(m_Impl->layers.size());
}

std::string Animator::GetLayerName(int layer) const {
    if (!m_Controller || layer < 0 || layer >= layerCount()) return {};
    return m_Controller->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    // Without a controller Reset leaves no layers, so the loop does not run and the null
    // controller is not touched.
    for (int i = 0; i < layerCount(); ++i) {
        if (m_Controller->layers[static_cast<size_t>(i)].name == layerName) return i;
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layer == 0 ? 1.0f : m_Impl->layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The base layer's weight is fixed at 1. NaN is refused because clamp would let it through.
    if (layer <= 0 || layer >= layerCount() || std::isnan(weight)) return;
    m_Impl->layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    if (!m_Controller || layer < 0 || layer >= layerCount()) return false;
    return m_Controller->layers[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

namespace {

AnimatorStateInfo Info(const AnimatorControllerLayer& layer, int state, double time,
                       const std::vector<Param>& params) {
    AnimatorStateInfo info;
    info.layerName = layer.name;
    // With state -1, as for the next state outside a cross-fade, just the layer name is filled in,
    // and IsName is then false for any name.
    if (state < 0 || static_cast<size_t>(state) >= layer.states.size()) return info;
    const AnimatorState& s = layer.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.tag = s.tag;
    // Not wrapped: 2.25 means a quarter into the third pass.
    info.normalizedTime = static_cast<float>(time);
    info.length = s.length();
    // Includes the state's speed parameter but not the animator's own speed.
    info.speed = StateSpeed(s, params);
    info.loop = s.loop();
    return info;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!m_Controller || layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = m_Impl->layers[static_cast<size_t>(layer)];
    return Info(m_Controller->layers[static_cast<size_t>(layer)], run.state, run.time, m_Impl->params);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!m_Controller || layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = m_Impl->layers[static_cast<size_t>(layer)];
    AnimatorStateInfo info =
        Info(m_Controller->layers[static_cast<size_t>(layer)], run.next, run.nextTime, m_Impl->params);
    return info;
}

// False as well for a layer that does not exist. Instant switches do not show up here, as they set
// no next state.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_Impl->layers[static_cast<size_t>(layer)].next >= 0;
}

// Both controller names fill the same local variable. The setter runs only when a controller was
// read, so data without one leaves the present controller and its progress alone.
void Animator::Fields(FieldReader& r) {
    std::shared_ptr<AnimatorController> controller;
    r("controller", controller)("runtimeAnimatorController", controller)("speed", speed)(
        "updateMode", updateMode)("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    if (controller) SetRuntimeAnimatorController(std::move(controller));
}

}  // namespace oto
