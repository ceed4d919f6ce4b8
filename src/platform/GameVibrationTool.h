#pragma once
// The game's only door to haptics: preset taps when a tool touches or finishes an obstacle, a
// success pulse when a tool is done, one-shot and continuous vibrations with intensity and
// sharpness, and tool patterns written in the haptic pattern JSON format (AHAP):
//
//   { "Version": 1.0,
//     "Metadata": { "Project": "Otoclinic", "Description": "...", "Duration": 0.25 },
//     "Pattern": [
//       { "Event": { "Time": 0.0, "EventType": "HapticTransient",
//                    "EventParameters": [ { "ParameterID": "HapticIntensity", "ParameterValue": 0.8 },
//                                         { "ParameterID": "HapticSharpness", "ParameterValue": 0.4 } ] } },
//       { "Event": { "Time": 0.05, "EventType": "HapticContinuous", "EventDuration": 0.2,
//                    "EventParameters": [ ... ] } },
//       { "ParameterCurve": { "ParameterID": "HapticIntensityControl", "Time": 0.0,
//                             "ParameterCurveControlPoints": [ { "Time": 0.1, "ParameterValue": 0.5 } ] } } ] }
//
// "Metadata" -> "Duration" is how long a tool waits before it plays its pattern again. Audio events
// and unknown parameters are skipped; curve control points act as steps. A text that is not such a
// pattern is logged once and never played.
//
// The component itself only drives the haptics device's timing each frame; it is created on first
// use on an object named "GameVibrationTool" and goes with its scene.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/Haptics.h"
#include "src/tools/ToolType.h"

// One of the designers' preset demo items (resource paths).
struct GameVibrationItem {
    std::string Name;
    std::string AHAPFile;
    std::string Sprite;
    std::string Sound;
    std::string WaveForm;
};

// Tuning of the tools' common tap, and the designers' demo list from the resource
// "GameVibrationConfig" (loaded on first use and kept).
class GameVibrationConfig {
public:
    static constexpr const char* kResource = "GameVibrationConfig";

    // Shared by every tool, not part of the asset.
    static inline float ComIntensity = 0.9f;
    static inline float ComSharpness = 0.3f;
    static inline float ComDuration = 0.01f;  // seconds before a tool may tap again

    std::vector<GameVibrationItem> AllItems;
    std::map<std::string, GameVibrationItem> PresetItemDic;  // the first item of each name

    static GameVibrationConfig& Instance();
    static GameVibrationConfig& LoadFromText(const std::string& json);
    // Drops the asset and puts the shared values back to their defaults.
    static void ResetInstance();
};

class GameVibrationTool : public oto::Component {
public:
    static constexpr const char* kObjectName = "GameVibrationTool";
    static constexpr const char* kToolPatternPath = "_Vibration/Rumble_{0}";
    static constexpr const char* kToolWaveAssetPath = "_Vibration/RumbleToolWaveAsset";

    // Null when no world runs.
    static GameVibrationTool* Instance();

    // On: haptics on, then "success" when pShake. Off: "warning" first when pShake, then haptics off.
    static void SetShakeToggle(bool pEnable, bool pShake);
    // The player's stored vibration setting ("EnableShake"), applied without a feedback pulse.
    static void ApplyStoredShakeSetting();
    static void ShakeSoft();
    static void ShakeSuccess();
    static void ShakeMedium();
    static void ShakeHeavy();
    // 0 selection, 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy, 7 rigid,
    // 8 soft impact, 9 none. Any other number is logged and plays nothing.
    static void ShakeByType(int pType);
    // One transient tap; the controller rumbles too when alsoRumble. Every controller id reaches
    // the one controller the device drives.
    static void ShakeByParas(float intensity, float sharpness, bool alsoRumble = true, bool coroutineSupport = false,
                             int controllerID = -1);
    // On Android only while the player's vibration setting is on: the vibrator for pTime seconds at
    // an amplitude of pIntensity * 255. Elsewhere a continuous haptic of pIntensity and pSharpness.
    // pType is the preset of devices without continuous haptics (none here).
    static void ShakeContinuous(float pIntensity, float pSharpness, float pTime, int pType = 4);
    // Stops a continuous haptic, controller rumble and pattern included.
    static void StopShakeCon();
    // Plays a pattern text; a controller plays pAsset's wave form instead when one is attached.
    // Android receives no pattern.
    static void PlayVibration(const std::string& pText, const oto::RumbleWaveForm* pAsset);
    // The pattern's intensity and sharpness curves as a controller wave form (the vibration test
    // screen). Both curves share one time line, so the three lists have the same length.
    static oto::RumbleWaveForm AHAPtoRumbleWaveForm(const std::string& AHAPasString, float intensityMultiplier,
                                                    float sharpnessMultiplier);

    // The pattern in a text, parsed once per distinct text; null (logged once) when malformed.
    // `source` names the text in that log line.
    static std::shared_ptr<const oto::HapticPattern> ParsePattern(const std::string& pText,
                                                                  std::string_view source = {});

    // A tool's pattern resource ("_Vibration/Rumble_Spoon").
    struct ToolPattern {
        std::shared_ptr<oto::TextAsset> file;
        std::shared_ptr<const oto::HapticPattern> pattern;
        float duration = 0;  // seconds until the tool may play it again
    };
    [[nodiscard]] static std::string ToolPatternPath(ToolType pType);
    // Nothing when the tool has no pattern or its pattern is malformed (logged). The duration is
    // "Metadata" -> "Duration" (a number, or a text holding one) when it is above zero; otherwise,
    // so that a tool never restarts its pattern every frame, the pattern's own length.
    static std::optional<ToolPattern> LoadToolPattern(ToolType pType);

    // A controller wave form resource: { "Durations": [ms...], "LowFrequencyAmplitudes": [0..255...],
    // "HighFrequencyAmplitudes": [0..255...] }. Null when missing or malformed (logged).
    static std::shared_ptr<const oto::RumbleWaveForm> LoadRumbleWaveForm(std::string_view pPath);

    // Forgets the parsed patterns and the instance (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline oto::Handle<GameVibrationTool> m_Instance;
    static inline std::unordered_map<std::string, std::shared_ptr<const oto::HapticPattern>> s_Patterns;
};
