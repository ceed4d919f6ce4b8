// Frame-driven sequences: when each kind of wait resumes, nesting, and every way a sequence
// stops (its frame must be freed, so locals are destroyed).
#include "engine/core/Coroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace oto {
namespace {

// Shared by the coroutines and tests here. The fixture clears it around each test, and tests clear
// it midway to look at one stretch alone.
std::vector<std::string> g_Trace;

// Entries read like a.end@1, so one string comparison checks both the order and the frame of each
// step.
void Mark(const std::string& what) { g_Trace.push_back(what + "@" + std::to_string(Time::frameCount())); }

bool Traced(const std::string& entry) {
    return std::find(g_Trace.begin(), g_Trace.end(), entry) != g_Trace.end();
}

std::string Joined() {
    std::string s;
    for (const auto& l : g_Trace) s += (s.empty() ? "" : " ") + l;
    return s;
}

class Host : public Component {
public:
    bool traceFrames = false;
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        if (traceFrames) Mark("Update");
        if (onUpdate) {
            // Calling onUpdate directly would destroy the lambda while its body still runs,
            // because hooks here begin by setting h.onUpdate to nullptr.
            const auto call = onUpdate;  // the hook may replace itself
            call(*this);
        }
    }
    void LateUpdate() override {
        if (traceFrames) Mark("LateUpdate");
    }
};

// Sets its flag when destroyed: shows that a stopped sequence's frame was freed.
struct Guard {
    // Points at a flag owned by the test, which has to outlive the coroutine frame that holds the
    // guard.
    bool* gone;
    ~Guard() { *gone = true; }
};

// Both parameters are taken by value because they are moved into the coroutine frame. A reference
// to the caller's temporary would dangle after the first wait.
template <class W>
Co WaitThenMark(std::string label, W wait) {
    Mark(label + ".begin");
    co_await wait;
    Mark(label + ".end");
}

// Leaves *frame alone until the wait is over, so a -1 put there by the test means "still waiting".
template <class W>
Co RecordFrameAfter(W wait, long* frame) {
    co_await wait;
    *frame = Time::frameCount();
}

Co EndOfFrameTwice() {
    Mark("e.begin");
    co_await WaitForEndOfFrame{};
    Mark("e.first");
    co_await WaitForEndOfFrame{};
    Mark("e.second");
}

