/*
 * Implements the chainable handles as thin calls onto a shared core that the handle does not own.
 * Each call first goes through Lock, which yields nothing for an expired or killed core, so
 * settings on a finished tween are dropped and queries return neutral values. Delay and loops must
 * also pass TimingEditable, while the other settings are written straight to the core. Sequence
 * building goes through Edit, which hands the work to SequenceCore, where the placement rules are
 * checked and refusals logged.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/SequenceCore.h"

namespace oto {

// A killed core can outlive its kill while something still holds it, so expiry alone is not
// enough. The returned pointer also keeps the core alive while a call such as Kill runs user
// callbacks.
template <class Self>
std::shared_ptr<detail::TweenCore> TweenOptions<Self>::Lock() const {
    std::shared_ptr<detail::TweenCore> core = m_Core.lock();
    return (core && !core->Killed()) ? core : nullptr;
}

namespace {

// Delay and loops lay out a sequence and pace a running tween: once it moved they stay.
bool TimingEditable(const detail::TweenCore& core, const char* what) {
    if (!core.Touched() && !core.Nested()) return true;
    Debug::LogWarning(std::string("Tween.") + what + ": the tween has already started or is in a sequence");
    return false;
}

}  // namespace

template <class Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
    // The null test comes first, so a dead handle is ignored without a warning.
    if (auto core = Lock(); core && TimingEditable(*core, "SetDelay")) core->delay = std::max(0.0f, seconds);
    return self();
}

// Also resets overshoot and period, so values given to an earlier three-argument SetEase do not
// carry over to the new curve.
template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease) {
    return SetEase(ease, kEaseDefault, 0.0f);
}

template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto core = Lock()) {
        core->ease = ease;
        core->overshoot = overshootOrAmplitude;
        core->period = period;
    }
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetEase(std::string_view name) {
    if (const std::optional<Ease> ease = EaseFromName(name)) return SetEase(*ease);
    Debug::LogWarning("Tween.SetEase: unknown ease \"" + std::string(name) + "\"");
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
    if (auto core = Lock(); core && TimingEditable(*core, "SetLoops")) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 loops for ever and 0 plays once.
        core->loops = loops < 0 ? -1 : std::max(1, loops);
        core->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetUpdate(bool ignoreTimeScale) {
    if (auto core = Lock()) core->ignoreTimeScale = ignoreTimeScale;
    return self();
}

// Links are added, never replaced: a second SetTarget changes the key, but destroying either
// object ends the tween. SetLink passes setKey = false so that the existing key survives.
template <class Self>
Self& TweenOptions<Self>::Target(const void* key, Object* life, bool setKey) {
    if (auto core = Lock()) {
        if (setKey) core->key = key;
        if (life != nullptr) core->links.emplace_back(life);
    }
    return self();
}

// As with the other callback setters, a new callback replaces the earlier one; they do not add up.
template <class Self>
Self& TweenOptions<Self>::OnStart(Callback callback) {
    if (auto core = Lock()) core->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnUpdate(Callback callback) {
    if (auto core = Lock()) core->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnStepComplete(Callback callback) {
    if (auto core = Lock()) core->onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(Callback callback) {
    if (auto core = Lock()) core->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnKill(Callback callback) {
    if (auto core = Lock()) core->onKill = std::move(callback);
    return self();
}

// Only Advance looks at `paused`. A sequence drives its tweens through Goto and clears the flag
// when it takes them in, so pausing a nested tween does not hold it.
template <class Self>
Self& TweenOptions<Self>::Pause() {
    if (auto core = Lock()) core->paused = true;
    return self();
}

template <class Self>
Self& TweenOptions<Self>::Play() {
    if (auto core = Lock()) core->paused = false;
    return self();
}

template <class Self>
void TweenOptions<Self>::Kill(bool complete) {
    if (auto core = Lock()) core->Kill(complete);
}

template <class Self>
void TweenOptions<Self>::Complete() {
    auto core = Lock();
    if (!core) return;
    // Completing a nested tween here would move it away from where its sequence's clock says it
    // is.
    if (core->Nested()) {
        Debug::LogWarning("Tween.Complete: a tween in a sequence is run by the sequence");
        return;
    }
    core->Complete();
}

template <class Self>
bool TweenOptions<Self>::IsActive() const {
    return Lock() != nullptr;
}

// Also true while the delay runs. Inside OnComplete the tween is already completed but not yet
// killed, so this reads false while IsActive still reads true.
template <class Self>
bool TweenOptions<Self>::IsPlaying() const {
    auto core = Lock();
    return core && !core->paused && !core->Completed();
}

// 0 stands for a tween that has ended.
template <class Self>
int TweenOptions<Self>::id() const {
    auto core = Lock();
    return core ? core->id : 0;
}

// A 1 s tween with 3 loops gives 3, or 1 without loops; infinity is turned into -1 for the caller.
template <class Self>
float TweenOptions<Self>::Duration(bool includeLoops) const {
    auto core = Lock();
    if (!core) return 0.0f;
    if (!includeLoops) return core->duration;
    const double full = core->FullDuration();
    return full == std::numeric_limits<double>::infinity() ? -1.0f : static_cast<float>(full);
}

// Counts over all loops without the delay: halfway through the second loop of a 1 s tween this is
// 1.5.
template <class Self>
float TweenOptions<Self>::Elapsed() const {
    auto core = Lock();
    return core ? static_cast<float>(core->Position()) : 0.0f;
}

// The member templates are defined in this source file, so these two instantiations are what other
// sources link against; another handle type would need its own line.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

// A Sequence converts to a Tween, so the core may be a sequence; the virtual call then logs a
// warning and changes nothing.
Tween& Tween::SetRelative(bool relative) {
    if (auto core = Lock()) core->SetRelative(relative);
    return *this;
}

Tween& Tween::From(bool relative) {
    if (auto core = Lock()) core->From(relative);
    return *this;
}

// The cast is unchecked: a Sequence handle must be built only on a SequenceCore. `edit` runs at
// most once, which is what lets the callback versions move their argument.
template <class F>
Sequence& Sequence::Edit(F&& edit) {
    if (auto core = Lock()) edit(static_cast<detail::SequenceCore&>(*core));
    return *this;
}

// Uses the plain weak lock rather than Lock, so a killed tween still reaches Nestable and is
// logged as killed; an expired handle arrives as null. A refusal leaves the sequence unchanged and
// the chain goes on.
Sequence& Sequence::Append(const Tween& tween) {
    return Edit([&](detail::SequenceCore& s) { s.Append(tween.m_Core.lock()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Edit([&](detail::SequenceCore& s) { s.Join(tween.m_Core.lock()); });
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    return Edit([&](detail::SequenceCore& s) { s.Insert(seconds, tween.m_Core.lock()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Edit([&](detail::SequenceCore& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::PrependInterval(float seconds) {
    return Edit([&](detail::SequenceCore& s) { s.PrependInterval(seconds); });
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return Edit([&](detail::SequenceCore& s) { s.AppendCallback(std::move(callback)); });
}

Sequence& Sequence::InsertCallback(float seconds, Callback callback) {
    return Edit([&](detail::SequenceCore& s) { s.InsertCallback(seconds, std::move(callback)); });
}

}  // namespace oto
