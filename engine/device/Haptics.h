#pragma once
// The haptics device: transient taps, one continuous haptic that can be updated and stopped,
// preset taps, timed patterns and game-controller wave forms, behind a global switch.
//
// One backend renders every call; it is chosen at start-up (ChooseBackend, or lazily on first use):
//   - Android: the vibrator (amplitude 1..255 and a length in milliseconds). The Java side is not
//     wired yet; the stand-in records what it would send.
//   - desktop with a window: game-controller rumble (low- and high-frequency motors) on the first
//     attached controller, opened lazily and re-opened after unplugging; while none is attached,
//     each haptic is written to the log instead.
//   - headless and every other case: the log, one line per haptic.
//
// Timing runs on the frame clock (Time's unscaled time): Update() fires the pattern events that are
// due. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oto {

// The common preset taps. Each one is a single pulse of its own strength, sharpness and length.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

[[nodiscard]] std::string_view HapticPresetName(HapticPreset preset);

enum class HapticKind {
    Transient,         // one short tap
    Preset,            // one of the preset taps
    Continuous,        // start (or restart) the continuous haptic
    ContinuousUpdate,  // new strength for the running continuous haptic
    Stop,              // stop the continuous haptic and anything still buzzing
    Vibrate,           // the Android vibrator's one-shot: amplitude and length
    Rumble             // raw controller motor levels for a while (a wave-form segment)
};

[[nodiscard]] std::string_view HapticKindName(HapticKind kind);

// One call to the backend; also what the recording hook sees.
struct HapticCall {
    HapticKind kind = HapticKind::Transient;
    HapticPreset preset = HapticPreset::None;  // Preset only
    float intensity = 0;                       // 0..1
    float sharpness = 0;                       // 0..1
    float seconds = 0;  // how long the motor runs; for ContinuousUpdate the time left
    int amplitude = 0;  // Vibrate only: 1..255, or -1 for the vibrator's default strength
    float low = 0;      // Rumble only: low-frequency motor 0..1
    float high = 0;     // Rumble only: high-frequency motor 0..1
    bool rumble = true;  // false: the phone's haptics only, never a game controller
};

// A pattern: events at times in seconds from its start. Intensity and sharpness controls change
// the strength of everything that follows (intensity multiplies, sharpness adds), and of the
// pattern's continuous haptic while it runs.
struct HapticPatternEvent {
    enum class Type { Transient, Continuous, IntensityControl, SharpnessControl };
    Type type = Type::Transient;
    float time = 0;
    float intensity = 1;  // the control's value for the two controls
    float sharpness = 0.5f;
    float duration = 0;  // Continuous only
};

struct HapticPattern {
    std::vector<HapticPatternEvent> events;
    // The end of its last event in seconds.
    [[nodiscard]] float Length() const;
};

// A controller wave form: segment i runs the two motors at the given levels (0..255) for
// durations[i] milliseconds. A missing level counts as 0.
struct RumbleWaveForm {
    std::vector<std::int64_t> durations;
    std::vector<int> lowFrequencyAmplitudes;
    std::vector<int> highFrequencyAmplitudes;
    [[nodiscard]] bool empty() const { return durations.empty(); }
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    virtual void Play(const HapticCall& call) = 0;
    // True when controller wave forms reach a motor now (a controller is attached).
    [[nodiscard]] virtual bool PlaysRumble() { return false; }
};

// Writes one line per haptic to the log.
class LoggingHapticsBackend : public HapticsBackend {
public:
    [[nodiscard]] std::string_view Name() const override { return "log"; }
    void Play(const HapticCall& call) override;
    // The line written for a call ("Haptic transient: intensity 0.90, sharpness 0.30, duration 0.031 s").
    [[nodiscard]] static std::string Describe(const HapticCall& call);
};

// The Android vibrator, as the Java bridge will drive it: one-shots with an amplitude and a
// length, and cancel. Only records for now.
class AndroidVibratorBackend : public HapticsBackend {
public:
    struct VibratorCall {
        bool cancel = false;
        std::int64_t milliseconds = 0;
        int amplitude = 0;  // 1..255, or -1 (the default strength) without amplitude control
    };

    explicit AndroidVibratorBackend(bool hasAmplitudeControl = true) : m_HasAmplitudeControl(hasAmplitudeControl) {}
    [[nodiscard]] std::string_view Name() const override { return "android-vibrator"; }
    void Play(const HapticCall& call) override;
    [[nodiscard]] const std::vector<VibratorCall>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

private:
    void OneShot(float seconds, int amplitude);

    bool m_HasAmplitudeControl;
    std::vector<VibratorCall> m_Calls;
};

class Haptics {
public:
    // Picks the backend for this platform (see the top of this file) and drops the old one.
    static void ChooseBackend();
    // Installs a backend of the caller's own (tests, a platform port).
    static void UseBackend(std::unique_ptr<HapticsBackend> backend);
    // The controller-rumble backend (desktop with a window).
    [[nodiscard]] static std::unique_ptr<HapticsBackend> MakeControllerBackend();
    // The active backend; chosen now if none is yet.
    [[nodiscard]] static HapticsBackend& backend();
    // Drops the backend and every running haptic, and switches haptics back on (tests).
    static void Reset();

    // The global switch. Off stops whatever runs and silences every later call until on.
    static void SetEnabled(bool on);
    [[nodiscard]] static bool enabled() { return s_Enabled; }

    static void PlayTransient(float intensity, float sharpness, bool rumble = true);
    static void PlayPreset(HapticPreset preset);
    // Starts the continuous haptic for `seconds` (replacing one that runs).
    static void StartContinuous(float intensity, float sharpness, float seconds, bool rumble = true);
    // Changes the running continuous haptic; false when none runs.
    static bool UpdateContinuous(float intensity, float sharpness);
    [[nodiscard]] static bool IsContinuousPlaying();
    // Stops the continuous haptic (a pattern plays on).
    static void StopContinuous();
    // The vibrator's one-shot (1..255, or -1 for the default strength); other backends play it
    // as a continuous haptic of that strength. Lengths of zero or less and amplitude 0 play nothing.
    static void Vibrate(std::int64_t milliseconds, int amplitude);
    // Plays a pattern from now, replacing one that plays. When `rumble` has segments and the
    // backend has a controller attached, the controller plays the wave form instead of the events.
    static void PlayPattern(const HapticPattern& pattern, const RumbleWaveForm* rumble = nullptr);
    [[nodiscard]] static bool IsPatternPlaying() { return !s_Queue.empty(); }
    // Stops the continuous haptic, the pattern and the wave form.
    static void Stop();

    // Fires what is due; called once per frame.
    static void Update();

    // How long a transient tap runs the motors: sharp taps are shorter.
    [[nodiscard]] static float TransientSeconds(float sharpness);

    // Sees every call that reaches the backend (tests, the debug tools).
    static inline std::function<void(const HapticCall&)> recordHook;

private:
    struct Timed {
        double at;
        HapticCall call;
    };
    static void Send(const HapticCall& call);
    static void FireDue(double now);
    static void Schedule(double start, const HapticPattern& pattern);
    static void Schedule(double start, const RumbleWaveForm& rumble);

    static inline std::unique_ptr<HapticsBackend> s_Backend;
    static inline bool s_Enabled = true;
    static inline double s_ContinuousEnd = -1;  // frame clock; a continuous haptic runs until then
    static inline std::vector<Timed> s_Queue;   // pattern or wave form, in time order
    static inline std::size_t s_Next = 0;
};

}  // namespace oto
