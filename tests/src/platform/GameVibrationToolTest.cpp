/*
 * Drives the vibration tool through its static calls and checks what arrives at the haptics
 * device. A record hook copies each call that gets through into the fixture's list, which the
 * tests read and clear between phases. Presets and taps arrive within the call itself, while
 * patterns play over time and need the world to be stepped. Faulty pattern, wave and config texts
 * are judged by the log and by an empty result. The backend, the hook, the tool's statics and the
 * config are shared by the whole process, so they are reset before and after each test.
 */
#include "src/platform/GameVibrationTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Haptics.h"
#include "src/data/GameData.h"
#include "tests/support/GameTestFixture.h"

namespace {

using oto::HapticCall;
using oto::HapticKind;
using oto::HapticPreset;

// Haptics go to the log backend with the switch on; every call that reaches the device is kept.
class GameVibrationToolTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The reset has to come before the backend and the hook are installed, since it clears the
        // hook and would undo the setup.
        ResetHaptics();
        oto::Haptics::UseBackend(std::make_unique<oto::LoggingHapticsBackend>());
        oto::Haptics::recordHook = [this](const HapticCall& call) { calls.push_back(call); };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed. Resetting before the base teardown also means that nothing sent while the
        // world closes is recorded.
        ResetHaptics();
        GameTestFixture::TearDown();
    }
    static void ResetHaptics() {
        // Dropped first, so that whatever the following resets send does not land in the list.
        oto::Haptics::recordHook = nullptr;
        oto::Haptics::Reset();
        GameVibrationTool::ResetStatics();
        GameVibrationConfig::ResetInstance();
    }
    [[nodiscard]] int ErrorsMentioning(const std::string& text) { return log().Count(text); }

    // Holds the recorded calls in order of arrival. Tests that check several phases clear it in
    // between, so that indexes and counts refer to the current phase alone.
    std::vector<HapticCall> calls;
};

// Two taps 0.2 s apart. The first states its strength and the second leaves it out, so the default
// can be checked as well.
const char* kTwoTaps = R"({"Metadata": {"Duration": 0.3}, "Pattern": [
    {"Event": {"Time": 0.0, "EventType": "HapticTransient", "EventParameters": [
        {"ParameterID": "HapticIntensity", "ParameterValue": 0.5}]}},
    {"Event": {"Time": 0.2, "EventType": "HapticTransient"}}]})";

TEST_F(GameVibrationToolTest, EachPresetReachesTheDeviceAsItsPreset) {
    struct Case {
        const char* what;
        std::function<void()> play;
        std::optional<HapticPreset> expected;  // nothing: no haptic at all
    };
    // Numbers 0 to 8 each select a preset, and the named shortcuts must reach the same presets as
    // their numbers: ShakeSoft equals 8 and ShakeHeavy equals 6. Numbers 9, 10 and -1 must stay
    // silent.
    const std::vector<Case> cases = {
        {"ShakeSoft", [] { GameVibrationTool::ShakeSoft(); }, HapticPreset::SoftImpact},
        {"ShakeSuccess", [] { GameVibrationTool::ShakeSuccess(); }, HapticPreset::Success},
        {"ShakeMedium", [] { GameVibrationTool::ShakeMedium(); }, HapticPreset::MediumImpact},
        {"ShakeHeavy", [] { GameVibrationTool::ShakeHeavy(); }, HapticPreset::HeavyImpact},
        {"ShakeByType 0", [] { GameVibrationTool::ShakeByType(0); }, HapticPreset::Selection},
        {"ShakeByType 1", [] { GameVibrationTool::ShakeByType(1); }, HapticPreset::Success},
        {"ShakeByType 2", [] { GameVibrationTool::ShakeByType(2); }, HapticPreset::Warning},
        {"ShakeByType 3", [] { GameVibrationTool::ShakeByType(3); }, HapticPreset::Failure},
        {"ShakeByType 4", [] { GameVibrationTool::ShakeByType(4); }, HapticPreset::LightImpact},
        {"ShakeByType 5", [] { GameVibrationTool::ShakeByType(5); }, HapticPreset::MediumImpact},
        {"ShakeByType 6", [] { GameVibrationTool::ShakeByType(6); }, HapticPreset::HeavyImpact},
        {"ShakeByType 7", [] { GameVibrationTool::ShakeByType(7); }, HapticPreset::RigidImpact},
        {"ShakeByType 8", [] { GameVibrationTool::ShakeByType(8); }, HapticPreset::SoftImpact},
        {"ShakeByType 9", [] { GameVibrationTool::ShakeByType(9); }, std::nullopt},
        {"ShakeByType 10", [] { GameVibrationTool::ShakeByType(10); }, std::nullopt},
        {"ShakeByType -1", [] { GameVibrationTool::ShakeByType(-1); }, std::nullopt},
    };
    for (const auto& c : cases) {
        calls.clear();
        c.play();
        // With nothing expected there is no first call to look at, so the case ends before the
        // list is indexed.
        if (!c.expected) {
            EXPECT_TRUE(calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].kind, HapticKind::Preset) << c.what;
        EXPECT_EQ(calls[0].preset, *c.expected) << c.what;
        EXPECT_TRUE(calls[0].rumble) << c.what;
    }
    // Unknown numbers are reported and not just ignored. The log is checked for 10 and -1 alone;
    // for 9 the test asks only for silence.
    EXPECT_TRUE(log().Contains("no preset haptic number 10"));
    EXPECT_TRUE(log().Contains("no preset haptic number -1"));
}

