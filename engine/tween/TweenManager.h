#pragma once
// Runs every tween once per frame, in the world's tween phase (after Update and the coroutines,
// before LateUpdate), on scaled game time unless a tween asks for unscaled time.
//
// A tween created before the tween phase (in Update, in a coroutine, between frames) makes its
// first step in the same frame, so a 1 s tween started together with a 1 s wait has finished
// when the wait ends. Tweens created during the tween phase (in tween callbacks) or after it
// start moving in the next frame. Callbacks may start, kill and complete any tween, their own
// included.
//
// The manager hooks itself into the current world when the first tween is created; Attach
// does it by hand. When the world goes away, or on Detach, every tween is dropped without
// callbacks.
#include <functional>
#include <memory>

#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace oto {

class Object;
class World;

class TweenManager {
  public:
    static void Attach(World& world);
    static void Detach(World& world);

    // Drives any value through a getter and a setter; the start is read when the tween starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                    float duration);
    // Calls `onValue` every frame with a value running from `from` to `to`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Value(const Vector3& from, const Vector3& to, float duration,
                       std::function<void(Vector3)> onValue);
    static Tween Value(const Color& from, const Color& to, float duration,
                       std::function<void(Color)> onValue);

    // An empty sequence, to be filled in the same code that creates it.
    static oto::Sequence Sequence();

    // Calls `callback` after `seconds` of game time (real time when `ignoreTimeScale`). With an
    // owner the call is dropped if the owner is destroyed first, and killing the owner's tweens
    // cancels it. Returns the id for Cancel (always positive).
    static int DelayedCall(float seconds, std::function<void()> callback, Object* owner = nullptr,
                           bool ignoreTimeScale = false);
    // Kills the tween or delayed call with this id without completing it; false if none runs.
    static bool Cancel(int id);

    // Kills the tweens of a target (the transform, alpha target or object they were made on or
    // given with SetTarget), those inside sequences included; `complete` jumps them to their
    // end first. Returns how many were killed.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return KillByKey(detail::TargetKey(target), complete);
    }
    template <class T>
    [[nodiscard]] static bool IsTweening(const T* target) {
        return CountByKey(detail::TargetKey(target)) > 0;
    }
    static int KillAll(bool complete = false);
    // Top-level tweens and sequences that are running or waiting to start.
    [[nodiscard]] static int ActiveCount();

    // The ease of tweens that are not given one: OutQuad, as the common tween library does.
    static void SetDefaultEase(Ease ease);
    [[nodiscard]] static Ease DefaultEase();

    // Takes a new tween into the run list; used by the tween shortcuts.
    static Tween Add(const std::shared_ptr<detail::TweenCore>& core);

  private:
    static int KillByKey(const void* key, bool complete);
    static int CountByKey(const void* key);
};

// The common engine's spelling: DOKill(transform), DOKill(canvasGroup, true).
template <class T>
int DOKill(const T* target, bool complete = false) {
    return TweenManager::Kill(target, complete);
}

}  // namespace oto
