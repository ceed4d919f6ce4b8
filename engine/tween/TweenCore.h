#pragma once
// The machinery behind the Tween and Sequence handles: one timeline (delay, duration, loops,
// easing, callbacks) and the tweener that drives a value along it. Game code uses the handles
// in Tween.h and the shortcuts in TweenShortcuts.h, not these classes.
//
// A tween's position runs over all its loops, delay excluded. Goto moves it there and fires
// callbacks in this order: OnStart (once, when it first moves, after its delay), the value,
// OnUpdate, OnStepComplete per finished loop, OnComplete. A tween whose target or link was
// destroyed ends quietly: no value is written and no callback runs, OnKill included, since its
// callbacks commonly capture the very object that is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Ease.h"

namespace oto {

enum class LoopType {
    Restart,  // every loop runs from the start to the end
    Yoyo,     // odd loops run back from the end to the start
};

namespace detail {

class TweenCore {
  public:
    using Callback = std::function<void()>;

    // Positions within this much of a boundary count as on it, so that sums of float frame
    // steps (60 x 1/60) end a one-second tween on the 60th frame.
    static constexpr double kEpsilon = 1e-5;

    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings: free to change until the tween first moves (timing ones are refused after).
    int id = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kEaseDefault;
    float period = 0.0f;
    bool ignoreTimeScale = false;
    bool paused = false;
    const void* key = nullptr;          // what kill-by-target matches
    std::vector<Handle<Object>> links;  // the tween ends quietly once any of these is destroyed
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    [[nodiscard]] bool Killed() const { return m_Killed; }
    [[nodiscard]] bool Completed() const { return m_Completed; }
    [[nodiscard]] bool Touched() const { return m_Touched || m_Started; }
    [[nodiscard]] bool Nested() const { return m_Nested; }
    [[nodiscard]] bool Alive() const;
    [[nodiscard]] double Position() const { return m_Position; }
    [[nodiscard]] double FullDuration() const;

    // One frame of a top-level tween: delay first, then the timeline; killed once complete.
    void Advance(double deltaSeconds);
    // Moves to `position` (clamped to the timeline) and fires what it passes.
    void Goto(double position);
    // Jumps to the end (infinite loops cannot complete); a top-level tween is then killed.
    void Complete();
    // Stops for good; `complete` first jumps to the end. OnKill runs once, unless the tween
    // ended quietly.
    void Kill(bool complete);
    // Ends without writing values or calling back (its target is gone, the world went away).
    void EndQuietly();
    // Back to the start value without callbacks: loops of a sequence restart this way.
    void Rewind();

    // Only tweeners have these; a sequence logs and ignores them.
    virtual void SetRelative(bool relative);
    virtual void From(bool relative);
    // Calls `visit` for every tween nested below this one.
    virtual void VisitNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const;

  protected:
    // Reads start values; false ends the tween quietly.
    virtual bool Startup() = 0;
    // Shows position `to`, coming from `from`.
    virtual void Apply(double from, double to) = 0;
    virtual void ApplyRewind() = 0;
    virtual void Ended(bool quietly);

    // Which loop `position` falls in and how far into it, in seconds.
    void CycleAt(double position, long long& cycle, double& local) const;
    // The eased progress [0, 1] within the loop (mirrored on Yoyo's way back).
    [[nodiscard]] float EasedAt(long long cycle, double local) const;
    // A dead link ends the tween quietly; true when nothing more may be done.
    bool Halted();
    static void Call(const Callback& callback);

    bool m_Started = false;

  private:
    friend class SequenceCore;

    [[nodiscard]] long long CompletedCycles(double position, bool completed) const;

    bool m_Nested = false;  // run by a sequence, not by the manager
    double m_DelayElapsed = 0.0;
    double m_Position = 0.0;
    std::uint64_t m_Moves = 0;  // tells a Goto that a callback moved the tween itself
    bool m_Touched = false;
    bool m_Completed = false;
    bool m_Killed = false;
    bool m_Killing = false;
};

template <class T>
T LerpValue(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

// A value driven from its start (read when the tween starts) to its end.
template <class T>
class Tweener final : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Mix = T (*)(const T& from, const T& to, float t);
    // Adjusts the end once the start is known (turns take the short way round).
    using Prepare = void (*)(const T& start, T& end, bool relative);

    Tweener(Getter getter, Setter setter, T end, float seconds, Mix mix = &LerpValue<T>,
            Prepare prepare = nullptr)
        : TweenCore(seconds),
          m_Get(std::move(getter)),
          m_Set(std::move(setter)),
          m_Input(end),
          m_Mix(mix),
          m_Prepare(prepare) {}

    void SetRelative(bool relative) override {
        if (!m_Started) m_Relative = relative;
    }

    // Starts from the end value (or the current one plus it) and ends at the current one; the
    // start value is written at once.
    void From(bool relative) override {
        if (m_Started || Killed() || !Alive()) return;
        m_Started = true;
        const T now = m_Get();
        m_Start = relative ? Offset(now, m_Input) : m_Input;
        m_End = now;
        if (m_Prepare) m_Prepare(m_Start, m_End, false);
        m_Set(m_Start);
    }

  private:
    static T Offset(const T& base, const T& by) {
        if constexpr (std::is_same_v<T, Quaternion>) {
            return base * by;
        } else {
            return base + by;
        }
    }

    bool Startup() override {
        m_Start = m_Get();
        m_End = m_Relative ? Offset(m_Start, m_Input) : m_Input;
        if (m_Prepare) m_Prepare(m_Start, m_End, m_Relative);
        return true;
    }
    void Apply(double /*from*/, double to) override {
        long long cycle = 0;
        double local = 0.0;
        CycleAt(to, cycle, local);
        m_Set(m_Mix(m_Start, m_End, EasedAt(cycle, local)));
    }
    void ApplyRewind() override { m_Set(m_Start); }

    Getter m_Get;
    Setter m_Set;
    T m_Input;
    T m_Start{};
    T m_End{};
    Mix m_Mix;
    Prepare m_Prepare;
    bool m_Relative = false;
};

// What kill-by-target compares: the address of the whole object, whichever base it is named by.
template <class T>
const void* TargetKey(const T* target) {
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(target);
    } else {
        return target;
    }
}

// The object whose destruction ends the target's tweens, or null when there is none to watch.
inline Object* TargetObject(Transform* target) {
    return target != nullptr ? target->gameObject() : nullptr;
}
template <class T>
Object* TargetObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return target;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<Object*>(target);
    } else {
        return nullptr;
    }
}

}  // namespace detail
}  // namespace oto