// Has no way out of its loop, so the guard's flag can only be set when the frame is destroyed from
// outside. The tick count is the number of times it was resumed.
Co Forever(bool* gone, int* ticks) {
    Guard g{gone};
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

// The world is a member, so it exists before SetUp runs and GameObject::Create has a current world
// to put the object in.
class CoroutineTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        g_Trace.clear();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
    }
    void TearDown() override { g_Trace.clear(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    World world;
    GameObject* go = nullptr;
    Host* host = nullptr;
};

TEST_F(CoroutineTest, RunsAtOnceToItsFirstWaitThenNextFrameResumesAfterUpdate) {
    host->traceFrames = true;
    host->StartCoroutine(WaitThenMark("a", NextFrame{}));
    EXPECT_EQ(Joined(), "a.begin@0");
    Step();
    EXPECT_EQ(Joined(), "a.begin@0 Update@1 a.end@1 LateUpdate@1");

    // Started inside an Update, the next frame is the following one.
    g_Trace.clear();
    // The hook clears itself first so that only one sequence starts. Otherwise frame 3 would begin
    // a second one and its marks would join the trace.
    host->onUpdate = [](Host& h) {
        h.onUpdate = nullptr;
        h.StartCoroutine(WaitThenMark("b", NextFrame{}));
    };
    Step(2);
    EXPECT_EQ(Joined(), "Update@2 b.begin@2 LateUpdate@2 Update@3 b.end@3 LateUpdate@3");
}

TEST_F(CoroutineTest, WaitForEndOfFrameResumesAfterRenderingOfTheSameFrame) {
    host->traceFrames = true;
    // Puts the render phase into the trace, which is what shows that the end-of-frame resume comes
    // after it.
    world.AddSystem(FramePhase::Render, [] { Mark("Render"); });
    host->onUpdate = [](Host& h) {
        h.onUpdate = nullptr;
        h.StartCoroutine(EndOfFrameTwice());
    };
    Step(3);
    // Awaited again from an end-of-frame resume, it waits for the next frame's end.
    EXPECT_EQ(Joined(),
              "Update@1 e.begin@1 LateUpdate@1 Render@1 e.first@1 "
              "Update@2 LateUpdate@2 Render@2 e.second@2 "
              "Update@3 LateUpdate@3 Render@3");

    // Started between frames, it resumes at the end of the next frame.
    g_Trace.clear();
    host->traceFrames = false;
    host->StartCoroutine(WaitThenMark("f", WaitForEndOfFrame{}));
    Step();
    EXPECT_EQ(Joined(), "f.begin@3 Render@4 f.end@4");
}

// Frame n ends at game time n/60. A wait of s seconds begun at time t resumes in the first
// frame whose time reaches t + s (never earlier): 0.5 s from time 0 is frame 30, because frame
// 29 is only 0.483 s in.
TEST_F(CoroutineTest, WaitForSecondsResumesOnTheFirstFrameThatReachesTheTime) {
    struct Case {
        const char* label;
        float timeScale;
        float seconds;
        bool realtime;
        int startFrame;  // frames stepped before the wait begins
        // Counted from the clock reset, not from the start of the wait: 0.25 s begun at frame 10
        // lasts 15 frames and gives 25.
        long expectedFrame;
    };
    // At half speed each step adds only 1/120 s of game time, so a game-time wait of 0.5 s takes
    // 60 frames, while the real-time wait still takes 30.
    const std::vector<Case> cases = {
        {"0.5 s from time 0", 1.0f, 0.5f, false, 0, 30},
        {"0.5 s from frame 1", 1.0f, 0.5f, false, 1, 31},
        {"one frame's worth", 1.0f, 1.0f / 60, false, 0, 1},
        {"zero waits a frame", 1.0f, 0.0f, false, 0, 1},
        {"0.1 s", 1.0f, 0.1f, false, 0, 6},
        {"half speed, game time", 0.5f, 0.5f, false, 0, 60},
        {"half speed, real time", 0.5f, 0.5f, true, 0, 30},
        {"paused, real time", 0.0f, 0.5f, true, 0, 30},
        {"real time from frame 10", 1.0f, 0.25f, true, 10, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The world and the host carry over from case to case, so the clock has to go back to
        // frame 0 for the expected frames to hold.
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Step(c.startFrame);
        // The loop below gives up at frame 200, so a wait that never ends leaves -1 and fails the
        // check instead of hanging the test.
        long frame = -1;
        if (c.realtime) {
            host->StartCoroutine(RecordFrameAfter(WaitForSecondsRealtime{c.seconds}, &frame));
        } else {
            host->StartCoroutine(RecordFrameAfter(WaitForSeconds{c.seconds}, &frame));
        }
        while (frame < 0 && Time::frameCount() < 200) Step();
        EXPECT_EQ(frame, c.expectedFrame);
    }
    // Paused game time never ends a game-time wait.
    Time::Reset();
    Time::SetTimeScale(0.0f);
    long frame = -1;
    host->StartCoroutine(RecordFrameAfter(WaitForSeconds{0.5f}, &frame));
    Step(200);
    EXPECT_EQ(frame, -1);
    Time::SetTimeScale(1.0f);
    // The 200 paused steps counted as frames but added no game time, so the whole 0.5 s is still
    // to come: 200 + 30 = 230.
    Step(30);
    EXPECT_EQ(frame, 230);
}

TEST_F(CoroutineTest, WaitUntilAndWaitWhileAreCheckedOncePerFrameAfterUpdate) {
    bool flag = true;
    int checks = 0;
    long untilFrame = -1;
    // True from the start still waits for the next frame.
    host->StartCoroutine(RecordFrameAfter(WaitUntil{[&] { return flag; }}, &untilFrame));
    Step();
    EXPECT_EQ(untilFrame, 1);

    // Frame 1 is over at this point, so the new sequence gets its first check in frame 2.
    flag = false;
    untilFrame = -1;
    host->StartCoroutine(RecordFrameAfter(WaitUntil{[&] {
                                              ++checks;
                                              return flag;
                                          }},
                                          &untilFrame));
    EXPECT_EQ(checks, 0);  // not checked at once
    // The hook stays in place for the rest of the test but acts only in frame 6, so it does not
    // undo the later flag = false.
    host->onUpdate = [&](Host&) {
        if (Time::frameCount() == 6) flag = true;
    };
    Step(10);
    EXPECT_EQ(untilFrame, 6);  // set in frame 6's Update, seen in frame 6
    EXPECT_EQ(checks, 5);      // frames 2 to 6

    long whileFrame = -1;
    // Frame 11 has ended here. Three frames with the flag still set lead to 14, and the first
    // check after it is cleared falls in frame 15.
    host->StartCoroutine(RecordFrameAfter(WaitWhile{[&] { return flag; }}, &whileFrame));
    Step(3);
    flag = false;
    Step(3);
    EXPECT_EQ(whileFrame, 15);

    // A condition that throws is logged and ends the sequence.
    LogCapture log;
    long never = -1;
    host->StartCoroutine(RecordFrameAfter(WaitUntil{[]() -> bool { throw std::runtime_error("no ear"); }}, &never));
    Step(2);
    EXPECT_EQ(never, -1);
    EXPECT_TRUE(log.Contains("no ear"));
    EXPECT_EQ(world.RunningCoroutineCount(), 0);
}

Co Level3() {
    Mark("3.begin");
    co_await NextFrame{};
    Mark("3.end");
}
// Level3's end lets this body go on in the same frame, so the 0.05 s are counted from there and
// not from the start of the whole sequence.
Co Level2() {
    Mark("2.begin");
    co_await Level3();
    Mark("2.after3");
    co_await WaitForSeconds{0.05f};
    Mark("2.end");
}
Co Level1(bool* gone) {
    Guard g{gone};
    Mark("1.begin");
    co_await Level2();
    Mark("1.end");
}
// The co_return is what makes this a coroutine. It has no wait, so it is finished as soon as it
// first runs.
Co Instant() {
    Mark("i");
    co_return;
}
Co AwaitsInstant() {
    co_await Instant();
    Mark("after-instant");
    co_await NextFrame{};
    Mark("done");
}

TEST_F(CoroutineTest, NestedSequencesRunInsideTheirParent) {
    bool gone = false;
    host->StartCoroutine(Level1(&gone));
    EXPECT_EQ(Joined(), "1.begin@0 2.begin@0 3.begin@0");
    // Three bodies are suspended at this point, but only the sequence started on the host is
    // counted, not the children it awaits.
    EXPECT_EQ(world.RunningCoroutineCount(), 1);
    Step();
    // The parent goes on in the same frame the child ends.
    EXPECT_EQ(Joined(), "1.begin@0 2.begin@0 3.begin@0 3.end@1 2.after3@1");
    // The child's wait counts: 0.05 s after frame 1 (1/60 s) is frame 4.
    Step(2);
    EXPECT_FALSE(Traced("2.end@3"));
    Step();
    EXPECT_EQ(Joined(), "1.begin@0 2.begin@0 3.begin@0 3.end@1 2.after3@1 2.end@4 1.end@4");
    EXPECT_TRUE(gone);
    EXPECT_EQ(world.RunningCoroutineCount(), 0);

    // A child without waits finishes inside the parent's first run.
    g_Trace.clear();
    host->StartCoroutine(AwaitsInstant());
    EXPECT_EQ(Joined(), "i@4 after-instant@4");
    Step();
    EXPECT_TRUE(Traced("done@5"));
}

enum class StopBy { Destroy, DestroyImmediate, DestroyComponent, Deactivate, DeactivateParent, StopCoroutine,
                    StopAll };

// Every case sets one endless sequence on its own owner beside another on the fixture's host. The
// second one's ticks show that stopping the first leaves other owners alone.
TEST_F(CoroutineTest, StopsAndFreesItsFrameWhenTheOwnerGoesAway) {
    struct Case {
        const char* label;
        StopBy how;
        // One tick comes from the step before the stop. The deferred kinds add another, because
        // the owner lives until the end of the next frame, which makes 2.
        int ticksAfter;  // Destroy is deferred: the sequence still ticks in that frame
    };
    const std::vector<Case> cases = {
        {"Destroy(object)", StopBy::Destroy, 2},
        {"DestroyImmediate(object)", StopBy::DestroyImmediate, 1},
        {"Destroy(component)", StopBy::DestroyComponent, 2},
        {"SetActive(false)", StopBy::Deactivate, 1},
        {"parent SetActive(false)", StopBy::DeactivateParent, 1},
        {"StopCoroutine", StopBy::StopCoroutine, 1},
        {"StopAllCoroutines", StopBy::StopAll, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* owner = GameObject::Create("Owner");
        // The parent is there for the DeactivateParent case, where the owner itself stays switched
        // on and only its place in the hierarchy makes it inactive.
        owner->transform()->SetParent(parent->transform());
        Host* h = owner->AddComponent<Host>();
        bool gone = false, otherGone = false;
        int ticks = 0, otherTicks = 0;
        const Coroutine handle = h->StartCoroutine(Forever(&gone, &ticks));
        host->StartCoroutine(Forever(&otherGone, &otherTicks));  // someone else's
        ASSERT_TRUE(handle.valid());
        Step();
        ASSERT_EQ(ticks, 1);
        switch (c.how) {
            case StopBy::Destroy: Destroy(owner); break;
            case StopBy::DestroyImmediate: world.DestroyImmediate(owner); break;
            case StopBy::DestroyComponent: Destroy(h); break;
            case StopBy::Deactivate: owner->SetActive(false); break;
            case StopBy::DeactivateParent: parent->SetActive(false); break;
            case StopBy::StopCoroutine: h->StopCoroutine(handle); break;
            case StopBy::StopAll: h->StopAllCoroutines(); break;
        }
        Step(3);
        EXPECT_EQ(ticks, c.ticksAfter);
        EXPECT_TRUE(gone);
        EXPECT_FALSE(otherGone);
        // One step before the stop and three after it.
        EXPECT_EQ(otherTicks, 4);
        // Coming back does not bring the sequence back.
        if (c.how == StopBy::Deactivate) owner->SetActive(true);
        if (c.how == StopBy::DeactivateParent) parent->SetActive(true);
        Step();
        EXPECT_EQ(ticks, c.ticksAfter);
        // The one still running is the sequence on the fixture's host. A count of 2 would mean
        // that reactivation had revived the stopped one.
        EXPECT_EQ(world.RunningCoroutineCount(), 1);
        // The host outlives this iteration but otherGone and otherTicks do not, so its sequence
        // has to end before the loop goes round.
        host->StopAllCoroutines();
        EXPECT_TRUE(otherGone);
        world.DestroyImmediate(parent);
    }
}

// The handle is passed by address because it exists only once StartCoroutine has returned. The
// body reads it after its first wait, when the test has already assigned it, so the co_await must
// stay ahead of the stop.
Co SelfStopper(Host* host, bool* gone, bool stopAll, const Coroutine* self) {
    Guard g{gone};
    co_await NextFrame{};
    if (stopAll) {
        host->StopAllCoroutines();
    } else {
        host->StopCoroutine(*self);
    }
    Mark("after-stop");  // runs on to its next wait
    co_await NextFrame{};
    Mark("never");
}

TEST_F(CoroutineTest, StoppingItselfFromInsideEndsAtItsNextWait) {
    for (const bool stopAll : {true, false}) {
        SCOPED_TRACE(stopAll ? "StopAllCoroutines" : "StopCoroutine");
        Time::Reset();
        g_Trace.clear();
        bool gone = false, siblingGone = false;
        int siblingTicks = 0;
        Coroutine self;
        self = host->StartCoroutine(SelfStopper(host, &gone, stopAll, &self));
        host->StartCoroutine(Forever(&siblingGone, &siblingTicks));
        Step();
        EXPECT_TRUE(Traced("after-stop@1"));
        // The frame is freed within frame 1, as soon as the body reaches its second wait, and not
        // when that wait would have resumed.
        EXPECT_TRUE(gone);
        // StopAllCoroutines takes the owner's other sequences too; StopCoroutine only its own.
        EXPECT_EQ(siblingGone, stopAll);
        Step(2);
        EXPECT_FALSE(Traced("never@2"));
        // The sibling was started second, so in frame 1 it is stopped before its turn and has 0
        // ticks. When it is left alone it ticks in frames 1, 2 and 3.
        EXPECT_EQ(siblingTicks, stopAll ? 0 : 3);
        host->StopAllCoroutines();
    }
}

Co Thrower(bool* gone) {
    Guard g{gone};
    Mark("t.begin");
    co_await NextFrame{};
    throw std::runtime_error("lost the tweezers");
}
// Nothing here catches the child's exception, so the parent ends with it: the mark after the await
// is not reached, and both guards set their flags.
Co ParentOfThrower(bool* gone, bool* childGone) {
    Guard g{gone};
    co_await Thrower(childGone);
    Mark("parent-after-child");
}
Co ThrowsAtOnce() {
    throw std::runtime_error("failed before waiting");
    // Never reached, yet needed: it makes the function a coroutine. Without it the exception would
    // leave the plain call before StartCoroutine was entered.
    co_return;
}

TEST_F(CoroutineTest, AnExceptionIsLoggedAndEndsTheSequence) {
    LogCapture log;
    host->traceFrames = true;
    bool gone = false, childGone = false;
    host->StartCoroutine(ParentOfThrower(&gone, &childGone));
    host->StartCoroutine(ThrowsAtOnce());
    // Checked before any step, because the body runs inside StartCoroutine. The exception is
    // logged there and does not reach the caller.
    EXPECT_TRUE(log.Contains("failed before waiting"));
    Step();
    EXPECT_TRUE(log.Contains("Coroutine failed: lost the tweezers"));
    EXPECT_TRUE(gone);
    EXPECT_TRUE(childGone);
    EXPECT_FALSE(Traced("parent-after-child@1"));
    EXPECT_TRUE(Traced("LateUpdate@1"));  // the frame went on
    EXPECT_EQ(world.RunningCoroutineCount(), 0);
}

// The owner is destroyed while this body is running. The coroutine frame lasts until the next
// wait, so the mark still works, but host dangles from that point and must not be used again.
Co KillsItsOwner(Host* host, bool* gone) {
    Guard g{gone};
    co_await NextFrame{};
    World::Current().DestroyImmediate(host->gameObject());
    Mark("after-kill");
    co_await NextFrame{};
    Mark("never");
}

TEST_F(CoroutineTest, InactiveOwnerCannotStartAndAKilledOwnerEndsTheSequence) {
    LogCapture log;
    go->SetActive(false);
    // The Co is created before StartCoroutine looks at the owner, so the empty trace also shows
    // that calling a coroutine function does not start its body.
    EXPECT_FALSE(host->StartCoroutine(WaitThenMark("x", NextFrame{})).valid());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_TRUE(g_Trace.empty());  // the routine's body never ran
    go->SetActive(true);

    bool gone = false;
    host->StartCoroutine(KillsItsOwner(host, &gone));
    // After this step go and host point at destroyed objects, so the rest of the test looks only
    // at the trace, the flag and the world.
    Step();
    EXPECT_TRUE(Traced("after-kill@1"));
    EXPECT_TRUE(gone);
    Step();
    EXPECT_FALSE(Traced("never@2"));
    EXPECT_EQ(world.RunningCoroutineCount(), 0);
}

}  // namespace
}  // namespace oto
