// Tweens stepped at 1/60 s: when values are written, delays, loops, killing, targets that die
// mid-tween, zero-length tweens, delayed calls, and callbacks that start or kill tweens.
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/engine/tween/TweenFixture.h"

namespace oto {
namespace {

using test::TweenFixture;

// Drives single tweens through the fixture's world and checks the written value, the callback
// counts and the handle's state at chosen frames. A tween is made by a shortcut or by
// TweenManager, set up by chained calls, and, apart from From, first writes in a later tween
// update; OnUpdate follows the write, then OnComplete. Many callbacks hold references to locals of
// the test or of one loop pass, so the tests that loop over rows finish or kill those tweens
// before the locals go. The last test manages its own worlds, because one must end before the next
// begins.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ValueAtStartMiddleAndEndFollowsTheEase) {
    struct Case {
        Ease ease;
        float middle;
    };
    for (const Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::OutQuad, 7.5f}, Case{Ease::InQuad, 2.5f},
                         Case{Ease::InOutSine, 5.0f}}) {
        // The previous row left x at 10, and the tween reads its start value from the target.
        t->SetLocalPosition({0, 1, 2});
        int completed = 0;
        Tween tween = DOLocalMoveX(t, 10.0f, 1.0f).SetEase(c.ease).OnComplete([&] { ++completed; });
        EXPECT_FLOAT_EQ(X(), 0.0f) << "nothing moves before the frame's tween update";
        Frames(30);
        EXPECT_NEAR(X(), c.middle, 1e-4f) << EaseName(c.ease);
        EXPECT_EQ(t->localPosition().y, 1.0f) << "a one-axis move keeps the other axes";
        Frames(29);
        EXPECT_EQ(completed, 0);
        EXPECT_TRUE(tween.IsActive());
        Frames(1);
        EXPECT_FLOAT_EQ(X(), 10.0f);
        EXPECT_EQ(completed, 1) << EaseName(c.ease) << ": a 1 s tween ends on the 60th frame";
        EXPECT_FALSE(tween.IsActive());
        Frames(5);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, UnsetEaseIsTheDefaultOutQuad) {
    DOLocalMoveX(t, 10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    TweenManager::SetDefaultEase(Ease::Linear);
    // The new default applies to tweens made after the change: Linear gives 5 at half way, where
    // OutQuad would give 7.5.
    DOLocalMoveY(t, 10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-4f);
}

// A tween started in Update moves in that same frame, so a wait of the same length that starts
// with it resumes after the tween has ended.
class StartsTweenAndWaits : public Component {
  public:
    // Must be set before the tween or the wait ends, since both write through it unchecked.
    std::vector<std::string>* log = nullptr;

  protected:
    void Start() override {
        DOLocalMoveX(transform(), 1.0f, 0.5f).OnComplete([this] { log->push_back("tween"); });
        StartCoroutine(Wait());
    }
    Co Wait() {
        co_await WaitForSeconds{0.5f};
        log->push_back("wait");
    }
};

TEST_F(TweenTest, TweenStartedInUpdateEndsBeforeAWaitOfTheSameLength) {
    std::vector<std::string> log;
    go->AddComponent<StartsTweenAndWaits>()->log = &log;
    Frames(29);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"tween"}));
    // The tween already advanced on frame 1 and ends on frame 30; the wait of 0.5 s resumes only
    // on frame 31.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "wait"}));
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValueIsReadWhenItStarts) {
    int started = 0;
    DOLocalMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Frames(29);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // Frame 30 uses up the 0.5 s delay exactly, leaving no time for movement, so x is still 0.
    Frames(1);
    EXPECT_EQ(started, 1) << "it starts on the frame its delay runs out";
    EXPECT_NEAR(X(), 0.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, DelayedTweenSurvivesANewTweenOnTheSameTarget) {
    Tween delayed = DOLocalMoveX(t, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    DOLocalMoveX(t, 4.0f, 0.25f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_TRUE(delayed.IsActive());
    Frames(30);  // 0.75 s: half way from where the first left it
    // The delayed move goes from 4 to 10, so half way is 7; a start value read at creation would
    // give 5.
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int frames;
        float x;
    };
    // A loop takes 60 frames. Yoyo at 75 has come back a quarter of the way from 10, and at 135 is
    // a quarter into its third, forward loop.
    const Case cases[] = {
        {LoopType::Restart, 75, 2.5f}, {LoopType::Restart, 150, 5.0f}, {LoopType::Restart, 180, 10.0f},
        {LoopType::Yoyo, 30, 5.0f},    {LoopType::Yoyo, 75, 7.5f},     {LoopType::Yoyo, 135, 2.5f},
        {LoopType::Yoyo, 180, 10.0f},
    };
    for (const Case& c : cases) {
        Time::Reset();
        t->SetLocalPosition({0, 0, 0});
        int steps = 0;
        int completed = 0;
        DOLocalMoveX(t, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completed; });
        Frames(c.frames);
        EXPECT_NEAR(X(), c.x, 1e-3f) << (c.type == LoopType::Yoyo ? "Yoyo" : "Restart") << " at frame "
                                     << c.frames;
        // Integer division counts finished loops: 75 gives 1 and 180 gives 3, so the last loop
        // reports a step as well as the completion.
        EXPECT_EQ(steps, c.frames / 60);
        EXPECT_EQ(completed, c.frames == 180 ? 1 : 0);
        DOKill(t);
    }
}

TEST_F(TweenTest, InfiniteLoopsNeverCompleteAndKillWithCompleteJustStopsThem) {
    int completed = 0;
    int killed = 0;
    Tween tween = DOLocalMoveX(t, 10.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completed; })
                      .OnKill([&] { ++killed; });
    EXPECT_EQ(tween.Duration(), -1.0f);
    // Twenty loops of 0.5 s fill 10 s, so the next runs forward, and 0.25 s is half of its length:
    // x = 5.
    Frames(615);  // 10.25 s: a quarter into a forward loop
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // An endless tween has no last value to jump to, so asking for completion leaves it where it
    // is and only OnKill runs.
    EXPECT_EQ(DOKill(t, true), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    Frames(10);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    // The order matters: completing leaves the scale at 2 and only the position is reset, so the
    // pass without completing has to come first to find a scale of 1.
    for (const bool complete : {false, true}) {
        t->SetLocalPosition({0, 0, 0});
        GameObject* other = world.CreateGameObject("Other");
        int completed = 0;
        int killed = 0;
        DOLocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
            ++killed;
        });
        DOScale(t, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; });  // not started yet
        Tween untouched = DOLocalMoveX(other->transform(), 10.0f, 1.0f);
        Frames(30);
        // Counts the delayed scale too; with complete set, it jumps to its end value although its
        // delay has not run out.
        EXPECT_EQ(DOKill(t, complete), 2);
        EXPECT_TRUE(TweenManager::IsTweening(other->transform()));
        EXPECT_FALSE(TweenManager::IsTweening(t));
        EXPECT_FLOAT_EQ(X(), complete ? 10.0f : 5.0f);
        EXPECT_FLOAT_EQ(t->localScale().x, complete ? 2.0f : 1.0f);
        EXPECT_EQ(completed, complete ? 2 : 0);
        EXPECT_EQ(killed, 1);
        Frames(30);
        EXPECT_FLOAT_EQ(X(), complete ? 10.0f : 5.0f);
        EXPECT_EQ(completed, complete ? 2 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(untouched.IsActive()) << "the other object's tween ran to its end";
        EXPECT_EQ(DOKill(t), 0);
    }
}

