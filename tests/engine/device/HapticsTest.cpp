/*
 * Drives the static Haptics interface and checks what it sends out: recorded calls, log lines, or
 * the calls an Android vibrator backend keeps. Requests are clamped or dropped, and whatever is
 * left reaches the current backend. Continuous haptics and patterns run on the frame clock, so
 * tests move time by hand and then update Haptics. Haptics, Time and Application hold shared
 * static state, which is put back after use so that no test depends on another.
 */
#include "engine/device/Haptics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"

namespace oto {
namespace {

// Every test starts with the logging backend, the switch on, the clock at zero, and records
// what reaches the backend.
class HapticsTest : public testing::Test {
protected:
    // The hook goes in last, after the reset and the change of backend, so calls starts out empty
    // and holds only what the test itself causes. Stderr is turned off to keep the output quiet;
    // the log capture still gets the lines.
    void SetUp() override {
        Debug::SetStderrEnabled(false);
        Time::Reset();
        Haptics::Reset();
        Haptics::UseBackend(std::make_unique<LoggingHapticsBackend>());
        Haptics::recordHook = [this](const HapticCall& call) { calls.push_back(call); };
    }
    void TearDown() override {
        // The hook captures this, so it has to go before the fixture is destroyed, or a later
        // haptic would call into a dead object.
        Haptics::recordHook = nullptr;
        Haptics::Reset();
        Time::Reset();
        Debug::SetStderrEnabled(true);
    }
    // Advances the frame clock and lets the device fire what is due.
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        // Time moves first, so that Update sees the new time and fires events due in this very
        // frame. At the default step, 6 frames make 0.1 s and 30 make 0.5 s.
        for (int i = 0; i < count; ++i) {
            Time::Advance(dt);
            Haptics::Update();
        }
    }
    // Keeps only haptic lines, so other messages in the log do not upset the counts.
    [[nodiscard]] std::vector<std::string> HapticLines() const {
        std::vector<std::string> out;
        for (const auto& line : log.Lines()) {
            if (line.find("Haptic ") != std::string::npos) out.push_back(line);
        }
        return out;
    }

    LogCapture log;
    std::vector<HapticCall> calls;
};

TEST_F(HapticsTest, LoggingBackendWritesOneLinePerHaptic) {
    Haptics::PlayTransient(0.9f, 0.3f);
    Haptics::PlayPreset(HapticPreset::Warning);
    Haptics::StartContinuous(0.5f, 0.25f, 2.0f);
    // The length comes first, in milliseconds, then the amplitude on a scale up to 255; the log
    // gives the length in seconds, 300 as 0.300.
    Haptics::Vibrate(300, 128);
    Haptics::Stop();
    const std::vector<std::string> expected = {
        "Haptic transient: intensity 0.90, sharpness 0.30, duration 0.048 s",
        "Haptic preset Warning: intensity 0.90, sharpness 0.60, duration 0.080 s",
        "Haptic continuous: intensity 0.50, sharpness 0.25, duration 2.000 s",
        "Haptic vibrate: amplitude 128, duration 0.300 s",
        "Haptic stop",
    };
    const auto lines = HapticLines();
    ASSERT_EQ(lines.size(), expected.size());
    // A substring is enough, which leaves room for anything the logger puts around the message.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
}

TEST_F(HapticsTest, ContinuousUpdatesWhileRunningAndStops) {
    Haptics::StartContinuous(0.4f, 0.5f, 1.0f);
    Frames(30);  // half a second in
    ASSERT_TRUE(Haptics::IsContinuousPlaying());
    // The result tells whether something was running to update; after a stop or a natural end it
    // is false and nothing is sent.
    EXPECT_TRUE(Haptics::UpdateContinuous(0.8f, 0.1f));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, HapticKind::ContinuousUpdate);
    EXPECT_FLOAT_EQ(calls[1].intensity, 0.8f);
    EXPECT_NEAR(calls[1].seconds, 0.5f, 1e-3f);  // the time left, not the whole length again

