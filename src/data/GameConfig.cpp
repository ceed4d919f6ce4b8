/*
 * Holds the single tuning object, built from JSON on first use and kept until it is replaced or
 * reset. Every path ends with a usable object: input that cannot be used is logged and leaves the
 * defaults in place.
 */
#include "src/data/GameConfig.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace {
std::unique_ptr<GameConfig> g_Instance;
}  // namespace

// Pairs each JSON key with its member. A new member needs an entry here too, otherwise
// LoadFromText reports its key as unknown and the member keeps its default.
void GameConfig::Fields(oto::FieldReader& f) {
    f("SpoonSpeedNear", SpoonSpeedNear)("SpoonSpeedFar", SpoonSpeedFar)("SwapColorSpeed", SwapColorSpeed)(
        "SwapObsScaleSpeed", SwapObsScaleSpeed)("SocissorWorkDuration", SocissorWorkDuration)(
        "ClipSkinSpeed", ClipSkinSpeed)("SkinFlySpeed", SkinFlySpeed)("PimpleBreakSpeed", PimpleBreakSpeed)(
        "PimpleRotateSpeed", PimpleRotateSpeed)("PimpleResumeSpeed", PimpleResumeSpeed)(
        "BugClipSpeed", BugClipSpeed)("BubbleCleanSpeed", BubbleCleanSpeed)("SwellingSpeed", SwellingSpeed)(
        "ScarOutCoolDown", ScarOutCoolDown)("ScarSwellingSpeed", ScarSwellingSpeed)(
        "LaserOutRange", LaserOutRange)("LaserInRange", LaserInRange)("ThronAnimSpeed", ThronAnimSpeed)(
        "NeedleInSpeed", NeedleInSpeed)("PimpleInSpeed", PimpleInSpeed)("CamTransInTime", CamTransInTime)(
        "CamTransOutTime", CamTransOutTime)("CamTransOffset", CamTransOffset)("CamMaxBlur", CamMaxBlur)(
        "CameRotateSpeed", CameRotateSpeed)("CameDragSpeed", CameDragSpeed)("CameAutoRotate", CameAutoRotate);
}

GameConfig& GameConfig::LoadFromText(const std::string& json) {
    auto config = std::make_unique<GameConfig>();
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. Valid
    // JSON that is not an object, such as [1], takes the same default path.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        oto::Debug::LogError("GameConfig 配置文件无法解析，使用默认设置");
    } else {
        oto::FieldReader reader(doc, nullptr, "GameConfig");
        config->Fields(reader);
        for (const auto& key : reader.UnusedKeys({}))
            oto::Debug::LogWarning("GameConfig has no field " + key);
    }
    config->InitForRunning();
    // Replaces and destroys the previous config, so references obtained from Instance() before
    // this call must not be used again.
    g_Instance = std::move(config);
    return *g_Instance;
}

GameConfig& GameConfig::Instance() {
    if (g_Instance) return *g_Instance;
    auto text = oto::Resources::LoadText(kResource);
    if (!text) {
        oto::Debug::LogError("未发现 GameConfig 配置文件，使用默认设置");
        // The defaults are stored as the instance, so a missing resource is looked up and logged
        // once, not on every access.
        g_Instance = std::make_unique<GameConfig>();
        g_Instance->InitForRunning();
        return *g_Instance;
    }
    return LoadFromText(text->text);
}

void GameConfig::ResetInstance() {
    g_Instance.reset();
}
