// Sequences: layout (append, join, insert, intervals, callbacks), the order things run in, loops,
// nesting, and items whose targets are killed or destroyed while the sequence runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

namespace oto {
namespace {

// Builds sequences on the fixture's world, steps it by whole frames, and compares positions and a
// log of callback names with the expected timeline. At sixty frames a second, Frames(30) moves
// half a second along. Note supplies callbacks that append to the shared log, so the order of its
// entries is the order in which they ran. Items are added before the first frame, since a sequence
// takes no more once it has started.
class SequenceTest : public test::TweenFixture {
  protected:
    std::vector<std::string> log;
    // Copies the text into the callback, because the temporary made from a literal is gone before
    // the callback runs.
    Tween::Callback Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    using Log = std::vector<std::string>;
};

TEST_F(SequenceTest, RunsItsItemsInTimelineOrder) {
    Sequence s = TweenManager::Sequence();
    s.Append(DOLocalMoveX(t, 5.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move1")))
        .AppendCallback(Note("a"))
        .AppendInterval(0.5f)
        .Append(DOLocalMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("move2")))
        .Join(DOScale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Note("i"))
        .OnComplete(Note("seq"));
    // The first move fills 0 to 1 s, the interval runs to 1.5 s, and the second move and the
    // joined scale end at 2 s. The joined and inserted items lie inside that span and add no
    // length.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Frames(30);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_EQ(log, (Log{"i"}));
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    // Both fall at 1 s, and the move's own completion comes before the callback appended after it.
    EXPECT_EQ(log, (Log{"i", "move1", "a"}));
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 5.0f) << "the interval holds";
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f) << "a joined tween waits for its place";
    Frames(30);
    EXPECT_NEAR(X(), 7.5f, 1e-4f) << "the second move starts where the first ended";
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(log, (Log{"i", "move1", "a", "move2", "seq"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelaysOfItemsAndOfTheSequenceAreTimeBeforeThem) {
    Sequence s = TweenManager::Sequence()
                     .Append(DOLocalMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))
                     .PrependInterval(0.25f)
                     .SetDelay(0.25f);
    // 0.25 s prepended, 0.5 s of item delay and 0.5 s of movement. The sequence's own 0.25 s delay
    // is not counted, so the move begins at 1 s, on frame 60.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    Frames(59);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frames(16);  // 0.25 s into the move
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(SequenceTest, LoopsRewindTheItemsOrPlayThemBack) {
    struct Case {
        LoopType type;
        int frames;
        float x;
        int callbacks;
    };
    // One pass takes 60 frames. Yoyo at 75 is 0.25 s into the way back, so x = 7.5; at 135 it is
    // 0.25 s into the third pass, so x = 2.5. The callback at the end of a pass does not fire
    // again on the way back, hence 1 at frame 120 and 2 at 180.
    const Case cases[] = {
        {LoopType::Restart, 75, 2.5f, 1},   {LoopType::Restart, 105, 7.5f, 1},
        {LoopType::Restart, 120, 10.0f, 2}, {LoopType::Yoyo, 75, 7.5f, 1},
        {LoopType::Yoyo, 105, 2.5f, 1},     {LoopType::Yoyo, 120, 0.0f, 1},
        {LoopType::Yoyo, 135, 2.5f, 1},     {LoopType::Yoyo, 180, 10.0f, 2},
    };
    for (const Case& c : cases) {
        t->SetLocalPosition({0, 0, 0});
        int callbacks = 0;
        // Two moves on one target: after a restart the first must start again from 0.
        TweenManager::Sequence()
            .Append(DOLocalMoveX(t, 5.0f, 0.5f).SetEase(Ease::Linear))
            .Append(DOLocalMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(c.type == LoopType::Yoyo && c.frames > 120 ? 3 : 2, c.type)
            .SetTarget(t);
        Frames(c.frames);
        EXPECT_NEAR(X(), c.x, 1e-3f) << (c.type == LoopType::Yoyo ? "Yoyo" : "Restart") << " at frame "
                                     << c.frames;
        EXPECT_EQ(callbacks, c.callbacks) << "at frame " << c.frames;
        // Rows that stop short leave a sequence running, and its callback refers to this pass's
        // counter, so it has to go before the counter does.
        DOKill(t);
    }
}

TEST_F(SequenceTest, NestedSequencesRunInPlace) {
    Sequence inner = TweenManager::Sequence()
                         .Append(DOLocalMoveY(t, 1.0f, 0.5f).OnComplete(Note("inner move")))
                         .AppendCallback(Note("inner end"));
    TweenManager::Sequence()
        .AppendCallback(Note("start"))
        .Append(DOLocalMoveX(t, 1.0f, 0.5f).OnComplete(Note("outer move")))
        .Append(inner)
        .AppendCallback(Note("end"))
        .OnComplete(Note("done"));
    Frames(30);
    // The inner sequence waits for its place at 0.5 s although it was created first, on its own.
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(t->localPosition().y, 1.0f);
    EXPECT_EQ(log, (Log{"start", "outer move", "inner move", "inner end", "end", "done"}));
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(SequenceTest, ItemsKilledOrDestroyedStopAndTheRestCarriesOn) {
    GameObject* other = world.CreateGameObject("Other");
    GameObject* doomed = world.CreateGameObject("Doomed");
    Sequence s = TweenManager::Sequence()
                     .Append(DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("t")))
                     .Join(DOLocalMoveX(other->transform(), 10.0f, 1.0f).SetEase(Ease::Linear))
                     .Join(DOLocalMoveX(doomed->transform(), 10.0f, 1.0f).OnComplete(Note("doomed")))
                     .AppendCallback(Note("after"))
                     .OnComplete(Note("seq"));
    Frames(30);
    EXPECT_TRUE(TweenManager::IsTweening(t)) << "tweens inside sequences are found by target";
    // Only the move on t counts; the sequence itself was given no target.
    EXPECT_EQ(DOKill(t), 1);
    world.Destroy(doomed);
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 10.0f);
    // The killed and destroyed items report no completion, yet "after" still runs at 1 s.
    EXPECT_EQ(log, (Log{"after", "seq"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ADestroyedLinkOrAKillFromInsideEndsTheWholeSequence) {
    for (const bool destroy : {true, false}) {
        log.clear();
        GameObject* owner = world.CreateGameObject("Owner");
        Sequence s = TweenManager::Sequence();
        s.Append(DOLocalMoveX(t, 1.0f, 0.5f).OnKill(Note("move killed")))
            .AppendCallback([&] {
                log.push_back("cb");
                if (!destroy) s.Kill();
            })
            .AppendCallback(Note("late"))
            .Append(DOLocalMoveY(t, 1.0f, 0.5f).OnStart(Note("second")))
            .SetLink(owner)
            .OnComplete(Note("seq"))
            .OnKill(Note("seq killed"));
        Frames(15);
        if (destroy) world.Destroy(owner);
        Frames(60);
        // Destroying the link at 0.25 s ends the sequence without even the kill callbacks. Killing
        // it from the callback at 0.5 s reports the sequence first, then its move, which had
        // already finished; the later items never run.
        EXPECT_EQ(log, (destroy ? Log{} : Log{"cb", "seq killed", "move killed"}));
        EXPECT_FALSE(s.IsActive());
        EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
        if (!destroy) world.Destroy(owner);
    }
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndTweensThatAlreadyMoved) {
    LogCapture capture;
    Tween moving = DOLocalMoveX(t, 1.0f, 1.0f);
    Sequence s = TweenManager::Sequence().Append(DOLocalMoveY(t, 1.0f, 0.5f).SetLoops(-1));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f) << "a nested tween plays once instead of for ever";
    // One frame is enough to start both the sequence and the free tween, which is what makes the
    // next two additions fail.
    Frames(1);
    s.Append(DOLocalMoveZ(t, 1.0f, 1.0f));
    TweenManager::Sequence().Append(moving);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_TRUE(moving.IsActive());
    EXPECT_TRUE(capture.Contains("cannot loop for ever"));
    EXPECT_TRUE(capture.Contains("Sequence.Append: the sequence has started"));
    EXPECT_TRUE(capture.Contains("cannot add a tween: the tween has already started"));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesInTheNextUpdate) {
    TweenManager::Sequence().AppendCallback(Note("cb")).OnComplete(Note("done"));
    // A sequence of callbacks alone has zero length, but building it still runs nothing.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (Log{"cb", "done"}));
}

}  // namespace
}  // namespace oto