    Haptics::StopContinuous();
    EXPECT_FALSE(Haptics::IsContinuousPlaying());
    EXPECT_FALSE(Haptics::UpdateContinuous(0.8f, 0.1f));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].kind, HapticKind::Stop);

    // A continuous haptic that ran out cannot be updated either, and stopping it sends nothing.
    Haptics::StartContinuous(0.4f, 0.5f, 0.1f);
    // Ten frames are about 0.167 s, past the length of 0.1 s.
    Frames(10);
    EXPECT_FALSE(Haptics::UpdateContinuous(1.0f, 1.0f));
    Haptics::StopContinuous();
    // The fourth call is the second start. Neither the failed update nor the late stop added one.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(HapticsTest, SwitchOffSilencesEverything) {
    HapticPattern pattern;
    // The second event lies at 0.2 s, so it is still waiting when the switch goes off.
    pattern.events = {{HapticPatternEvent::Type::Transient, 0.0f, 1, 1, 0},
                      {HapticPatternEvent::Type::Transient, 0.2f, 1, 1, 0}};
    Haptics::StartContinuous(0.5f, 0.5f, 5.0f);
    Haptics::PlayPattern(pattern);
    calls.clear();
    Haptics::SetEnabled(false);
    // What ran is stopped once...
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, HapticKind::Stop);
    log.Clear();
    calls.clear();
    // ...and nothing plays from then on, the rest of the pattern included.
    Haptics::PlayTransient(1, 1);
    Haptics::PlayPreset(HapticPreset::HeavyImpact);
    Haptics::StartContinuous(1, 1, 1);
    EXPECT_FALSE(Haptics::UpdateContinuous(1, 1));
    Haptics::Vibrate(100, 255);
    Haptics::PlayPattern(pattern);
    // Half a second would be enough for the waiting event to fire if the pattern had survived.
    Frames(30);
    Haptics::Stop();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(HapticLines().empty());

    Haptics::SetEnabled(true);
    Haptics::PlayTransient(1, 1);
    // Requests made while off are dropped, not queued: only the new transient comes through.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HapticsTest, PatternFiresEventsOnTheFrameClockWithControls) {
    HapticPattern pattern;
    using Type = HapticPatternEvent::Type;
    // The events are listed out of time order on purpose of the check below: they must fire by
    // their start time, 0, 0.1, 0.2 and 0.3 s.
    pattern.events = {
        {Type::Transient, 0.3f, 1.0f, 0.9f, 0},
        {Type::Continuous, 0.0f, 0.8f, 0.4f, 0.5f},
        {Type::IntensityControl, 0.1f, 0.5f, 0, 0},
        {Type::Transient, 0.2f, 0.6f, 0.2f, 0},
    };
    Haptics::PlayPattern(pattern);
    ASSERT_EQ(calls.size(), 1u);  // the event at 0 plays at once
    EXPECT_EQ(calls[0].kind, HapticKind::Continuous);
    EXPECT_TRUE(Haptics::IsPatternPlaying());
    Frames(6);  // 0.1 s: the control halves the running continuous haptic
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, HapticKind::ContinuousUpdate);
    // The control scales the event's own intensity, 0.8 * 0.5 = 0.4, and the update carries the
    // time left, 0.5 - 0.1 = 0.4 s.
    EXPECT_FLOAT_EQ(calls[1].intensity, 0.4f);
    EXPECT_NEAR(calls[1].seconds, 0.4f, 1e-4f);
    Frames(6);
    ASSERT_EQ(calls.size(), 3u);
    // 0.6 * 0.5 = 0.3, as the control stays in force after its own moment.
    EXPECT_FLOAT_EQ(calls[2].intensity, 0.3f);  // later events are scaled too
    Frames(6);
    ASSERT_EQ(calls.size(), 4u);
    // Sharpness is untouched by the intensity control.
    EXPECT_FLOAT_EQ(calls[3].sharpness, 0.9f);
    // A pattern counts as playing only until its last event has fired, here at 0.3 s, although the
    // continuous haptic lasts until 0.5 s.
    EXPECT_FALSE(Haptics::IsPatternPlaying());
    // The length runs to the latest end of an event, not the latest start: 0.0 + 0.5 is beyond
    // 0.3.
    EXPECT_NEAR(pattern.Length(), 0.5f, 1e-6f);

    // Stop cuts a pattern short.
    Haptics::PlayPattern(pattern);
    Haptics::Stop();
    // Taken after the stop, so the event at 0 and the stop itself are already counted.
    const std::size_t before = calls.size();
    Frames(30);
    EXPECT_EQ(calls.size(), before);
}

TEST_F(HapticsTest, WaveFormNeedsAControllerElseThePatternPlays) {
    HapticPattern pattern;
    pattern.events = {{HapticPatternEvent::Type::Transient, 0.0f, 0.5f, 0.5f, 0}};
    RumbleWaveForm wave{{100, 50}, {255, 0}, {0}};
    // The waveform is an optional extra; a single transient shows that the pattern was played in
    // its place and not along with it.
    Haptics::PlayPattern(pattern, &wave);  // the log has no controller
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, HapticKind::Transient);
}

