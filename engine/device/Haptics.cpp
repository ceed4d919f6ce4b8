/*
 * Turns haptic requests into HapticCall values and hands them to one backend: controller motors,
 * recorded vibrator calls or the log. The play methods clean their arguments and go through Send,
 * which drops calls while haptics are off and tracks when the continuous haptic ends. Patterns and
 * rumble wave forms are first laid out as timed calls in a shared queue, which FireDue empties in
 * time order. Update has to be called regularly for queued calls to go out; single haptics are
 * sent at once.
 */
#include "engine/device/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"

namespace oto {

namespace {

// Nothing the game asks for runs longer; a longer request is cut, never an overflow.
constexpr float kMaxSeconds = 3600.0f;

// NaN and infinities become 0, because clamp alone would let NaN through to the integer
// conversions in the backends.
float Unit(float value) {
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

// Returns 0 for a negative, NaN or infinite length, which callers take as "nothing to play"; 5000
// s is cut to 3600 s.
float Seconds(float value) {
    if (!std::isfinite(value) || value <= 0.0f) return 0.0f;
    return std::min(value, kMaxSeconds);
}

struct PresetPulse {
    HapticPreset preset;
    std::string_view name;
    float intensity;
    float sharpness;
    float seconds;
};

// Each preset is one pulse; the notification presets are longer and stronger than the impacts,
// so that they read as "something happened" rather than as a touch.
constexpr std::array<PresetPulse, 10> kPresets = {{
    {HapticPreset::Selection, "Selection", 0.35f, 0.8f, 0.015f},
    {HapticPreset::Success, "Success", 0.75f, 0.5f, 0.12f},
    {HapticPreset::Warning, "Warning", 0.9f, 0.6f, 0.08f},
    {HapticPreset::Failure, "Failure", 1.0f, 0.3f, 0.2f},
    {HapticPreset::LightImpact, "LightImpact", 0.45f, 0.5f, 0.02f},
    {HapticPreset::MediumImpact, "MediumImpact", 0.7f, 0.5f, 0.03f},
    {HapticPreset::HeavyImpact, "HeavyImpact", 1.0f, 0.4f, 0.045f},
    {HapticPreset::RigidImpact, "RigidImpact", 0.85f, 1.0f, 0.015f},
    {HapticPreset::SoftImpact, "SoftImpact", 0.55f, 0.1f, 0.05f},
    {HapticPreset::None, "None", 0.0f, 0.0f, 0.0f},
}};

// A preset that is not in the table gets the last entry, so None must stay last for the fallback
// to be silent.
const PresetPulse& PulseOf(HapticPreset preset) {
    for (const auto& p : kPresets) {
        if (p.preset == preset) return p;
    }
    return kPresets.back();
}

std::string Fixed(float value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
    return buffer;
}

// Rounds to whole milliseconds but never below 1, so a very short pulse is not lost: 0.045 s gives
// 45, and 0.0004 s gives 1 rather than 0.
std::int64_t Milliseconds(float seconds) {
    return std::max<std::int64_t>(1, std::llround(static_cast<double>(seconds) * 1000.0));
}

// Sharpness moves the balance from the heavy low-frequency motor to the buzzing high one.
std::pair<float, float> MotorLevels(float intensity, float sharpness) {
    // Sharpness 0 gives the low motor full intensity and the high one half; sharpness 1 swaps
    // them. HeavyImpact (intensity 1.0, sharpness 0.4) gives low 0.8 and high 0.7.
    return {intensity * (1.0f - 0.5f * sharpness), intensity * (0.5f + 0.5f * sharpness)};
}

// Game-controller rumble on the first attached controller.
class ControllerRumbleBackend : public HapticsBackend {
public:
    // The controller is closed before its subsystem is shut down, since the handle belongs to that
    // subsystem. The subsystem is released only if this object started it.
    ~ControllerRumbleBackend() override {
        if (m_Controller != nullptr) SDL_GameControllerClose(m_Controller);
        if (m_SdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    [[nodiscard]] std::string_view Name() const override { return "controller-rumble"; }

    // This is more than a query: it may start SDL's controller support and open a controller.
    bool PlaysRumble() override { return Controller() != nullptr; }

    // The call goes to the log when it does not ask for rumble, when no controller is open, or
    // when SDL reports that the rumble failed.
    void Play(const HapticCall& call) override {
        SDL_GameController* controller = call.rumble ? Controller() : nullptr;
        if (controller == nullptr || !Rumble(controller, call)) m_Log.Play(call);
    }

private:
    // Reduces each kind of call to two motor levels and a length. A new SDL rumble replaces the
    // one before it, so a continuous update needs no stop first, and a Stop is zero levels for
    // zero time.
    static bool Rumble(SDL_GameController* controller, const HapticCall& call) {
        float low = 0;
        float high = 0;
        float seconds = call.seconds;
        switch (call.kind) {
            case HapticKind::Stop: seconds = 0; break;
            case HapticKind::Rumble:
                low = call.low;
                high = call.high;
                break;
            case HapticKind::Vibrate:
                // A negative amplitude means no strength was given, so both motors run at full;
                // 128 gives about 0.5 on each.
                low = high = call.amplitude < 0 ? 1.0f : static_cast<float>(call.amplitude) / 255.0f;
                break;
            default: std::tie(low, high) = MotorLevels(call.intensity, call.sharpness); break;
        }
        // SDL takes motor levels from 0 to 65535, so 0.8 becomes 52428. Clamping first keeps the
        // value from wrapping in the 16-bit cast.
        const auto level = [](float v) { return static_cast<Uint16>(std::lround(Unit(v) * 65535.0f)); };
        // Milliseconds never returns less than 1, so a zero length has to bypass it.
        const Uint32 ms = seconds > 0 ? static_cast<Uint32>(Milliseconds(seconds)) : 0;
        return SDL_GameControllerRumble(controller, level(low), level(high), ms) == 0;
    }

    // The open controller; re-scans when none is open, so that plugging one in later works.
    SDL_GameController* Controller() {
        // Controller support starts on first use. A failure is remembered, so later calls return
        // at once and the warning is logged a single time.
        if (!m_SdlStarted) {
            if (m_SdlFailed) return nullptr;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
                m_SdlFailed = true;
                Debug::LogWarning(std::string("Haptics: no game-controller support (") + SDL_GetError() +
                                  "); haptics go to the log");
                return nullptr;
            }
            m_SdlStarted = true;
        }
        // A handle to an unplugged controller has to be closed and cleared, or the scan below
        // would not run. The scan follows in this same call, so another attached controller can
        // take over immediately.
        if (m_Controller != nullptr && SDL_GameControllerGetAttached(m_Controller) == SDL_FALSE) {
            SDL_GameControllerClose(m_Controller);
            m_Controller = nullptr;
            Debug::Log("Haptics: the game controller was unplugged; haptics go to the log");
        }
        if (m_Controller == nullptr) {
            const int count = SDL_NumJoysticks();
            for (int i = 0; i < count && m_Controller == nullptr; ++i) {
                // Joystick indexes also cover devices that SDL has no controller mapping for;
                // those are skipped.
                if (SDL_IsGameController(i) == SDL_FALSE) continue;
                m_Controller = SDL_GameControllerOpen(i);
                if (m_Controller != nullptr) {
                    const char* name = SDL_GameControllerName(m_Controller);
                    Debug::Log(std::string("Haptics: rumble on the game controller ") +
                               (name != nullptr ? name : "(unnamed)"));
                }
            }
        }
        return m_Controller;
    }

    // Owned here: opened by Controller, and closed there on unplugging or in the destructor.
    SDL_GameController* m_Controller = nullptr;
    bool m_SdlStarted = false;
    bool m_SdlFailed = false;
    // Takes the calls that the motors cannot play.
    LoggingHapticsBackend m_Log;
};

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    return PulseOf(preset).name;
}

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Transient: return "transient";
        case HapticKind::Preset: return "preset";
        case HapticKind::Continuous: return "continuous";
        case HapticKind::ContinuousUpdate: return "continuous update";
        case HapticKind::Stop: return "stop";
        case HapticKind::Vibrate: return "vibrate";
        case HapticKind::Rumble: return "rumble";
    }
    return "unknown";
}

// Only continuous events add their duration; other events count by their start time. A transient
// at 0.5 s and a continuous one at 0.2 s lasting 0.4 s give 0.6 s. A pattern without events gives
// 0.
float HapticPattern::Length() const {
    float end = 0;
    for (const auto& e : events) {
        end = std::max(end, e.time + (e.type == HapticPatternEvent::Type::Continuous ? e.duration : 0.0f));
    }
    return end;
}

// ---- logging backend ----

std::string LoggingHapticsBackend::Describe(const HapticCall& call) {
    // Stop, Vibrate and Rumble return early with their own fields, and the other kinds share the
    // last line. The Success preset reads "Haptic preset Success: intensity 0.75, sharpness 0.50,
    // duration 0.120 s".
    std::string line = "Haptic ";
    line += HapticKindName(call.kind);
    switch (call.kind) {
        case HapticKind::Stop: return line;
        case HapticKind::Vibrate:
            return line + ": amplitude " + std::to_string(call.amplitude) + ", duration " + Fixed(call.seconds, 3) +
                   " s";
        case HapticKind::Rumble:
            return line + ": low " + Fixed(call.low, 2) + ", high " + Fixed(call.high, 2) + ", duration " +
                   Fixed(call.seconds, 3) + " s";
        case HapticKind::Preset: line += std::string(" ") + std::string(HapticPresetName(call.preset)); break;
        default: break;
    }
    return line + ": intensity " + Fixed(call.intensity, 2) + ", sharpness " + Fixed(call.sharpness, 2) +
           ", duration " + Fixed(call.seconds, 3) + " s";
}

void LoggingHapticsBackend::Play(const HapticCall& call) {
    Debug::Log(Describe(call));
}

// ---- Android vibrator stand-in ----

void AndroidVibratorBackend::OneShot(float seconds, int amplitude) {
    if (seconds <= 0) return;
    // Without amplitude control the strength is replaced by -1, so a weak and a strong request are
    // recorded alike.
    m_Calls.push_back({false, Milliseconds(seconds), m_HasAmplitudeControl ? amplitude : -1});
}

void AndroidVibratorBackend::Play(const HapticCall& call) {
    // The vibrator refuses amplitude 0 (it throws); silence is a cancel or nothing.
    const int amplitude = static_cast<int>(std::lround(Unit(call.intensity) * 255.0f));
    switch (call.kind) {
        case HapticKind::Stop: m_Calls.push_back({true, 0, 0}); break;
        case HapticKind::Vibrate: OneShot(call.seconds, call.amplitude); break;
        case HapticKind::Continuous:
        case HapticKind::ContinuousUpdate:
            // A one-shot cannot change strength while it runs: a new one replaces it.
            if (amplitude > 0) {
                OneShot(call.seconds, amplitude);
            } else {
                // Strength 0 must silence the one-shot that is still running, so it is recorded as
                // a cancel.
                m_Calls.push_back({true, 0, 0});
            }
            break;
        case HapticKind::Transient:
        case HapticKind::Preset:
            // A tap too weak to reach amplitude 1 is dropped without a cancel, so it does not cut
            // off a vibration already running.
            if (amplitude > 0) OneShot(call.seconds, amplitude);
            break;
        case HapticKind::Rumble: break;  // controller wave forms have no meaning for the vibrator
    }
}

// ---- the device ----

std::unique_ptr<HapticsBackend> Haptics::MakeControllerBackend() {
    return std::make_unique<ControllerRumbleBackend>();
}

// Android is tested first, so a headless run set to that platform still gets the vibrator backend.
void Haptics::ChooseBackend() {
    if (Application::platform() == RuntimePlatform::Android) {
        UseBackend(std::make_unique<AndroidVibratorBackend>());
    } else if (!Application::isHeadless()) {
        UseBackend(MakeControllerBackend());
    } else {
        UseBackend(std::make_unique<LoggingHapticsBackend>());
    }
}

// Playback state belongs to the backend that was playing, so the queue and the continuous end are
// cleared with the switch. The old backend is destroyed here, and no Stop is sent to it first.
void Haptics::UseBackend(std::unique_ptr<HapticsBackend> backend) {
    s_Backend = std::move(backend);
    s_ContinuousEnd = -1;
    s_Queue.clear();
    s_Next = 0;
}

// The backend is chosen on first use, so the platform and headless flags should be set before the
// first haptic.
HapticsBackend& Haptics::backend() {
    if (!s_Backend) ChooseBackend();
    return *s_Backend;
}

void Haptics::Reset() {
    s_Backend.reset();
    s_Enabled = true;
    s_ContinuousEnd = -1;
    s_Queue.clear();
    s_Next = 0;
}

void Haptics::SetEnabled(bool on) {
    // Stop has to come before the flag changes, because Send drops even a Stop call once haptics
    // are off.
    if (!on) Stop();
    s_Enabled = on;
}

// Sharper taps are shorter: sharpness 1 gives 0.02 s, 0.5 gives 0.04 s and 0 gives 0.06 s.
float Haptics::TransientSeconds(float sharpness) {
    return 0.02f + 0.04f * (1.0f - Unit(sharpness));
}

void Haptics::Send(const HapticCall& call) {
    if (!s_Enabled) return;
    // A queued update can come due after its haptic was stopped; dropping it here keeps it from
    // starting the vibration again.
    if (call.kind == HapticKind::ContinuousUpdate && !IsContinuousPlaying()) return;
    if (call.kind == HapticKind::Continuous || call.kind == HapticKind::Vibrate) {
        // Vibrate counts as continuous too, so UpdateContinuous and StopContinuous also act on it.
        // The end is set before the backend and the hook run, so the hook already sees the new
        // state.
        s_ContinuousEnd = Time::realtimeAsDouble() + call.seconds;
    } else if (call.kind == HapticKind::Stop) {
        s_ContinuousEnd = -1;
    }
    backend().Play(call);
    if (recordHook) recordHook(call);
}

void Haptics::PlayTransient(float intensity, float sharpness, bool rumble) {
    HapticCall call;
    call.kind = HapticKind::Transient;
    call.intensity = Unit(intensity);
    call.sharpness = Unit(sharpness);
    call.seconds = TransientSeconds(call.sharpness);
    call.rumble = rumble;
    Send(call);
}

void Haptics::PlayPreset(HapticPreset preset) {
    if (preset == HapticPreset::None) return;
    const PresetPulse& pulse = PulseOf(preset);
    HapticCall call;
    call.kind = HapticKind::Preset;
    call.preset = preset;
    call.intensity = pulse.intensity;
    call.sharpness = pulse.sharpness;
    call.seconds = pulse.seconds;
    Send(call);
}

void Haptics::StartContinuous(float intensity, float sharpness, float seconds, bool rumble) {
    HapticCall call;
    call.kind = HapticKind::Continuous;
    call.intensity = Unit(intensity);
    call.sharpness = Unit(sharpness);
    call.seconds = Seconds(seconds);
    call.rumble = rumble;
    // An unusable length returns before Send, so a continuous haptic already running is left
    // alone.
    if (call.seconds <= 0) return;
    Send(call);
}

bool Haptics::UpdateContinuous(float intensity, float sharpness) {
    if (!s_Enabled || !IsContinuousPlaying()) return false;
    HapticCall call;
    call.kind = HapticKind::ContinuousUpdate;
    call.intensity = Unit(intensity);
    call.sharpness = Unit(sharpness);
    // The update carries only the time that is left, so it never extends the haptic: 0.5 s into a
    // 2 s haptic it asks for 1.5 s. Send does not move the stored end for updates.
    call.seconds = static_cast<float>(s_ContinuousEnd - Time::realtimeAsDouble());
    Send(call);
    return true;
}

bool Haptics::IsContinuousPlaying() {
    // A negative end means that nothing was started.
    return s_ContinuousEnd >= 0 && Time::realtimeAsDouble() < s_ContinuousEnd;
}

// Zero time or zero amplitude does nothing. A negative amplitude becomes -1, meaning no strength
// was given, and values over 255 are capped. The matching intensity is filled in as well: 1.0 for
// -1, otherwise amplitude / 255.
void Haptics::Vibrate(std::int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0 || amplitude == 0) return;
    HapticCall call;
    call.kind = HapticKind::Vibrate;
    call.amplitude = amplitude < 0 ? -1 : std::min(amplitude, 255);
    call.intensity = call.amplitude < 0 ? 1.0f : static_cast<float>(call.amplitude) / 255.0f;
    call.sharpness = 0.5f;
    call.seconds = Seconds(static_cast<float>(milliseconds) / 1000.0f);
    Send(call);
}

