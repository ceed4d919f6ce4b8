/*
 * Keeps the list of running tweens and steps the live ones once per frame from a hook in the
 * world's tween phase. New tweens go through Add into a pending list; RunFrame moves them to the
 * active list, steps them, then erases those that were killed or taken into a sequence. The two
 * lists, the id counter and the default ease sit in one process-wide state. Searches and kills
 * work on copied shared pointers, because a callback may create or kill tweens in the middle of
 * them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/SequenceCore.h"

namespace oto {

using detail::TweenCore;

namespace {

using CorePtr = std::shared_ptr<TweenCore>;

struct TweenState {
    // Kept in order of creation. Add never writes here, so a callback that creates a tween cannot
    // reallocate this vector under RunFrame's loop.
    std::vector<CorePtr> active;
    std::vector<CorePtr> pending;  // created since the last update began
    // Starts at 1, because Cancel turns away ids of zero or less.
    int nextId = 1;
    Ease defaultEase = Ease::OutQuad;
    // Set with the first warning, so that many tweens made without a world log it once.
    bool warnedNoWorld = false;
};

// Never destroyed: a world torn down during static destruction still reaches it safely.
TweenState& State() {
    static auto* state = new TweenState();
    return *state;
}

// Drops every tween without a callback; the lists are emptied first so that anything the
// tweens' captures do while being freed finds a consistent manager.
void DropAll() {
    auto& s = State();
    std::vector<CorePtr> dead = std::move(s.active);
    std::vector<CorePtr> more = std::move(s.pending);
    s.active.clear();
    s.pending.clear();
    // The local vectors still hold the tweens here, so the manager's references are not let go
    // until the function returns.
    for (auto& t : dead) t->EndQuietly();
    for (auto& t : more) t->EndQuietly();
}

// One frame of every tween.
void RunFrame() {
    auto& s = State();
    for (CorePtr& t : s.pending) s.active.push_back(std::move(t));
    s.pending.clear();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens made from here on wait in `pending`, so the list only shrinks (a Detach) meanwhile.
    for (size_t i = 0; i < s.active.size(); ++i) {
        // A copy of the pointer, not a reference: a callback inside Advance may detach the world,
        // and DropAll then empties this vector while the tween is still running. The size is read
        // again on each pass, so the loop ends after that.
        const CorePtr t = s.active[i];
        // An earlier tween's callback may have killed this one, and a tween taken into a sequence
        // is no longer the manager's to step.
        if (t->Killed() || t->Nested()) continue;
        t->Advance(t->ignoreTimeScale ? unscaled : scaled);
    }
    // Erasing waits until the loop is over, so that no index shifts under it. Nested tweens leave
    // this list without being ended.
    std::erase_if(s.active, [](const CorePtr& t) { return t->Killed() || t->Nested(); });
}

// A world that goes away takes its tweens with it.
detail::FrameHook& Hook() {
    // On the heap and never deleted, as the state is, so it too can be reached during static
    // destruction.
    static auto* hook = new detail::FrameHook(FramePhase::Tweens, RunFrame, DropAll);
    return *hook;
}

// Every top-level tween, and with `nested` every tween inside their sequences too.
template <class F>
void ForEachTween(bool nested, F&& visit) {
    auto& s = State();
    // A snapshot of shared pointers: a visitor may end a tween, and what its captures do while
    // being freed may change the lists.
    std::vector<CorePtr> all;
    for (const auto& list : {&s.active, &s.pending}) {
        for (const CorePtr& t : *list) {
            // A nested tween stays in these lists until the next RunFrame erases it. Skipping it
            // here keeps it from being visited twice when its sequence reports it below.
            if (t->Killed() || t->Nested()) continue;
            all.push_back(t);
            // Children are added without a check, so visitors test Killed themselves, as Cancel
            // and Matches do.
            if (nested) t->VisitNested([&](const CorePtr& child) { all.push_back(child); });
        }
    }
    for (const CorePtr& t : all) visit(t);
}

// A tween whose target died is ended here, so that a new object at the same address is never
// taken for the old target.
bool Matches(const CorePtr& t, const void* key) {
    // A null key matches nothing, not even a tween whose own key is null.
    if (t->Killed() || key == nullptr || t->key != key) return false;
    if (!t->Alive()) {
        t->EndQuietly();
        return false;
    }
    return true;
}

// An empty getter or setter gives an empty handle and adds nothing, since calling an empty
// std::function throws.
template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    if (!getter || !setter) {
        Debug::LogWarning("TweenManager.To: a getter and a setter are needed");
        return {};
    }
    return TweenManager::Add(
        std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// Builds on MakeTo with a getter that returns the captured `from`, so the start does not depend on
// when the tween begins. The callback is checked here first so that the warning names Value
// instead of To.
template <class T>
Tween MakeValue(const T& from, const T& to, float duration, std::function<void(T)> onValue) {
    if (!onValue) {
        Debug::LogWarning("TweenManager.Value: no callback for the value");
        return {};
    }
    return MakeTo<T>([from] { return from; }, std::move(onValue), to, duration);
}

// Waits out its delay, then completes at once: a delayed call is its OnComplete.
class DelayedCallCore final : public TweenCore {
  public:
    DelayedCallCore() : TweenCore(0.0f) {}

  private:
    bool Startup() override { return true; }
    void Apply(double /*from*/, double /*to*/) override {}
    void ApplyRewind() override {}
};

}  // namespace