// A component that is also a colour target, as images and canvas groups will be.
class Tint : public Component, public ColorTarget {
  public:
    Color color = Color::white;
    [[nodiscard]] Color GetColor() const override { return color; }
    void SetColor(const Color& c) override { color = c; }
};

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    Tint* tint = go->AddComponent<Tint>();
    int calls = 0;
    // One counter serves the callbacks of all five items below, so a single stray call of any kind
    // fails the test.
    auto count = [&] { ++calls; };
    DOLocalMoveX(t, 10.0f, 1.0f).OnComplete(count).OnKill(count);
    DOFade(tint, 0.0f, 1.0f).OnComplete(count).OnKill(count);
    DOScale(t, 3.0f, 1.0f).SetDelay(2.0f).OnStart(count);
    Tween value = TweenManager::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(tint).OnComplete(count);
    const int delayed = TweenManager::DelayedCall(1.0f, count, tint);
    Frames(30);
    int updates = 0;
    DOLocalMoveY(t, 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    world.Destroy(go);
    Frames(1);
    EXPECT_EQ(updates, 1) << "the object lives until the end of the frame";
    // 200 frames are over 3 s, past the 2 s delay and each tween's length, so anything still alive
    // would have reported by then.
    Frames(200);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(calls, 0) << "no completion, kill or start callback for a destroyed target";
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(TweenManager::Cancel(delayed));
}

