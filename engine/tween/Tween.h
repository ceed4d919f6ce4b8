#pragma once
// Handles to running tweens and sequences. A handle is weak: once its tween has ended (completed,
// killed, or its target destroyed) every call on it does nothing and IsActive() reads false.
// Settings chain: DOMove(t, p, 1).SetEase(Ease::OutQuad).SetDelay(0.5f).OnComplete(...).
//
// Timing settings (delay, loops) must be made before the tween first moves, which is during
// the frame's tween update; made in the same code that creates the tween, they always are.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace oto {

namespace detail {
class SequenceCore;
}

template <class Self>
class TweenOptions {
  public:
    using Callback = std::function<void()>;

    Self& SetDelay(float seconds);
    Self& SetEase(Ease ease);
    // Back: the overshoot; Elastic: the amplitude and period (kEaseDefault: the curve's own).
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // By the game's text name ("OutBack"); an unknown name logs a warning and keeps the ease.
    Self& SetEase(std::string_view name);
    // loops: the number of times to play, -1 for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled (real) time, unaffected by Time's time scale.
    Self& SetUpdate(bool ignoreTimeScale);
    // Kill-by-target finds the tween under this target, and the tween ends quietly once the
    // target (a component, a game object, a transform's object) is destroyed.
    template <class T>
    Self& SetTarget(T* target) {
        return Target(detail::TargetKey(target), detail::TargetObject(target), true);
    }
    // Ends the tween quietly once `object` is destroyed (as when its callbacks use it).
    template <class T>
    Self& SetLink(T* object) {
        return Target(nullptr, detail::TargetObject(object), false);
    }

    Self& OnStart(Callback callback);         // when it first moves, after its delay
    Self& OnUpdate(Callback callback);        // after every frame's value
    Self& OnStepComplete(Callback callback);  // at the end of each loop
    Self& OnComplete(Callback callback);      // at the end of the last loop (never for infinite loops)
    Self& OnKill(Callback callback);          // when it is killed or has completed

    // A tween inside a sequence is run by it: Pause, Play and Complete act on top-level tweens
    // only, while Kill stops a nested tween and leaves the rest of its sequence running.
    Self& Pause();
    Self& Play();
    // Stops it; `complete` first jumps it to its end (OnComplete runs). Infinite loops cannot
    // complete and are simply killed.
    void Kill(bool complete = false);
    void Complete();

    // False once the tween has ended in any way.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    // Positive while the tween exists; cancels it through TweenManager::Cancel.
    [[nodiscard]] int id() const;
    // One loop, or all loops (-1 for infinite loops); the delay is not included.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

  protected:
    friend class Sequence;
    friend class TweenManager;

    TweenOptions() = default;
    explicit TweenOptions(std::weak_ptr<detail::TweenCore> core) : m_Core(std::move(core)) {}

    [[nodiscard]] std::shared_ptr<detail::TweenCore> Lock() const;
    Self& Target(const void* key, Object* life, bool setKey);
    Self& self() { return static_cast<Self&>(*this); }

    std::weak_ptr<detail::TweenCore> m_Core;
};

class Tween : public TweenOptions<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}

    // Value tweens only: the end is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Value tweens only: plays from the given end value to the current one, and writes the
    // given value at once. `relative`: the given value is an offset from the current one.
    Tween& From(bool relative = false);
};

class Sequence : public TweenOptions<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenOptions(std::move(core)) {}

    // Adds after everything so far (a sequence converts to a Tween, so sequences nest).
    // A tween's own delay becomes time in the sequence, before the tween. A tween that already
    // moved, or is in another sequence, is refused with a warning.
    Sequence& Append(const Tween& tween);
    // Starts together with the last added tween (or interval).
    Sequence& Join(const Tween& tween);
    // Starts at `seconds` into the sequence.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float seconds, Callback callback);

    operator Tween() const { return Tween(m_Core); }  // NOLINT(google-explicit-constructor)

  private:
    template <class F>
    Sequence& Edit(F&& edit);
};

}  // namespace oto