TEST_F(HapticsTest, AndroidVibratorGetsAmplitudesAndLengths) {
    auto owned = std::make_unique<AndroidVibratorBackend>();
    // Ownership moves to Haptics on the next line, so a plain pointer is kept to read the calls.
    // It is not used again once another backend is set below.
    AndroidVibratorBackend* vibrator = owned.get();
    Haptics::UseBackend(std::move(owned));
    Haptics::Vibrate(300, 128);
    Haptics::Vibrate(200, 999);  // more than the vibrator takes
    Haptics::Vibrate(0, 100);    // the vibrator refuses a zero length
    Haptics::Vibrate(100, 0);    // and a zero amplitude
    Haptics::PlayTransient(0.0f, 0.5f);
    Haptics::StartContinuous(0.5f, 0.5f, 1.0f);
    EXPECT_TRUE(Haptics::UpdateContinuous(0.0f, 0.5f));  // silence: a cancel, not amplitude 0
    Haptics::Stop();
    // Each entry is cancel, milliseconds, amplitude. The zero length, the zero amplitude and the
    // silent transient leave no entry. Intensity 0.5 becomes 128 of 255, and the last two entries
    // come from the silent update and the stop.
    const std::vector<AndroidVibratorBackend::VibratorCall> expected = {
        {false, 300, 128}, {false, 200, 255}, {false, 1000, 128}, {true, 0, 0}, {true, 0, 0}};
    ASSERT_EQ(vibrator->Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(vibrator->Calls()[i].cancel, expected[i].cancel) << i;
        EXPECT_EQ(vibrator->Calls()[i].milliseconds, expected[i].milliseconds) << i;
        EXPECT_EQ(vibrator->Calls()[i].amplitude, expected[i].amplitude) << i;
    }

    // Without amplitude control every haptic falls back to the default strength.
    auto plain = std::make_unique<AndroidVibratorBackend>(false);
    AndroidVibratorBackend* old = plain.get();
    Haptics::UseBackend(std::move(plain));
    Haptics::PlayTransient(0.9f, 0.3f);
    ASSERT_EQ(old->Calls().size(), 1u);
    // -1 is Android's value for the default amplitude. The length is still passed on: 0.048 s as
    // 48 ms.
    EXPECT_EQ(old->Calls()[0].amplitude, -1);
    EXPECT_EQ(old->Calls()[0].milliseconds, 48);
}

TEST_F(HapticsTest, OutOfRangeValuesAreClampedNeverPassedOn) {
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through; it has to come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Haptics::PlayTransient(7.0f, -3.0f);
    Haptics::StartContinuous(nan, nan, 1.0f);
    Haptics::StartContinuous(1.0f, 1.0f, std::numeric_limits<float>::infinity());  // endless: refused
    Haptics::StartContinuous(1.0f, 1.0f, -1.0f);
    Haptics::StartContinuous(1.0f, 1.0f, 1e9f);  // cut to an hour
    // Five requests, three calls: the infinite and the negative length are dropped, so calls[2] is
    // the one cut from 1e9 s to 3600 s.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0].intensity, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].sharpness, 0.0f);
    EXPECT_FLOAT_EQ(calls[1].intensity, 0.0f);
    EXPECT_FLOAT_EQ(calls[1].sharpness, 0.0f);
    EXPECT_FLOAT_EQ(calls[2].seconds, 3600.0f);
}

TEST_F(HapticsTest, ControllerBackendWithoutAControllerWritesTheLog) {
    Haptics::UseBackend(Haptics::MakeControllerBackend());
    // The outcome depends on the machine, so the log is only checked when no controller takes the
    // haptics.
    if (Haptics::backend().PlaysRumble()) GTEST_SKIP() << "a game controller is attached";
    Haptics::PlayTransient(0.9f, 0.3f);
    Haptics::StartContinuous(0.5f, 0.25f, 2.0f);
    Haptics::Stop();
    const auto lines = HapticLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Haptic transient: intensity 0.90, sharpness 0.30"), std::string::npos);
    EXPECT_NE(lines[2].find("Haptic stop"), std::string::npos);
}

TEST_F(HapticsTest, ChoiceOfBackendFollowsThePlatform) {
    // The platform and headless flag outlive this test, so they are saved here and restored at the
    // end. The checks between are EXPECTs, which do not return early, so the restore is reached
    // even when one fails.
    const RuntimePlatform platform = Application::platform();
    const bool headless = Application::isHeadless();
    Application::SetPlatform(RuntimePlatform::Android);
    Haptics::ChooseBackend();
    EXPECT_EQ(Haptics::backend().Name(), "android-vibrator");
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    Application::SetHeadless(true);
    Haptics::ChooseBackend();
    EXPECT_EQ(Haptics::backend().Name(), "log");
    Application::SetPlatform(platform);
    Application::SetHeadless(headless);
}

}  // namespace
}  // namespace oto
