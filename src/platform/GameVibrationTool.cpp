/*
 * Passes the game's vibration requests to oto::Haptics and turns JSON pattern texts into the
 * structures it plays. Most play calls first make sure the component exists, because its Update
 * advances the haptics each frame. Pattern texts go through ParsePattern, which caches results by
 * the text itself, failures included; LoadToolPattern adds the replay interval. Wave forms come
 * either from a resource with three parallel lists or from converting a pattern's curves. The
 * config, the instance handle and the pattern cache are process-wide: ResetInstance clears the
 * first, ResetStatics the other two.
 */
#include "src/platform/GameVibrationTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "src/data/GameData.h"

using nlohmann::json;
using oto::HapticPatternEvent;

namespace {

// Bounds on outside input: a pattern is a short touch, never a minute-long buzz.
constexpr float kMaxPatternSeconds = 30.0f;
// Also caps the entries of each wave form list and the points gathered when a pattern is
// converted.
constexpr std::size_t kMaxPatternEvents = 1024;
// Once the cache holds this many texts, it is emptied in full before the next one is stored.
constexpr std::size_t kMaxCachedPatterns = 64;
// Lowest replay interval, in seconds, when it is taken from the pattern's length; a length of 0
// would otherwise allow a replay every frame.
constexpr float kMinToolPatternGap = 0.02f;

// Null until the first use. Loading a new text or resetting destroys the old object, so references
// handed out earlier must not be kept across either.
std::unique_ptr<GameVibrationConfig> g_Config;

bool IsAndroid() {
    return oto::Application::platform() == oto::RuntimePlatform::Android;
}

// A missing key and a value of another type, such as a quoted number, both give nothing; each
// caller decides whether that is an error or a default.
std::optional<float> Number(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return static_cast<float>(value);
}

// Missing and non-text values both become an empty string, which equals none of the type and
// parameter names it is compared with.
std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Both ends are allowed: 0 and 30 pass, while an absent time fails.
bool ValidTime(std::optional<float> t) {
    return t && *t >= 0.0f && *t <= kMaxPatternSeconds;
}

// Reads one pattern text; the reason goes to `error` when it is not a pattern.
std::optional<oto::HapticPattern> ReadPattern(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    auto list = doc.find("Pattern");
    if (list == doc.end() || !list->is_array()) {
        error = "no \"Pattern\" list";
        return std::nullopt;
    }
    oto::HapticPattern pattern;
    // Events, curve points and single parameters all enter here, so the cap counts them together.
    // One event too many rejects the whole pattern instead of cutting it short.
    const auto add = [&](const HapticPatternEvent& e) {
        if (pattern.events.size() >= kMaxPatternEvents) {
            error = "more than " + std::to_string(kMaxPatternEvents) + " events";
            return false;
        }
        pattern.events.push_back(e);
        return true;
    };
    // Shared by curves and single parameters; an unknown id gives nothing and its entry produces
    // no event.
    const auto control = [](const std::string& id) -> std::optional<HapticPatternEvent::Type> {
        if (id == "HapticIntensityControl") return HapticPatternEvent::Type::IntensityControl;
        if (id == "HapticSharpnessControl") return HapticPatternEvent::Type::SharpnessControl;
        return std::nullopt;
    };
    // An element is read by the first key found among Event, ParameterCurve and Parameter; one
    // with none of them is passed over. A malformed element of these three kinds rejects the
    // entire pattern.
    for (const json& element : *list) {
        if (!element.is_object()) {
            error = "a pattern element is not an object";
            return std::nullopt;
        }
        if (auto ev = element.find("Event"); ev != element.end()) {
            // The time is checked before the type, so even an audio event that would be skipped
            // needs a valid one. This check also guarantees that the later dereference of the same
            // time holds a value.
            if (!ev->is_object() || !ValidTime(Number(*ev, "Time"))) {
                error = "an event without a time from 0 to 30 s";
                return std::nullopt;
            }
            const std::string type = Text(*ev, "EventType");
            const bool transient = type == "HapticTransient";
            if (!transient && type != "HapticContinuous") continue;  // audio events
            HapticPatternEvent e;
            e.type = transient ? HapticPatternEvent::Type::Transient : HapticPatternEvent::Type::Continuous;
            e.time = *Number(*ev, "Time");
            if (auto params = ev->find("EventParameters"); params != ev->end()) {
                if (!params->is_array()) {
                    error = "\"EventParameters\" is not a list";
                    return std::nullopt;
                }
                for (const json& p : *params) {
                    // A parameter with an unknown id still needs a numeric value. Known ones are
                    // clamped, so 1.4 becomes 1; those left out keep the event's defaults.
                    const auto value = p.is_object() ? Number(p, "ParameterValue") : std::nullopt;
                    if (!value) {
                        error = "an event parameter without a value";
                        return std::nullopt;
                    }
                    const std::string id = Text(p, "ParameterID");
                    if (id == "HapticIntensity") e.intensity = std::clamp(*value, 0.0f, 1.0f);
                    if (id == "HapticSharpness") e.sharpness = std::clamp(*value, 0.0f, 1.0f);
                }
            }
            if (!transient) {
                const auto duration = Number(*ev, "EventDuration");
                // Unlike a start time, a duration of zero is refused; exactly 30 s is accepted.
                if (!duration || *duration <= 0.0f || *duration > kMaxPatternSeconds) {
                    error = "a continuous event without a duration from 0 to 30 s";
                    return std::nullopt;
                }
                e.duration = *duration;
            }
            if (!add(e)) return std::nullopt;
        } else if (auto curve = element.find("ParameterCurve"); curve != element.end()) {
            // When the curve is not an object, end() merely fills the variable; the test below
            // checks is_object first and so never dereferences it.
            auto points = curve->is_object() ? curve->find("ParameterCurveControlPoints") : curve->end();
            if (!curve->is_object() || points == curve->end() || !points->is_array()) {
                error = "a parameter curve without control points";
                return std::nullopt;
            }
            // Point times count from the curve's start, taken as 0 when absent: a start of 0.5 and
            // a point at 0.1 give 0.6. The sum is what must lie within 0 to 30 s.
            const float start = Number(*curve, "Time").value_or(0.0f);
            const auto type = control(Text(*curve, "ParameterID"));
            for (const json& point : *points) {
                const auto t = point.is_object() ? Number(point, "Time") : std::nullopt;
                const auto value = point.is_object() ? Number(point, "ParameterValue") : std::nullopt;
                if (!value || !t || !ValidTime(start + *t)) {
                    error = "a curve control point without a time from 0 to 30 s or a value";
                    return std::nullopt;
                }
                // Comes after the checks, so a curve with an unknown id must still have
                // well-formed points.
                if (!type) continue;
                HapticPatternEvent e;
                e.type = *type;
                e.time = start + *t;
                // Control events carry their level in the intensity field, sharpness controls
                // included, and the value is not clamped here.
                e.intensity = *value;
                if (!add(e)) return std::nullopt;
            }
        } else if (auto param = element.find("Parameter"); param != element.end()) {
            const auto value = param->is_object() ? Number(*param, "ParameterValue") : std::nullopt;
            // Works like a lone curve point, except that its time is absolute and must be present.
            if (!value || !ValidTime(Number(*param, "Time"))) {
                error = "a dynamic parameter without a time from 0 to 30 s or a value";
                return std::nullopt;
            }
            if (const auto type = control(Text(*param, "ParameterID"))) {
                HapticPatternEvent e;
                e.type = *type;
                e.time = *Number(*param, "Time");
                e.intensity = *value;
                if (!add(e)) return std::nullopt;
            }
        }
    }
    // Start times and durations were each held to 30 s on their own; this bounds the pattern as a
    // whole, since 20 s plus 15 s could still add up to 35.
    if (pattern.Length() > kMaxPatternSeconds) {
        error = "longer than 30 s";
        return std::nullopt;
    }
    return pattern;
}

// "Metadata" -> "Duration" as a number, or as a text that holds one; nothing otherwise.
std::optional<float> MetadataDuration(const std::string& text) {
    // A discarded document is not an object either, so one test covers both malformed text and a
    // wrong root.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto meta = doc.find("Metadata");
    if (meta == doc.end() || !meta->is_object()) return std::nullopt;
    auto d = meta->find("Duration");
    if (d == meta->end()) return std::nullopt;
    if (d->is_number()) {
        const double v = d->get<double>();
        return std::isfinite(v) ? std::optional<float>(static_cast<float>(v)) : std::nullopt;
    }
    if (d->is_string()) {
        const std::string& s = d->get_ref<const std::string&>();
        float v = 0;
        // The whole text must be consumed: "0.25" is accepted, "0.25s" and an empty text are not.
        // The decimal sign is a point whatever the device's locale. Zero and negative values pass;
        // LoadToolPattern deals with them.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec == std::errc() && end == s.data() + s.size() && std::isfinite(v)) return v;
    }
    return std::nullopt;
}

void PlayPreset(oto::HapticPreset preset) {
    // Called only to create the component that drives the timing. Without a world none is created,
    // and the preset is still sent.
    GameVibrationTool::Instance();
    oto::Haptics::PlayPreset(preset);
}

}  // namespace