// Walks the events in time order, carrying the latest control values along, and queues calls at
// absolute times. The caller's pattern is copied, so it is neither reordered nor needed
// afterwards.
void Haptics::Schedule(double start, const HapticPattern& pattern) {
    std::vector<HapticPatternEvent> events = pattern.events;
    // The sort is stable so that events at the same time keep their order: a control listed before
    // a transient affects it, one listed after does not.
    std::stable_sort(events.begin(), events.end(),
                     [](const HapticPatternEvent& a, const HapticPatternEvent& b) { return a.time < b.time; });
    float intensityControl = 1;
    float sharpnessControl = 0;
    // The pattern's own continuous haptic, so that a control change can restrengthen it.
    float baseIntensity = 0;
    float baseSharpness = 0;
    // Measured from the start of the pattern, like time below; -1 means no continuous event has
    // been seen yet.
    float continuousEnd = -1;
    // Intensity control multiplies and sharpness control adds. With controls 0.5 and 0.2, an event
    // of intensity 0.8 and sharpness 0.3 becomes 0.4 and 0.5.
    const auto scaled = [&](HapticCall call, float intensity, float sharpness) {
        call.intensity = Unit(intensity * intensityControl);
        call.sharpness = Unit(sharpness + sharpnessControl);
        return call;
    };
    for (const auto& e : events) {
        const float time = std::max(0.0f, e.time);
        HapticCall call;
        switch (e.type) {
            case HapticPatternEvent::Type::Transient:
                call.kind = HapticKind::Transient;
                call = scaled(call, e.intensity, e.sharpness);
                call.seconds = TransientSeconds(call.sharpness);
                s_Queue.push_back({start + time, call});
                break;
            case HapticPatternEvent::Type::Continuous:
                // An event without a usable length is skipped before it can replace the base
                // values of a haptic still in progress.
                if (Seconds(e.duration) <= 0) break;
                call.kind = HapticKind::Continuous;
                call = scaled(call, e.intensity, e.sharpness);
                call.seconds = Seconds(e.duration);
                baseIntensity = e.intensity;
                baseSharpness = e.sharpness;
                continuousEnd = time + call.seconds;
                s_Queue.push_back({start + time, call});
                break;
            case HapticPatternEvent::Type::IntensityControl:
            case HapticPatternEvent::Type::SharpnessControl:
                // Both controls carry their value in the intensity field; sharpness control may be
                // negative, down to -1.
                if (e.type == HapticPatternEvent::Type::IntensityControl) {
                    intensityControl = Unit(e.intensity);
                } else {
                    sharpnessControl = std::isfinite(e.intensity) ? std::clamp(e.intensity, -1.0f, 1.0f) : 0.0f;
                }
                // Later events pick up the new control value by themselves; only a haptic already
                // running needs an update. For one of intensity 0.8 lasting 1 s, control 0.5 at
                // 0.4 s queues strength 0.4 for the remaining 0.6 s.
                if (time < continuousEnd) {
                    call.kind = HapticKind::ContinuousUpdate;
                    call = scaled(call, baseIntensity, baseSharpness);
                    call.seconds = continuousEnd - time;
                    s_Queue.push_back({start + time, call});
                }
                break;
        }
    }
}

