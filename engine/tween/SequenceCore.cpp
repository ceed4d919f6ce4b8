/*
 * Lays tweens and callbacks out on one time axis and plays them by moving along it. Until the
 * sequence first moves, the building calls record start times and grow `duration`; after that
 * Editable refuses them. Playback enters through Apply, which splits a move into loops, lets Walk
 * ease the time within each, and hands the result to SeekForward or SeekBack, which drive the
 * items through Goto and Rewind. User callbacks can run in the middle of this, so a seek carries
 * the `m_Moves` value it began with and gives up once Stopped sees a different one.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"

namespace oto::detail {

SequenceCore::SequenceCore() : TweenCore(0.0f) {
    // The base default, OutQuad, would bend the whole timeline and with it the pace of every
    // nested tween.
    ease = Ease::Linear;
}

// Refusing a nested sequence keeps two rules: its parent measured its length in Place, so it may
// not grow later, and ownership cannot form a cycle, since once A holds B, B can no longer take in
// A.
bool SequenceCore::Editable(const char* what) {
    if (Killed() || Touched() || Nested()) {
        Debug::LogWarning(std::string("Sequence.") + what +
                          ": the sequence has started, was killed or is nested");
        return false;
    }
    return true;
}

bool SequenceCore::Nestable(const std::shared_ptr<TweenCore>& tween) {
    const char* why = nullptr;
    if (!tween) {
        why = "no tween";
    } else if (tween.get() == this) {
        why = "a sequence cannot hold itself";
    } else if (tween->Killed()) {
        why = "the tween was killed";
    } else if (tween->Nested()) {
        why = "the tween is already in a sequence";
    } else if (tween->Touched()) {
        why = "the tween has already started";
    }
    if (why == nullptr) return true;
    Debug::LogWarning(std::string("Sequence: cannot add a tween: ") + why);
    return false;
}

// `at` is where the slot begins and `start` where the tween begins after its delay. Appending a 1
// s tween with a 0.5 s delay to a 2 s sequence gives at = 2, start = 2.5 and a new duration of
// 3.5.
void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    // A nested tween's delay becomes time in the sequence; the sequence drives its clock.
    if (tween->loops < 0) {
        // Endless loops would make FullDuration, and so the sequence's own length, infinite.
        Debug::LogWarning("Sequence: a nested tween cannot loop for ever; it plays once");
        tween->loops = 1;
    }
    at = std::max(0.0, at);
    const double start = at + tween->delay;
    tween->delay = 0.0f;
    tween->paused = false;
    tween->m_Nested = true;
    m_Items.push_back({start, tween, {}, false});
    // The time before the delay is kept, so a joined tween counts its own delay from the same
    // point.
    m_LastInsert = at;
    duration = std::max(duration, static_cast<float>(start + tween->FullDuration()));
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Editable("Append") || !Nestable(tween)) return false;
    Place(duration, tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Editable("Join") || !Nestable(tween)) return false;
    Place(m_LastInsert, tween);
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable("Insert") || !Nestable(tween)) return false;
    Place(at, tween);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Editable("AppendInterval")) return false;
    // Read before the length grows: a following Join starts together with the gap, not after it.
    m_LastInsert = duration;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Editable("PrependInterval")) return false;
    seconds = std::max(0.0, seconds);
    for (Item& item : m_Items) item.at += seconds;
    m_LastInsert += seconds;
    duration += static_cast<float>(seconds);
    return true;
}

bool SequenceCore::AppendCallback(Callback callback) {
    return InsertCallback(duration, std::move(callback));
}

// `m_LastInsert` is left alone, so a Join after a callback still pairs with the last tween or
// interval.
bool SequenceCore::InsertCallback(double at, Callback callback) {
    if (!Editable("InsertCallback")) return false;
    at = std::max(0.0, at);
    m_Items.push_back({at, nullptr, std::move(callback), false});
    duration = std::max(duration, static_cast<float>(at));
    return true;
}

void SequenceCore::VisitNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const {
    for (const Item& item : m_Items) {
        if (!item.tween) continue;
        visit(item.tween);
        item.tween->VisitNested(visit);
    }
}

bool SequenceCore::Stopped(std::uint64_t move) const {
    return Killed() || !Alive() || m_Moves != move;
}

// Passes through each loop boundary instead of jumping over it, so no item is skipped. With a 2 s
// Restart sequence, moving from 1.5 to 2.5 walks loop 0 to its end, rewinds the items, then walks
// loop 1 to 0.5.
void SequenceCore::Apply(double from, double to) {
    const std::uint64_t move = m_Moves;
    const double d = duration;
    // An empty timeline has no loops to walk, and Walk would divide by its length; whatever sits
    // at time 0 is run directly.
    if (d <= 0.0) {
        SeekForward(0.0, move);
        return;
    }
    long long cycle = 0;
    long long last = 0;
    double local = 0.0;
    CycleAt(from, cycle, local);
    CycleAt(to, last, local);
    if (to >= from) {
        for (; cycle < last; ++cycle) {
            if (!Walk(cycle, d, move)) return;
            if (loopType == LoopType::Restart) {
                ApplyRewind();
                if (Stopped(move)) return;
            }
        }
    } else {
        for (; cycle > last; --cycle) {
            if (!Walk(cycle, 0.0, move)) return;
            // The earlier Restart loop is entered from its end, so the items go there before they
            // are walked back. Yoyo needs no such jump, as neighbouring loops meet at the same
            // point.
            if (loopType == LoopType::Restart && !SeekForward(d, move)) return;
        }
    }
    Walk(last, local, move);
}

// On a 2 s linear Yoyo, 0.5 s into loop 1 gives t = 0.25, mirrored to 0.75, so the items go to
// 1.5. Curves that overshoot can turn back within a loop, hence the comparison with `m_Time`.
bool SequenceCore::Walk(long long cycle, double local, std::uint64_t move) {
    const double d = duration;
    float t = static_cast<float>(local / d);
    if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1.0f - t;
    const double to = d * static_cast<double>(EaseValue(ease, std::clamp(t, 0.0f, 1.0f), overshoot, period));
    // The items' own state says where they are, so the direction is taken from there.
    return to >= m_Time ? SeekForward(to, move) : SeekBack(to, move);
}

bool SequenceCore::SeekForward(double to, std::uint64_t move) {
    m_Time = to;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        Item& item = m_Items[i];
        // Skips rather than stops, because items are stored in the order added, not sorted by
        // time.
        if (item.at > to + kEpsilon) continue;
        if (item.tween) {
            const std::shared_ptr<TweenCore> tween = item.tween;
            if (tween->Killed()) continue;
            // A zero-length tween that was rewound has Position 0, equal to both `local` and
            // `full`; only Completed shows that it still has to run again.
            const double full = tween->FullDuration();
            const double local = std::clamp(to - item.at, 0.0, full);
            // Finished items, and items already where they should be, are left alone.
            if (tween->m_Started && tween->Position() == local && (local < full || tween->Completed()))
                continue;
            tween->Goto(local);
        } else if (!item.fired) {
            // Marked before the call, so a callback that moves the sequence does not fire itself a
            // second time.
            item.fired = true;
            const Callback callback = item.callback;
            Call(callback);
        }
        if (Stopped(move)) return false;
    }
    return true;
}

bool SequenceCore::SeekBack(double to, std::uint64_t move) {
    m_Time = to;
    for (size_t i = m_Items.size(); i-- > 0;) {
        Item& item = m_Items[i];
        if (item.tween) {
            const std::shared_ptr<TweenCore> tween = item.tween;
            if (tween->Killed() || !tween->m_Started) continue;
            if (to < item.at) {
                // A zero-length tween stays at position 0 even after it ran, so Completed is
                // checked as well.
                if (tween->Position() > 0.0 || tween->Completed()) tween->Rewind();
            } else {
                const double local = std::clamp(to - item.at, 0.0, tween->FullDuration());
                if (tween->Position() != local) tween->Goto(local);
            }
        } else if (item.at >= to) {
            item.fired = false;  // passed on the way back: it fires again on the next way forward
        }
        if (Stopped(move)) return false;
    }
    return true;
}

// Start times are never negative, so seeking to -1 puts every item ahead: started tweens rewind
// and callbacks are armed again, including those at 0.
void SequenceCore::ApplyRewind() {
    // Last item first, so that the first tween on a target leaves it at its start value.
    SeekBack(-1.0, m_Moves);
    m_Time = 0.0;
}

// Passes the manner of ending down: a quiet end stays silent at every depth, while a normal one
// lets each nested tween run its own OnKill.
void SequenceCore::Ended(bool quietly) {
    for (const Item& item : m_Items) {
        if (!item.tween) continue;
        if (quietly) {
            item.tween->EndQuietly();
        } else {
            item.tween->Kill(false);
        }
    }
}

}  // namespace oto::detail