// ---- GameVibrationConfig ----

GameVibrationConfig& GameVibrationConfig::LoadFromText(const std::string& text) {
    // Built completely before it replaces the shared config, so unreadable text leaves an empty
    // config rather than a null one.
    auto config = std::make_unique<GameVibrationConfig>();
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        oto::Debug::LogError("GameVibrationConfig cannot be read; no preset demo items");
    } else if (auto items = doc.find("AllItems"); items != doc.end() && items->is_array()) {
        for (const json& item : *items) {
            if (!item.is_object()) continue;
            config->AllItems.push_back({Text(item, "Name"), Text(item, "AHAPFile"), Text(item, "Sprite"),
                                        Text(item, "Sound"), Text(item, "WaveForm")});
        }
    }
    // An existing key is left alone, so the first of two equal names wins; items without a name
    // share the empty key. The entries are copies, so later changes to AllItems do not reach them.
    for (const auto& item : config->AllItems) config->PresetItemDic.try_emplace(item.Name, item);
    g_Config = std::move(config);
    return *g_Config;
}

GameVibrationConfig& GameVibrationConfig::Instance() {
    if (g_Config) return *g_Config;
    if (auto text = oto::Resources::LoadText(kResource)) return LoadFromText(text->text);
    // An empty config is kept when the resource is missing, so the load is not tried again until
    // ResetInstance.
    g_Config = std::make_unique<GameVibrationConfig>();
    return *g_Config;
}