TEST_F(GameVibrationToolTest, ShakeByParasIsOneTransientTap) {
    GameVibrationTool::ShakeByParas(GameVibrationConfig::ComIntensity, GameVibrationConfig::ComSharpness, true, false,
                                    -1);
    // The third argument decides the rumble flag of the recorded call: true in the first call and
    // false here.
    GameVibrationTool::ShakeByParas(0.9f, 0.9f, false);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, HapticKind::Transient);
    EXPECT_FLOAT_EQ(calls[0].intensity, 0.9f);
    EXPECT_FLOAT_EQ(calls[0].sharpness, 0.3f);
    EXPECT_TRUE(calls[0].rumble);
    EXPECT_FALSE(calls[1].rumble);
}

TEST_F(GameVibrationToolTest, VibrationToggleGivesOnePulseThenSilence) {
    GameVibrationTool::SetShakeToggle(false, true);
    // The Warning pulse is recorded although haptics read as off straight afterwards, so it has to
    // go out before the switch closes; in the other order the player would feel nothing.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].preset, HapticPreset::Warning);
    EXPECT_FALSE(oto::Haptics::enabled());
    GameVibrationTool::ShakeSuccess();
    GameVibrationTool::ShakeByParas(1, 1);
    GameVibrationTool::ShakeContinuous(1, 1, 1);
    GameVibrationTool::PlayVibration(kTwoTaps, nullptr);
    // Gives a wrongly started pattern time to show itself, as the second tap would come 0.2 s
    // after the first.
    Step(30);
    EXPECT_EQ(calls.size(), 1u);

    GameVibrationTool::SetShakeToggle(true, true);
    ASSERT_EQ(calls.size(), 2u);
    // Switching on works the other way round: the switch has to open first, or its own Success
    // pulse would be swallowed.
    EXPECT_EQ(calls[1].preset, HapticPreset::Success);
    EXPECT_TRUE(oto::Haptics::enabled());

    // The stored setting is applied without a pulse.
    calls.clear();
    GameData::SetEnableShake(false);
    GameVibrationTool::ApplyStoredShakeSetting();
    EXPECT_FALSE(oto::Haptics::enabled());
    GameData::SetEnableShake(true);
    GameVibrationTool::ApplyStoredShakeSetting();
    EXPECT_TRUE(oto::Haptics::enabled());
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameVibrationToolTest, ContinuousOnAndroidUsesTheVibratorOnlyWhenTheSettingIsOn) {
    // Before the platform is changed, a continuous shake passes on intensity, sharpness and length
    // as given. On Android the same call becomes a plain vibration, which is checked by amplitude
    // and length.
    GameVibrationTool::ShakeContinuous(0.6f, 0.2f, 1.5f, 4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, HapticKind::Continuous);
    EXPECT_FLOAT_EQ(calls[0].intensity, 0.6f);
    EXPECT_FLOAT_EQ(calls[0].sharpness, 0.2f);
    EXPECT_FLOAT_EQ(calls[0].seconds, 1.5f);
    GameVibrationTool::StopShakeCon();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, HapticKind::Stop);

    calls.clear();
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    GameVibrationTool::ShakeContinuous(0.5f, 0.2f, 1.5f, 4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, HapticKind::Vibrate);
    // Intensity scales to 255 and is rounded: 0.5 * 255 = 127.5 gives 128.
    EXPECT_EQ(calls[0].amplitude, 128);
    EXPECT_FLOAT_EQ(calls[0].seconds, 1.5f);
    GameVibrationTool::StopShakeCon();
    EXPECT_EQ(calls.back().kind, HapticKind::Stop);

    // An intensity out of range never gives the vibrator an amplitude it refuses.
    calls.clear();
    GameVibrationTool::ShakeContinuous(3.0f, 0.2f, 0.5f);
    GameVibrationTool::ShakeContinuous(0.0f, 0.2f, 0.5f);
    GameVibrationTool::ShakeContinuous(0.5f, 0.2f, -2.0f);
    // Three calls give one vibration: 3.0 is limited to 255, while zero intensity and a negative
    // length send nothing at all.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].amplitude, 255);

    calls.clear();
    // Only the stored setting changes here, without ApplyStoredShakeSetting, so the silence shows
    // that the Android path reads the setting itself when called.
    GameData::SetEnableShake(false);
    GameVibrationTool::ShakeContinuous(0.5f, 0.2f, 1.5f, 4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameVibrationToolTest, EveryToolHasAShortPatternThatPlays) {
    // One wave form serves every tool, so it is loaded once and handed to each pattern below.
    const auto wave = GameVibrationTool::LoadRumbleWaveForm(GameVibrationTool::kToolWaveAssetPath);
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->empty());
    for (ToolType type : AllToolTypes()) {
        const std::string name(ToolTypeName(type));
        const auto tool = GameVibrationTool::LoadToolPattern(type);
        ASSERT_TRUE(tool.has_value()) << name;
        // The tool's name is part of the resource path, so renaming a tool also means renaming its
        // pattern file.
        EXPECT_EQ(tool->file->path, "_Vibration/Rumble_" + name);
        ASSERT_FALSE(tool->pattern->events.empty()) << name;
        // The upper bound keeps the gap between repeats short enough for a tool in use; the small
        // allowance on the length below absorbs float rounding.
        EXPECT_GT(tool->duration, 0.1f) << name;
        EXPECT_LE(tool->duration, 0.5f) << name;
        // A pattern that outlasts its gap would be cut each time the tool plays it again.
        EXPECT_LE(tool->pattern->Length(), tool->duration + 1e-4f) << name;

        calls.clear();
        GameVibrationTool::PlayVibration(tool->file->text, wave.get());
        ASSERT_FALSE(calls.empty()) << name;
        // Waits for the pattern to end, so that its late events do not fall into the next tool's
        // list. Sixty steps are the limit, and a pattern still playing then fails the test.
        ASSERT_TRUE(StepUntil([] { return !oto::Haptics::IsPatternPlaying(); }, 60).has_value()) << name;
        for (const auto& call : calls) EXPECT_GT(call.intensity, 0.0f) << name;
    }
    EXPECT_EQ(ErrorsMentioning("cannot be read"), 0);
    // Null has no pattern and must give nothing. The loop above requires a pattern for each type
    // it visits, so AllToolTypes has to leave Null out.
    EXPECT_FALSE(GameVibrationTool::LoadToolPattern(ToolType::Null).has_value());
}

