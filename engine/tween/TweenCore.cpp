/*
 * Runs one timeline: Advance spends the frame's time on the delay first, then Goto moves the
 * position, has the subclass show it through Apply, and fires the callbacks. A callback may kill
 * or move the same tween, so after each step Goto checks Halted and compares `m_Moves` with its
 * own number before going on. A top-level tween is killed once it completes, while a nested one is
 * kept so that its sequence can rewind it. Kill and EndQuietly are the two ways to end, with and
 * without OnKill.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

namespace oto::detail {

TweenCore::TweenCore(float seconds) : duration(std::max(0.0f, seconds)) {}

// With no links this is true, so such a tween never ends for lack of a target.
bool TweenCore::Alive() const {
    return std::all_of(links.begin(), links.end(),
                       [](const Handle<Object>& h) { return h.get() != nullptr; });
}

double TweenCore::FullDuration() const {
    if (duration <= 0.0f) return 0.0;  // a zero-length tween is a plain set: its loops do not count
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(1, loops);
}

// An exception is logged and goes no further, so one failing callback does not break the update
// that called it.
void TweenCore::Call(const Callback& callback) {
    if (!callback) return;
    const Callback call = callback;  // the callback may replace itself
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Debug::LogError("Tween callback failed");
    }
}

// Not a plain query: finding a dead link ends the tween here.
bool TweenCore::Halted() {
    if (m_Killed) return true;
    if (!Alive()) {
        EndQuietly();
        return true;
    }
    return false;
}

void TweenCore::CycleAt(double position, long long& cycle, double& local) const {
    const double d = duration;
    const double full = FullDuration();
    if (d <= 0.0) {
        cycle = 0;
        local = 0.0;
        return;
    }
    // The end belongs to the last loop, not to one after it. With d = 1 and 3 loops, position 3
    // gives cycle 2, local 1; dividing would give cycle 3, local 0, and a Restart tween would
    // finish on its start value.
    if (position >= full) {
        cycle = std::max(1, loops) - 1;
        local = d;
        return;
    }
    cycle = static_cast<long long>(std::floor(position / d));
    local = position - static_cast<double>(cycle) * d;
    if (local >= d - kEpsilon) {  // float noise just below a boundary belongs to the next loop
        ++cycle;
        local = 0.0;
    }
}

// A zero-length tween counts as fully played, so its end value is written. Mirroring happens
// before easing, so the way back retraces the same curve.
float TweenCore::EasedAt(long long cycle, double local) const {
    float t = duration > 0.0f ? static_cast<float>(local / duration) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1.0f - t;
    return EaseValue(ease, t, overshoot, period);
}

long long TweenCore::CompletedCycles(double position, bool completed) const {
    // CycleAt reports the last loop's index at the end, one less than the number finished: 3 loops
    // give 2 there, but 3 here.
    if (completed) return std::max(1, loops);
    if (duration <= 0.0f) return 0;
    long long cycle = 0;
    double local = 0.0;
    CycleAt(position, cycle, local);
    return cycle;
}

void TweenCore::Advance(double deltaSeconds) {
    if (m_Killed) return;
    // A paused tween still notices a destroyed target, but is not marked as touched, so its delay
    // and loops stay editable if it has not moved yet.
    if (paused) {
        Halted();
        return;
    }
    m_Touched = true;
    if (m_DelayElapsed < delay) {
        m_DelayElapsed += deltaSeconds;
        if (m_DelayElapsed < delay - kEpsilon) {
            Halted();  // a target that dies while the tween waits ends it as well
            return;
        }
        // Time left over from the delay goes to the timeline. With a delay of 0.5, 0.4 already
        // waited and a 0.25 frame, 0.15 is played at once.
        deltaSeconds = std::max(0.0, m_DelayElapsed - delay);
        m_DelayElapsed = delay;
    }
    Goto(m_Position + deltaSeconds);
    if (m_Completed && !m_Killed && !m_Nested) Kill(false);
}

void TweenCore::Goto(double position) {
    if (Halted()) return;
    const std::uint64_t move = ++m_Moves;
    // A callback may kill, complete or move this tween; whatever it did stands.
    auto carryOn = [&] { return !Halted() && m_Moves == move; };
    if (!m_Started) {
        m_Started = true;
        if (!Startup()) {
            EndQuietly();
            return;
        }
        Call(onStart);
        if (!carryOn()) return;
    }
    const double full = FullDuration();
    position = std::clamp(position, 0.0, full);
    // Snapping to the exact end lets the plain comparison below decide completion despite
    // rounding.
    if (position >= full - kEpsilon) position = full;
    const double from = m_Position;
    const bool wasCompleted = m_Completed;
    // Stored before Apply and the callbacks, so they see the new state and a Goto made from inside
    // one starts from here.
    m_Position = position;
    m_Completed = position >= full;
    Apply(from, position);
    if (!carryOn()) return;
    Call(onUpdate);
    if (!carryOn()) return;
    if (onStepComplete) {
        // Moving from 0.5 to 2.5 over 1 s loops gives 2 - 0 = 2 calls. Moving back gives a
        // negative count, so none.
        const long long steps = CompletedCycles(position, m_Completed) - CompletedCycles(from, wasCompleted);
        for (long long i = 0; i < steps; ++i) {
            Call(onStepComplete);
            if (!carryOn()) return;
        }
    }
    if (m_Completed && !wasCompleted) Call(onComplete);
}

void TweenCore::Complete() {
    if (m_Killed || loops < 0) return;
    if (!m_Completed) Goto(FullDuration());
    // Checked again because a callback during the jump may have moved the tween away from its end.
    if (m_Completed && !m_Nested) Kill(false);
}

void TweenCore::Kill(bool complete) {
    if (m_Killed || m_Killing) return;
    // Guards the jump to the end: a Kill from one of its callbacks is ignored, and this call
    // finishes the job.
    m_Killing = true;
    if (complete && loops >= 0 && !m_Completed) Goto(FullDuration());
    m_Killing = false;
    if (m_Killed) return;  // its target died during the jump to the end
    // Set before OnKill runs, so handles already read as inactive inside it and a further Kill
    // does nothing.
    m_Killed = true;
    Call(onKill);
    Ended(false);
}

void TweenCore::EndQuietly() {
    if (m_Killed) return;
    m_Killed = true;
    Ended(true);
}

// A tween that never started has no start value to return to. `m_Started` stays set, so the next
// pass reuses the start value read the first time, and the new move number stops any Goto still in
// progress.
void TweenCore::Rewind() {
    if (!m_Started || m_Killed) return;
    if (Halted()) return;
    ++m_Moves;
    m_Position = 0.0;
    m_Completed = false;
    ApplyRewind();
}

void TweenCore::Ended(bool /*quietly*/) {}

void TweenCore::SetRelative(bool /*relative*/) {
    Debug::LogWarning("Tween: SetRelative works on value tweens only");
}

void TweenCore::From(bool /*relative*/) {
    Debug::LogWarning("Tween: From works on value tweens only");
}

void TweenCore::VisitNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& /*visit*/) const {}

}  // namespace oto::detail