void GameVibrationConfig::ResetInstance() {
    g_Config.reset();
    // These repeat the initial values in the class definition; change both places together.
    ComIntensity = 0.9f;
    ComSharpness = 0.3f;
    ComDuration = 0.01f;
}

// ---- GameVibrationTool ----

GameVibrationTool* GameVibrationTool::Instance() {
    // The new component is not taken from AddComponent: the return below relies on Awake having
    // stored it in m_Instance.
    if (!m_Instance && oto::World::CurrentOrNull() != nullptr) {
        oto::GameObject::Create(kObjectName)->AddComponent<GameVibrationTool>();
    }
    return m_Instance.get();
}

void GameVibrationTool::Awake() {
    // The first component stays in charge; a later one removes only itself, not the object it sits
    // on.
    if (m_Instance && m_Instance.get() != this) {
        oto::Destroy(this);
        return;
    }
    m_Instance = this;
}

void GameVibrationTool::Update() {
    oto::Haptics::Update();
}

void GameVibrationTool::OnDestroy() {
    // The comparison keeps a duplicate that is being removed from clearing the handle of the one
    // in charge.
    if (m_Instance.get() == this) m_Instance = nullptr;
}

void GameVibrationTool::ResetStatics() {
    // Only the handle is dropped; the component itself is not destroyed here.
    m_Instance = nullptr;
    s_Patterns.clear();
}