TEST_F(GameVibrationToolTest, MalformedPatternIsLoggedOnceAndNeverPlayed) {
    // Each text is meant to fail for one reason: wrong outer shape, a missing or mistyped field,
    // or a number out of bounds. 1e400 is too large for a double, a continuous event needs a
    // duration, and 3600 s or a curve point at 99 s is refused as too long.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[1, 2]",
        R"({"Metadata": {}})",
        R"({"Pattern": 3})",
        R"({"Pattern": [7]})",
        R"({"Pattern": [{"Event": {"EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": "0", "EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": -1, "EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": 1e400, "EventType": "HapticTransient"}}]})",
        R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticContinuous"}}]})",
        R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticContinuous", "EventDuration": 3600}}]})",
        R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient", "EventParameters": {}}}]})",
        R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient",
            "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": "loud"}]}}]})",
        R"({"Pattern": [{"ParameterCurve": {"ParameterID": "HapticIntensityControl"}}]})",
        R"({"Pattern": [{"ParameterCurve": {"ParameterID": "HapticIntensityControl",
            "ParameterCurveControlPoints": [{"Time": 99, "ParameterValue": 1}]}}]})",
        R"({"Pattern": [{"Parameter": {"ParameterID": "HapticIntensityControl", "Time": 0}}]})",
    };
    for (const auto& text : bad) {
        log().Clear();
        calls.clear();
        GameVibrationTool::PlayVibration(text, nullptr);
        // Played a second time on purpose: a tool repeats its pattern, and a bad one must not fill
        // the log on each repeat. The log is cleared for each text, so the count of one also shows
        // that every new text gets its own report.
        GameVibrationTool::PlayVibration(text, nullptr);
        Step(2);
        EXPECT_TRUE(calls.empty()) << text;
        EXPECT_EQ(ErrorsMentioning("cannot be read"), 1) << text;
        // Parsing directly comes after the count has been read, so a line it might log cannot
        // disturb that check.
        EXPECT_EQ(GameVibrationTool::ParsePattern(text), nullptr) << text;
    }

    // Audio events, unknown parameters and other curves are skipped, not faults.
    log().Clear();
    const auto fine = GameVibrationTool::ParsePattern(R"({"Pattern": [
        {"Event": {"Time": 0, "EventType": "AudioCustom", "EventWaveformPath": "x.wav"}},
        {"Event": {"Time": 0, "EventType": "HapticTransient",
                   "EventParameters": [{"ParameterID": "HapticAttackTime", "ParameterValue": 1}]}},
        {"ParameterCurve": {"ParameterID": "AudioVolumeControl", "ParameterCurveControlPoints": []}},
        {"Comment": "ignored"}]})");
    ASSERT_NE(fine, nullptr);
    // The audio event is dropped, but the tap stays although its only parameter is unknown. The
    // empty log shows that skipping these entries raises no warning either.
    EXPECT_EQ(fine->events.size(), 1u);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(GameVibrationToolTest, ToolPatternFileFaultsAndItsGap) {
    // Works on a copy of the resources, so the files written below do not touch the real ones.
    // Nothing is requested for the copy, which is why Swab has no pattern here.
    UseResourceCopy({});
    WriteResource("_Vibration/Rumble_Spoon.json", "{ \"Pattern\": [ ");
    EXPECT_FALSE(GameVibrationTool::LoadToolPattern(ToolType::Spoon).has_value());
    // The report names the resource path without the .json ending, in the form used for loading.
    EXPECT_EQ(ErrorsMentioning("_Vibration/Rumble_Spoon cannot be read"), 1);
    EXPECT_FALSE(GameVibrationTool::LoadToolPattern(ToolType::Swab).has_value()) << "no file, no pattern";

    // The single event lasts 0.15 s, which is also the whole pattern's length and so the gap
    // expected when the metadata gives no usable one.
    const std::string body = R"("Pattern": [{"Event": {"Time": 0, "EventType": "HapticContinuous",
                                           "EventDuration": 0.15}}])";
    struct Case {
        std::string metadata;
        float gap;
    };
    // A number written as text is accepted, so "0.25" gives 0.25. Unreadable, zero, negative and
    // missing durations all fall back to 0.15.
    const std::vector<Case> cases = {
        {R"({"Duration": 0.3})", 0.3f},
        {R"({"Duration": "0.25"})", 0.25f},
        {R"({"Duration": "soon"})", 0.15f},  // unreadable: the pattern's own length
        {R"({"Duration": 0})", 0.15f},       // a zero gap would restart the pattern every frame
        {R"({"Duration": -4})", 0.15f},
        {R"({})", 0.15f},
    };
    for (const auto& c : cases) {
        // The same file is rewritten for each case, so loading has to follow its current content;
        // a result kept from the first round would give 0.3 every time.
        WriteResource("_Vibration/Rumble_Clip.json", "{\"Metadata\": " + c.metadata + ", " + body + "}");
        const auto tool = GameVibrationTool::LoadToolPattern(ToolType::Clip);
        ASSERT_TRUE(tool.has_value()) << c.metadata;
        EXPECT_FLOAT_EQ(tool->duration, c.gap) << c.metadata;
    }

    WriteResource("_Vibration/RumbleToolWaveAsset.json", R"({"Durations": [10, 20], "LowFrequencyAmplitudes": [1],
                                                            "HighFrequencyAmplitudes": [1, 2]})");
    // Two durations need two amplitudes for each motor. Here the low list has one entry, so the
    // whole wave form is refused and not padded or cut.
    EXPECT_EQ(GameVibrationTool::LoadRumbleWaveForm(GameVibrationTool::kToolWaveAssetPath), nullptr);
    EXPECT_EQ(ErrorsMentioning("RumbleToolWaveAsset cannot be read"), 1);
}