TEST_F(TweenTest, TargetDestroyedFromItsOwnCallbackStopsAtOnce) {
    int completed = 0;
    // A length of zero puts the write, OnUpdate and OnComplete in one step, so the target dies
    // between the update callback and the completion, which must then be skipped.
    DOLocalMoveX(t, 10.0f, 0.0f).OnUpdate([&] { world.DestroyImmediate(go); }).OnComplete([&] {
        ++completed;
    });
    Frames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, FadeAndColourDriveTheTargetAndDieWithIt) {
    Tint* tint = go->AddComponent<Tint>();
    tint->color = {1.0f, 0.5f, 0.25f, 1.0f};
    DOFade(tint, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tint->color.g, 0.5f) << "a fade leaves the colour alone";
    // Component and ColorTarget are separate bases of Tint and sit at different addresses, so
    // comparing the raw addresses of the two would miss the fade.
    EXPECT_EQ(DOKill(tint), 1) << "the fade is found under the component, whichever base names it";
    DOColor(tint, Color::black, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(tint->color, Color::black);
}

TEST_F(TweenTest, ZeroLengthTweenIsAPlainSetInTheNextUpdate) {
    std::vector<std::string> log;
    DOLocalMoveX(t, 7.0f, 0.0f)
        .OnUpdate([&] { log.push_back("update " + std::to_string(static_cast<int>(X()))); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 7.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 7", "complete"}));
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallsFireOnTimeAndCancelByIdBeforeThen) {
    std::vector<std::string> log;
    const int kept = TweenManager::DelayedCall(0.5f, [&] { log.push_back("kept"); });
    const int cancelled = TweenManager::DelayedCall(0.5f, [&] { log.push_back("cancelled"); });
    TweenManager::DelayedCall(
        0.5f, [&] { log.push_back("real"); }, nullptr, true);
    EXPECT_GT(kept, 0);
    EXPECT_NE(kept, cancelled);
    EXPECT_TRUE(TweenManager::Cancel(cancelled));
    EXPECT_FALSE(TweenManager::Cancel(cancelled));
    // Game time now runs at half speed: the ordinary call needs 60 frames for its 0.5 s, while the
    // one made with true as its last argument ignores the scale and fires at frame 30.
    Time::SetTimeScale(0.5f);
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Frames(29);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "kept"}));
    EXPECT_FALSE(TweenManager::Cancel(kept)) << "a delayed call that fired is gone";
    EXPECT_FALSE(TweenManager::Cancel(-1));
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    DOLocalMoveX(t, 10.0f, 1.0f).SetUpdate(true).SetEase(Ease::Linear);
    DOLocalMoveY(t, 10.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensTheirOwnIncluded) {
    GameObject* b = world.CreateGameObject("B");
    GameObject* c = world.CreateGameObject("C");
    std::vector<std::string> log;
    // Declared ahead of its tween so that the OnUpdate lambda can kill it through this handle.
    Tween self;
    // A's completion kills B (completing it) and C; B's completion tries to kill A again.
    DOLocalMoveX(t, 1.0f, 0.5f).OnComplete([&] {
        log.push_back("A");
        // Runs B's completion at once, inside A's, which is why "B" comes before "C killed" in the
        // log.
        DOKill(b->transform(), true);
        DOKill(c->transform());
        // Added in the middle of an update, so it is not run until the next one, even at zero
        // length.
        DOLocalMoveY(t, 1.0f, 0.0f).OnComplete([&] { log.push_back("started"); });
    });
    DOLocalMoveX(b->transform(), 1.0f, 5.0f).OnComplete([&] {
        log.push_back("B");
        // A is still in its own completion here and must not complete a second time.
        DOKill(t, true);
    });
    DOLocalMoveX(c->transform(), 1.0f, 5.0f).OnComplete([&] { log.push_back("C"); }).OnKill([&] {
        log.push_back("C killed");
    });
    self = DOLocalMoveZ(c->transform(), 1.0f, 5.0f)
               .SetTarget(b)
               .OnUpdate([&] { self.Kill(true); })
               .OnComplete([&] { log.push_back("self"); });
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "A", "B", "C killed"}));
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 1.0f);
    Frames(1);
    EXPECT_EQ(log.back(), "started") << "a tween started in a callback moves from the next frame";
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersCarryOn) {
    LogCapture capture;
    int completed = 0;
    DOLocalMoveX(t, 1.0f, 0.0f).OnComplete([] { throw std::runtime_error("boom"); });
    // Made after the failing tween, so it shows that the same update goes on past the exception.
    DOLocalMoveY(t, 1.0f, 0.0f).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_TRUE(capture.Contains("Tween callback failed: boom"));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrSpinAsGiven) {
    struct Case {
        RotateMode mode;
        Vector3 start;
        Vector3 end;
        float quarterY;  // expected y after a quarter of the tween
    };
    // Fast turns 350 -> 10 by +20, so a quarter of the way is 355. FastBeyond360 takes the
    // difference as given: 720 gives 180, and 350 -> 10 is -340, so a quarter is 350 - 85 = 265.
    const Case cases[] = {
        {RotateMode::Fast, {0, 350, 0}, {0, 10, 0}, 355.0f},
        {RotateMode::Fast, {0, 10, 0}, {0, -90, 0}, 345.0f},  // -100 the short way: 10 -> -15 reads 345
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 720, 0}, 180.0f},
        {RotateMode::FastBeyond360, {0, 350, 0}, {0, 10, 0}, 265.0f},  // the long way back
    };
    for (const Case& c : cases) {
        t->SetLocalEulerAngles(c.start);
        DOLocalRotate(t, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(t->localEulerAngles().y, c.quarterY, 1e-2f) << c.start.y << " -> " << c.end.y;
        Frames(45);
        // Compares orientations, not angles, because 720 and 0 degrees are the same turn but
        // different numbers.
        EXPECT_NEAR(math::Angle(t->localRotation(), math::Euler(c.end)), 0.0f, 1e-2f);
    }
}