// The pulse is requested after enabling but before disabling, which is why the two branches order
// their calls differently. The setting is not stored here.
void GameVibrationTool::SetShakeToggle(bool pEnable, bool pShake) {
    if (pEnable) {
        oto::Haptics::SetEnabled(true);
        if (pShake) ShakeSuccess();
    } else {
        if (pShake) PlayPreset(oto::HapticPreset::Warning);
        oto::Haptics::SetEnabled(false);
    }
}

void GameVibrationTool::ApplyStoredShakeSetting() {
    SetShakeToggle(GameData::EnableShake(), false);
}

void GameVibrationTool::ShakeSoft() {
    PlayPreset(oto::HapticPreset::SoftImpact);
}

void GameVibrationTool::ShakeSuccess() {
    PlayPreset(oto::HapticPreset::Success);
}

void GameVibrationTool::ShakeMedium() {
    PlayPreset(oto::HapticPreset::MediumImpact);
}

void GameVibrationTool::ShakeHeavy() {
    PlayPreset(oto::HapticPreset::HeavyImpact);
}

void GameVibrationTool::ShakeByType(int pType) {
    // Checked before the cast so that only numbers from 0 up to None become a preset; this relies
    // on None staying the last value of the enum.
    if (pType < 0 || pType > static_cast<int>(oto::HapticPreset::None)) {
        oto::Debug::LogWarning("GameVibrationTool: no preset haptic number " + std::to_string(pType));
        return;
    }
    PlayPreset(static_cast<oto::HapticPreset>(pType));
}

void GameVibrationTool::ShakeByParas(float intensity, float sharpness, bool alsoRumble, bool /*coroutineSupport*/,
                                     int /*controllerID*/) {
    Instance();
    // Both levels are passed on as given, without clamping.
    oto::Haptics::PlayTransient(intensity, sharpness, alsoRumble);
}

void GameVibrationTool::ShakeContinuous(float pIntensity, float pSharpness, float pTime, int /*pType*/) {
    Instance();
    if (IsAndroid()) {
        // The vibrator is driven directly here, so the player's setting is checked here too.
        if (!GameData::EnableShake()) return;
        if (!std::isfinite(pTime) || !std::isfinite(pIntensity)) return;
        // For example, 0.05 s at intensity 0.5 becomes 50 ms at amplitude 128, since 127.5 rounds
        // up. Lengths are held to one hour. Non-finite values are turned away first because
        // clamping does not catch NaN and rounding it has no defined result. Sharpness plays no
        // part on this path.
        const auto ms = static_cast<std::int64_t>(std::llround(std::clamp(pTime, 0.0f, 3600.0f) * 1000.0f));
        const int amplitude = static_cast<int>(std::lround(std::clamp(pIntensity, 0.0f, 1.0f) * 255.0f));
        oto::Haptics::Vibrate(ms, amplitude);  // nothing for a zero length or amplitude
        return;
    }
    oto::Haptics::StartContinuous(pIntensity, pSharpness, pTime);
}

void GameVibrationTool::StopShakeCon() {
    oto::Haptics::Stop();
}

void GameVibrationTool::PlayVibration(const std::string& pText, const oto::RumbleWaveForm* pAsset) {
    // Leaves before parsing, so a malformed text is not reported from here on Android.
    if (IsAndroid()) return;
    Instance();
    if (auto pattern = ParsePattern(pText)) oto::Haptics::PlayPattern(*pattern, pAsset);
}