TEST_F(GameVibrationToolTest, ToolObjectDrivesPatternTiming) {
    // Looks in the world and not through Instance(), because Instance() makes the object when
    // there is none and would spoil the check.
    EXPECT_EQ(world().Find(GameVibrationTool::kObjectName), nullptr);
    GameVibrationTool::PlayVibration(kTwoTaps, nullptr);
    ASSERT_NE(GameVibrationTool::Instance(), nullptr);
    EXPECT_EQ(GameVibrationTool::Instance()->gameObject()->name(), GameVibrationTool::kObjectName);
    // The tap at time 0 plays inside the call, before any step.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].intensity, 0.5f);
    // Brackets the second tap: nothing new after 11 steps, and present after 13. The spare step
    // keeps the check from depending on how 0.2 s rounds.
    Step(11);
    EXPECT_EQ(calls.size(), 1u);
    Step(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[1].intensity, 1.0f);  // the format's default strength

    // A second use finds the same object; the next launch makes a new one.
    GameVibrationTool* first = GameVibrationTool::Instance();
    GameVibrationTool::ShakeSoft();
    EXPECT_EQ(GameVibrationTool::Instance(), first);
    EXPECT_EQ(world().FindObjectsOfType<GameVibrationTool>().size(), 1u);
    Relaunch();
    // Counted before Instance() is called again, since that call creates the new object.
    EXPECT_EQ(world().FindObjectsOfType<GameVibrationTool>().size(), 0u);
    EXPECT_NE(GameVibrationTool::Instance(), nullptr);
}