TEST_F(TweenTest, WorldMovesAndQuaternionTurnsFollowTheParent) {
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    // Passing false keeps the local position, so t now sits at world x = 10; the move goes from
    // there to 20 and is 5 from the parent at half way.
    t->SetParent(parent->transform(), false);
    DOMove(t, {20, 0, 0}, 1.0f).SetEase(Ease::Linear);
    DORotateQuaternion(t, math::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t->position().x, 15.0f, 1e-4f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(t->rotation(), math::Euler(0, 45, 0)), 0.0f, 1e-2f);
}

TEST_F(TweenTest, ValueTweensRelativeAndFrom) {
    std::vector<float> values;
    // 0.05 s is three frames, with one setter call each: 2.667, 3.333 and 4.
    TweenManager::Value(2.0f, 4.0f, 0.05f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Vector3 v{1, 1, 1};
    // To takes its start from the getter, here {1, 1, 1}, so after 15 frames y is half way from 1
    // to 5: 3.
    TweenManager::To([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{3, 5, 7}, 0.5f)
        .SetEase(Ease::Linear);
    Color tint = Color::white;
    TweenManager::Value(Color::white, Color::clear, 0.5f, [&](Color c) { tint = c; }).SetEase(Ease::Linear);
    Frames(3);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 2.0f + 2.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(values[2], 4.0f);
    Frames(12);
    EXPECT_NEAR(v.y, 3.0f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);

    t->SetLocalPosition({2, 0, 0});
    DOLocalMoveX(t, 5.0f, 0.5f).SetRelative();
    // From swaps the direction: y jumps to 10 now and runs back to the 0 it had.
    DOLocalMoveY(t, 10.0f, 0.5f).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(t->localPosition().y, 10.0f) << "From writes its start value at once";
    Frames(15);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(X(), 7.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f);
}

TEST_F(TweenTest, EaseByNameAndMistakesAreLoggedNotFatal) {
    LogCapture capture;
    DOLocalMoveX(t, 10.0f, 1.0f).SetEase("InQuad");
    DOLocalMoveY(t, 10.0f, 1.0f).SetEase("InSquare");
    Tween empty = DOMove(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(empty.IsActive());
    // Setters and Kill on an empty handle do nothing, so a chain after a failed shortcut needs no
    // check.
    empty.SetEase(Ease::Linear).OnComplete([] {}).Kill(true);
    Frames(30);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 7.5f, 1e-4f) << "an unknown name keeps the default ease";
    EXPECT_TRUE(capture.Contains("unknown ease \"InSquare\""));
    EXPECT_TRUE(capture.Contains("DOMove: no target"));
}

TEST(TweenWorldTest, TweensEndWithTheirWorldAndTheNextWorldStartsClean) {
    Time::Reset();
    int calls = 0;
    {
        World first;
        TweenManager::DelayedCall(0.5f, [&] { ++calls; });
        TweenManager::Value(0.0f, 1.0f, 1.0f, [&](float) { ++calls; });
        EXPECT_EQ(TweenManager::ActiveCount(), 2);
    }
    World second;
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    // One second is long enough for both leftovers to have run, had they outlived the first world.
    for (int i = 0; i < 60; ++i) second.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    TweenManager::DelayedCall(0.0f, [&] { ++calls; });
    second.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1) << "the manager hooked itself into the new world";
    // Due in the next step, like the call before it, so only Detach can account for its silence.
    TweenManager::DelayedCall(0.0f, [&] { ++calls; });
    TweenManager::Detach(second);
    second.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1) << "Detach drops what has not run";
    Time::Reset();
}

}  // namespace
}  // namespace oto