// One world is served at a time: moving to another detaches the old one, which drops its tweens.
// Attaching the current world again skips that drop.
void TweenManager::Attach(World& world) {
    if (World* old = Hook().world(); old != nullptr && old != &world) Detach(*old);
    Hook().Attach(world);
}

// A world other than the attached one is ignored, so a late Detach of an old world cannot drop the
// new world's tweens.
void TweenManager::Detach(World& world) {
    if (Hook().world() != &world) return;
    Hook().Detach(world);
    DropAll();
}

// Overwrites the core's id and ease, so a caller that wants another ease must set it after Add, as
// Sequence does. Delay, key, links and callbacks set beforehand are kept.
Tween TweenManager::Add(const std::shared_ptr<TweenCore>& core) {
    auto& s = State();
    if (!core) return {};
    // Ensure is tried only while no world is attached. If it fails, the tween is queued all the
    // same and waits in `pending` for a frame to run.
    if (Hook().world() == nullptr && !Hook().Ensure() && !s.warnedNoWorld) {
        s.warnedNoWorld = true;
        Debug::LogWarning("TweenManager: a tween was created with no world to run it");
    }
    core->id = s.nextId++;
    if (s.nextId <= 0) s.nextId = 1;
    core->ease = s.defaultEase;
    s.pending.push_back(core);
    return Tween(core);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
    return MakeTo<float>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& end, float duration) {
    return MakeTo<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                       float duration) {
    return MakeTo<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return MakeValue<float>(from, to, duration, std::move(onValue));
}

Tween TweenManager::Value(const Vector3& from, const Vector3& to, float duration,
                          std::function<void(Vector3)> onValue) {
    return MakeValue<Vector3>(from, to, duration, std::move(onValue));
}

Tween TweenManager::Value(const Color& from, const Color& to, float duration,
                          std::function<void(Color)> onValue) {
    return MakeValue<Color>(from, to, duration, std::move(onValue));
}

oto::Sequence TweenManager::Sequence() {
    Tween added = Add(std::make_shared<detail::SequenceCore>());
    // This has to follow Add, which has just set the default ease. With OutQuad left on, a
    // sequence would be at 0.75 of its length when half its time had passed.
    if (auto core = added.Lock()) core->ease = Ease::Linear;  // a sequence's own clock runs straight
    return oto::Sequence(added.m_Core);
}

int TweenManager::DelayedCall(float seconds, std::function<void()> callback, Object* owner,
                              bool ignoreTimeScale) {
    auto core = std::make_shared<DelayedCallCore>();
    // A negative wait counts as none: -2 becomes 0.
    core->delay = std::max(0.0f, seconds);
    core->ignoreTimeScale = ignoreTimeScale;
    core->onComplete = std::move(callback);
    if (owner != nullptr) {
        // The key is what Kill(owner) compares, while the link ties the call to the owner's life.
        core->key = detail::TargetKey(owner);
        core->links.emplace_back(owner);
    }
    return Add(core).id();
}

bool TweenManager::Cancel(int id) {
    if (id <= 0) return false;
    CorePtr found;
    // The walk only remembers the match; the kill comes after it. Tweens inside sequences can be
    // cancelled by id too.
    ForEachTween(true, [&](const CorePtr& t) {
        if (!found && t->id == id && !t->Killed()) found = t;
    });
    if (!found) return false;
    found->Kill(false);
    return true;
}

// Collects all matches before the first kill, so tweens that callbacks start on the same target
// survive. The result counts only kills made here: with three hits, if the first one's callback
// kills the second, it is 2.
int TweenManager::KillByKey(const void* key, bool complete) {
    std::vector<CorePtr> hits;
    ForEachTween(true, [&](const CorePtr& t) {
        if (Matches(t, key)) hits.push_back(t);
    });
    int killed = 0;
    for (const CorePtr& t : hits) {
        if (t->Killed()) continue;  // an earlier kill's callbacks got to it first
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

// Not a pure query: Matches quietly ends tweens on this key whose target has died, and these are
// not counted.
int TweenManager::CountByKey(const void* key) {
    int count = 0;
    ForEachTween(true, [&](const CorePtr& t) {
        if (Matches(t, key)) ++count;
    });
    return count;
}

// Takes top-level tweens only and leaves the children to their sequence's Kill. Tweens created by
// callbacks during the loop are not in the copy and live on.
int TweenManager::KillAll(bool complete) {
    std::vector<CorePtr> all;
    ForEachTween(false, [&](const CorePtr& t) { all.push_back(t); });
    int killed = 0;
    for (const CorePtr& t : all) {
        if (t->Killed()) continue;
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

// Leaves out tweens whose target has died but, unlike Matches, does not end them.
int TweenManager::ActiveCount() {
    int count = 0;
    ForEachTween(false, [&](const CorePtr& t) {
        if (t->Alive()) ++count;
    });
    return count;
}

// Applies to tweens added from now on, since Add copies the ease into each core.
void TweenManager::SetDefaultEase(Ease ease) {
    State().defaultEase = ease;
}

Ease TweenManager::DefaultEase() {
    return State().defaultEase;
}

}  // namespace oto