std::shared_ptr<const oto::HapticPattern> GameVibrationTool::ParsePattern(const std::string& pText,
                                                                          std::string_view source) {
    // A stored null counts as a hit, so a malformed text is neither parsed nor logged again while
    // it stays in the cache.
    if (auto it = s_Patterns.find(pText); it != s_Patterns.end()) return it->second;
    std::string error;
    std::shared_ptr<const oto::HapticPattern> parsed;
    if (auto pattern = ReadPattern(pText, error)) {
        parsed = std::make_shared<const oto::HapticPattern>(std::move(*pattern));
    } else {
        oto::Debug::LogError("GameVibrationTool: the haptic pattern " +
                             (source.empty() ? std::string() : std::string(source) + " ") + "cannot be read (" +
                             error + "); it is not played");
    }
    // Patterns still held elsewhere survive the clearing through their shared pointers. A
    // malformed text met again afterwards is parsed and logged once more.
    if (s_Patterns.size() >= kMaxCachedPatterns) s_Patterns.clear();
    s_Patterns.emplace(pText, parsed);
    return parsed;
}

std::string GameVibrationTool::ToolPatternPath(ToolType pType) {
    std::string path = kToolPatternPath;
    // The 3 is the length of "{0}". The path constant must contain that mark, otherwise replace
    // throws for a position out of range.
    path.replace(path.find("{0}"), 3, ToolTypeName(pType));
    return path;
}

std::optional<GameVibrationTool::ToolPattern> GameVibrationTool::LoadToolPattern(ToolType pType) {
    // Stops types without a usable name before a path is built from them.
    if (ToolTypeName(pType).empty() || pType == ToolType::Null) return std::nullopt;
    const std::string path = ToolPatternPath(pType);
    auto file = oto::Resources::LoadText(path);
    if (!file) return std::nullopt;
    auto pattern = ParsePattern(file->text, path);
    if (!pattern) return std::nullopt;
    ToolPattern result{file, pattern, 0.0f};
    // The parsed pattern does not carry the metadata, so the text is parsed a second time here, on
    // each call and outside the cache.
    const auto duration = MetadataDuration(file->text);
    // A duration of 45 is cut to 30. Zero or below logs a warning and falls back to the pattern's
    // length; an absent or unreadable one falls back silently. A fallback length of 0.005 is
    // raised to 0.02.
    if (duration && *duration > 0.0f) {
        result.duration = std::min(*duration, kMaxPatternSeconds);
    } else {
        if (duration) oto::Debug::LogWarning(path + ": \"Duration\" is not above zero; the pattern's length is used");
        result.duration = std::max(pattern->Length(), kMinToolPatternGap);
    }
    return result;
}

std::shared_ptr<const oto::RumbleWaveForm> GameVibrationTool::LoadRumbleWaveForm(std::string_view pPath) {
    auto file = oto::Resources::LoadText(pPath);
    // A missing resource gives null without a log line; the errors below are for a file that
    // exists but is malformed.
    if (!file) return nullptr;
    const json doc = json::parse(file->text, nullptr, false);
    const auto fail = [&](const std::string& why) {
        oto::Debug::LogError("GameVibrationTool: the wave form " + std::string(pPath) + " cannot be read (" + why +
                             ")");
        return nullptr;
    };
    if (!doc.is_object()) return fail("not a JSON object");
    auto wave = std::make_shared<oto::RumbleWaveForm>();
    // Fills one list and stops at the first bad entry. Values out of range are refused, not
    // clamped: a level of 256 fails the whole file.
    const auto list = [&](const char* key, auto& out, double low, double high) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_array() || it->size() > kMaxPatternEvents) return false;
        for (const json& v : *it) {
            if (!v.is_number()) return false;
            const double d = v.get<double>();
            if (!std::isfinite(d) || d < low || d > high) return false;
            out.push_back(static_cast<typename std::decay_t<decltype(out)>::value_type>(d));
        }
        return true;
    };
    // The duration limit is 30000 ms for each entry, not for their sum.
    if (!list("Durations", wave->durations, 0.0, 1000.0 * kMaxPatternSeconds) ||
        !list("LowFrequencyAmplitudes", wave->lowFrequencyAmplitudes, 0.0, 255.0) ||
        !list("HighFrequencyAmplitudes", wave->highFrequencyAmplitudes, 0.0, 255.0)) {
        return fail("three lists of milliseconds and levels 0..255 expected");
    }
    // Entry i of the three lists describes the same stretch of time, so they must match in length.
    if (wave->lowFrequencyAmplitudes.size() != wave->durations.size() ||
        wave->highFrequencyAmplitudes.size() != wave->durations.size()) {
        return fail("the three lists differ in length");
    }
    return wave;
}