TEST_F(GameVibrationToolTest, AndroidReceivesNoPattern) {
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    GameVibrationTool::PlayVibration(kTwoTaps, nullptr);
    // Long enough for both taps, as the second one comes within 13 steps on other platforms. This
    // shows the pattern is dropped and not just late.
    Step(20);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameVibrationToolTest, PatternCurvesBecomeOneRumbleTimeLine) {
    const auto wave = GameVibrationTool::AHAPtoRumbleWaveForm(R"({"Pattern": [
        {"Event": {"Time": 0, "EventType": "HapticTransient"}},
        {"ParameterCurve": {"ParameterID": "HapticIntensityControl", "Time": 0, "ParameterCurveControlPoints": [
            {"Time": 0, "ParameterValue": 0.5}, {"Time": 0.1, "ParameterValue": 1.0}]}},
        {"ParameterCurve": {"ParameterID": "HapticSharpnessControl", "Time": 0, "ParameterCurveControlPoints": [
            {"Time": 0.05, "ParameterValue": 0.2}]}}]})",
                                                              1.0f, 0.5f);
    // The curve points at 0, 50 and 100 ms merge into one line, and each duration is the time
    // since the point before it: 0, 50, 50. The tap event adds no point.
    EXPECT_EQ(wave.durations, (std::vector<std::int64_t>{0, 50, 50}));
    // Intensity drives the low motor: 0.5 * 255 = 127.5 is cut to 127. At 50 ms, where only
    // sharpness has a point, the last value is held; blending towards 1.0 would give about 191.
    EXPECT_EQ(wave.lowFrequencyAmplitudes, (std::vector<int>{127, 127, 255}));
    // Sharpness drives the high motor, scaled by the second multiplier: 0.2 * 0.5 * 255 = 25.5 is
    // cut to 25. It is 0 before its first point and holds 25 after it.
    EXPECT_EQ(wave.highFrequencyAmplitudes, (std::vector<int>{0, 25, 25}));

    const auto none = GameVibrationTool::AHAPtoRumbleWaveForm(R"({"Pattern": [
        {"ParameterCurve": {"ParameterID": "AudioVolumeControl", "ParameterCurveControlPoints": [
            {"Time": 0.1, "ParameterValue": 1.0}]}}]})",
                                                              1.0f, 1.0f);
    // A curve for neither motor gives no points, so all three lists stay empty and keep equal
    // lengths.
    EXPECT_TRUE(none.durations.empty());
    EXPECT_TRUE(none.lowFrequencyAmplitudes.empty());
    EXPECT_TRUE(none.highFrequencyAmplitudes.empty());

    // Multipliers beyond 1 saturate the motors instead of wrapping.
    const auto loud = GameVibrationTool::AHAPtoRumbleWaveForm(R"({"Pattern": [
        {"ParameterCurve": {"ParameterID": "HapticIntensityControl", "ParameterCurveControlPoints": [
            {"Time": 0.1, "ParameterValue": 1.0}]}}]})",
                                                              4.0f, 1.0f);
    // 1.0 * 4 * 255 = 1020 is limited to 255. The curve gives no start time of its own and is
    // still accepted.
    EXPECT_EQ(loud.lowFrequencyAmplitudes, (std::vector<int>{255}));
    // Unreadable text gives an empty wave form and a log line, so callers test empty() and not for
    // null.
    EXPECT_TRUE(GameVibrationTool::AHAPtoRumbleWaveForm("oops", 1, 1).empty());
    EXPECT_TRUE(log().Contains("cannot be read; no wave form"));
}

