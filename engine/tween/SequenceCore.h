#pragma once
// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, wait, be nested).
// Items are laid out while it is built; once it first moves, it is locked. Moving forward runs
// the items in the order they were added, moving back (Yoyo) runs them in reverse, and each
// item is only touched once the sequence has reached it, so a later tween on the same target
// reads its start value where the earlier one left it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace oto::detail {

class SequenceCore final : public TweenCore {
  public:
    SequenceCore();

    // Each returns false (and logs) when the sequence is locked or the tween cannot be nested:
    // one that already moved, is nested elsewhere, was killed, or is this sequence.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(double at, Callback callback);

    void VisitNested(const std::function<void(const std::shared_ptr<TweenCore>&)>& visit) const override;

  private:
    struct Item {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;  // or, when null, a callback
        Callback callback;
        bool fired = false;
    };

    bool Startup() override { return true; }
    void Apply(double from, double to) override;
    void ApplyRewind() override;
    void Ended(bool quietly) override;

    bool Editable(const char* what);
    bool Nestable(const std::shared_ptr<TweenCore>& tween);
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    // Moves the items to `local` seconds into loop `cycle`. Each of these returns false once the
    // sequence was stopped, or moved by one of its items' callbacks (move != m_Moves).
    bool Walk(long long cycle, double local, std::uint64_t move);
    bool SeekForward(double to, std::uint64_t move);
    bool SeekBack(double to, std::uint64_t move);
    [[nodiscard]] bool Stopped(std::uint64_t move) const;

    std::vector<Item> m_Items;
    double m_LastInsert = 0.0;  // where Join puts the next tween
    double m_Time = 0.0;        // the sequence time the items were last moved to
};

}  // namespace oto::detail