void Haptics::Schedule(double start, const RumbleWaveForm& rumble) {
    const auto level = [](const std::vector<int>& levels, std::size_t i) {
        // A level list shorter than the durations leaves its motor silent for the remaining steps.
        return i < levels.size() ? Unit(static_cast<float>(levels[i]) / 255.0f) : 0.0f;
    };
    double at = start;
    for (std::size_t i = 0; i < rumble.durations.size(); ++i) {
        const float seconds = Seconds(static_cast<float>(rumble.durations[i]) / 1000.0f);
        // An empty step takes no time, but i still moves on, so levels stay matched to durations.
        // Durations 100, 0 and 50 ms start calls at 0 and 0.1 s, with the end at 0.15 s.
        if (seconds <= 0) continue;
        HapticCall call;
        call.kind = HapticKind::Rumble;
        call.low = level(rumble.lowFrequencyAmplitudes, i);
        call.high = level(rumble.highFrequencyAmplitudes, i);
        call.seconds = seconds;
        s_Queue.push_back({at, call});
        at += seconds;
    }
    // The wave form plays once: the motors stop at its end.
    if (!s_Queue.empty()) {
        // PlayPattern clears the queue beforehand, so a queue with entries here means this wave
        // form has at least one step to end.
        HapticCall off;
        off.kind = HapticKind::Rumble;
        s_Queue.push_back({at, off});
    }
}

