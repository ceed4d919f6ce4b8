// The designers' tuning asset (GameConfig.json) from any text, read as the game reads it. Every
// field ends up either as the number the file gives it (when that is a number a float can hold)
// or at its default, never anything else; and what was read, written back as JSON, reads again
// to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "fuzz/support/FuzzCheck.h"
#include "src/data/GameConfig.h"

namespace {

// Every field of the asset, by the name its file uses.
const std::pair<const char*, float GameConfig::*> kFields[] = {
    {"SpoonSpeedNear", &GameConfig::SpoonSpeedNear},
    {"SpoonSpeedFar", &GameConfig::SpoonSpeedFar},
    {"SwapColorSpeed", &GameConfig::SwapColorSpeed},
    {"SwapObsScaleSpeed", &GameConfig::SwapObsScaleSpeed},
    {"SocissorWorkDuration", &GameConfig::SocissorWorkDuration},
    {"ClipSkinSpeed", &GameConfig::ClipSkinSpeed},
    {"SkinFlySpeed", &GameConfig::SkinFlySpeed},
    {"PimpleBreakSpeed", &GameConfig::PimpleBreakSpeed},
    {"PimpleRotateSpeed", &GameConfig::PimpleRotateSpeed},
    {"PimpleResumeSpeed", &GameConfig::PimpleResumeSpeed},
    {"BugClipSpeed", &GameConfig::BugClipSpeed},
    {"BubbleCleanSpeed", &GameConfig::BubbleCleanSpeed},
    {"SwellingSpeed", &GameConfig::SwellingSpeed},
    {"ScarOutCoolDown", &GameConfig::ScarOutCoolDown},
    {"ScarSwellingSpeed", &GameConfig::ScarSwellingSpeed},
    {"LaserOutRange", &GameConfig::LaserOutRange},
    {"LaserInRange", &GameConfig::LaserInRange},
    {"ThronAnimSpeed", &GameConfig::ThronAnimSpeed},
    {"NeedleInSpeed", &GameConfig::NeedleInSpeed},
    {"PimpleInSpeed", &GameConfig::PimpleInSpeed},
    {"CamTransInTime", &GameConfig::CamTransInTime},
    {"CamTransOutTime", &GameConfig::CamTransOutTime},
    {"CamTransOffset", &GameConfig::CamTransOffset},
    {"CamMaxBlur", &GameConfig::CamMaxBlur},
    {"CameRotateSpeed", &GameConfig::CameRotateSpeed},
    {"CameDragSpeed", &GameConfig::CameDragSpeed},
    {"CameAutoRotate", &GameConfig::CameAutoRotate},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(pData), pSize);
    const GameConfig defaults;
    const GameConfig& loaded = GameConfig::LoadFromText(text);
    // What was read is the asset the game then uses.
    OTO_FUZZ_CHECK(&GameConfig::Instance() == &loaded);
    const GameConfig config = loaded;

    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const bool object = !doc.is_discarded() && doc.is_object();
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [name, field] : kFields) {
        float expected = defaults.*field;
        if (object) {
            const auto it = doc.find(name);
            if (it != doc.end() && it->is_number()) {
                const double value = it->get<double>();
                if (value >= -std::numeric_limits<float>::max() && value <= std::numeric_limits<float>::max()) {
                    expected = static_cast<float>(value);
                }
            }
        }
        OTO_FUZZ_CHECK(config.*field == expected);
        written[name] = config.*field;
    }

    const GameConfig again = GameConfig::LoadFromText(written.dump());
    for (const auto& [name, field] : kFields) OTO_FUZZ_CHECK(again.*field == config.*field);
    GameConfig::ResetInstance();
    return 0;
}