TEST_F(GameVibrationToolTest, ConfigKeepsTheFirstItemOfEachName) {
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComIntensity, 0.9f);
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComSharpness, 0.3f);
    EXPECT_FLOAT_EQ(GameVibrationConfig::ComDuration, 0.01f);
    const auto& config = GameVibrationConfig::LoadFromText(R"({"AllItems": [
        {"Name": "Tap", "AHAPFile": "_Vibration/Rumble_Clip"}, {"Name": "Tap", "AHAPFile": "other"}, 3]})");
    // Both items named Tap stay in the list, and the bare 3 is skipped without spoiling the rest.
    // The lookup by name keeps the first, so a later duplicate cannot redirect it to "other".
    EXPECT_EQ(config.AllItems.size(), 2u);
    ASSERT_EQ(config.PresetItemDic.count("Tap"), 1u);
    EXPECT_EQ(config.PresetItemDic.at("Tap").AHAPFile, "_Vibration/Rumble_Clip");
    // Text that cannot be parsed gives a config without items, plus a log line, so the caller
    // still has something to read.
    EXPECT_TRUE(GameVibrationConfig::LoadFromText("{").AllItems.empty());
    EXPECT_TRUE(log().Contains("GameVibrationConfig cannot be read"));
}

}  // namespace