// Replaces whatever was still queued. The wave form is used only when the backend can play rumble,
// otherwise the pattern is. One time value serves both scheduling and firing, so events at time 0
// go out during this call.
void Haptics::PlayPattern(const HapticPattern& pattern, const RumbleWaveForm* rumble) {
    if (!s_Enabled) return;
    s_Queue.clear();
    s_Next = 0;
    const double now = Time::realtimeAsDouble();
    if (rumble != nullptr && !rumble->empty() && backend().PlaysRumble()) {
        Schedule(now, *rumble);
    } else {
        Schedule(now, pattern);
    }
    FireDue(now);
}

// Leaves the queue alone, so later transients of a pattern still play. The end is cleared even
// when no Stop is sent.
void Haptics::StopContinuous() {
    if (IsContinuousPlaying() && s_Enabled) {
        HapticCall call;
        call.kind = HapticKind::Stop;
        Send(call);
    }
    s_ContinuousEnd = -1;
}

void Haptics::Stop() {
    // Has to be read before the queue is cleared. The queue counts because rumble steps do not set
    // the continuous end, yet the motors may be running.
    const bool running = IsContinuousPlaying() || !s_Queue.empty();
    s_Queue.clear();
    s_Next = 0;
    if (running && s_Enabled) {
        HapticCall call;
        call.kind = HapticKind::Stop;
        Send(call);
    }
    s_ContinuousEnd = -1;
}

void Haptics::FireDue(double now) {
    // A call may stop the playback (through the hook); the queue is re-read each time.
    while (s_Next < s_Queue.size() && s_Queue[s_Next].at <= now + 1e-6) {
        // The call is copied and the index advanced before Send, since the hook may clear or
        // refill the queue. A reference could dangle, and a later increment would skip the first
        // entry of a new queue.
        const HapticCall call = s_Queue[s_Next].call;
        ++s_Next;
        Send(call);
    }
    // A finished queue is emptied, because Stop and Update take a queue with entries as playback
    // in progress.
    if (s_Next >= s_Queue.size()) {
        s_Queue.clear();
        s_Next = 0;
    }
}

// Queued calls go out at the first Update that finds them due, so the time between updates limits
// their precision. After a long frame, several overdue calls are sent in order at once.
void Haptics::Update() {
    if (!s_Enabled || s_Queue.empty()) return;
    FireDue(Time::realtimeAsDouble());
}

}  // namespace oto