// More lenient than ReadPattern: malformed elements and points are skipped one by one, and only an
// unreadable root or a missing "Pattern" list is logged. In that case the wave form is empty.
oto::RumbleWaveForm GameVibrationTool::AHAPtoRumbleWaveForm(const std::string& AHAPasString, float intensityMultiplier,
                                                            float sharpnessMultiplier) {
    oto::RumbleWaveForm wave;
    const json doc = json::parse(AHAPasString, nullptr, false);
    auto list = doc.is_object() ? doc.find("Pattern") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        oto::Debug::LogError("GameVibrationTool: the haptic pattern cannot be read; no wave form");
        return wave;
    }
    // Control points of both curves on one time line: a point sets its motor's level for the
    // stretch of time that ends at it.
    struct Point {
        float time;
        bool high;
        float value;
    };
    std::vector<Point> points;
    for (const json& element : *list) {
        if (!element.is_object()) continue;
        auto curve = element.find("ParameterCurve");
        if (curve == element.end() || !curve->is_object()) continue;
        const std::string id = Text(*curve, "ParameterID");
        const bool intensity = id == "HapticIntensityControl";
        if (!intensity && id != "HapticSharpnessControl") continue;
        auto cps = curve->find("ParameterCurveControlPoints");
        if (cps == curve->end() || !cps->is_array()) continue;
        for (const json& cp : *cps) {
            // Points beyond the cap are dropped, and the conversion goes on with those already
            // gathered.
            if (!cp.is_object() || points.size() >= kMaxPatternEvents) continue;
            const auto t = Number(cp, "Time");
            const auto v = Number(cp, "ParameterValue");
            if (!ValidTime(t) || !v) continue;
            // Intensity goes to the low-frequency motor and sharpness to the high-frequency one,
            // each scaled by its own multiplier.
            points.push_back({*t, !intensity, *v * (intensity ? intensityMultiplier : sharpnessMultiplier)});
        }
    }
    // The stable sort keeps points of equal time in file order, so the later one in the text sets
    // the level when both address the same motor.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.time < b.time; });
    // The fraction is cut off: 0.5 gives 127 and 1.0 gives 255. Negative levels become 0, as does
    // a product that is no longer finite.
    const auto level = [](float v) {
        return std::isfinite(v) ? std::clamp(static_cast<int>(v * 255.0f), 0, 255) : 0;
    };
    // Both motors start at 0 and hold their last level until a point of their own changes it.
    int low = 0;
    int high = 0;
    float t = 0;
    for (std::size_t i = 0; i < points.size();) {
        const float at = points[i].time;
        // Takes all points of the same time into one step and advances i itself, which is why the
        // outer loop has no increment.
        for (; i < points.size() && points[i].time == at; ++i) (points[i].high ? high : low) = level(points[i].value);
        // With multipliers of 1, intensity 0.5 at 0.25 s and sharpness 1.0 at 0.5 s give durations
        // 250 and 250, low levels 127 and 127, and high levels 0 and 255. A first point at time 0
        // gives a stretch of 0 ms.
        wave.durations.push_back(static_cast<std::int64_t>((at - t) * 1000.0f));
        wave.lowFrequencyAmplitudes.push_back(low);
        wave.highFrequencyAmplitudes.push_back(high);
        t = at;
    }
    return wave;
}
