/*
 * Brings up the persistent root in a fixed order when it awakes: game data, then preloaded
 * objects, then services. The preload list comes from the appInfo document. The first-flow step is
 * separate from this and lives only in the player preferences.
 */
#include "src/frame/NuvMainController.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameData.h"
#include "src/frame/GlobalSettingData.h"

namespace NuvFramework {

// An unset key reads as step 0. The flow counts as finished above 3, so step 3 is still unfinished
// and step 4 is done.
int NuvMainController::firtFlowStep() { return oto::PlayerPrefs::GetInt(firstFlowKey, 0); }

void NuvMainController::SetFirtFlowStep(int step) { oto::PlayerPrefs::SetInt(firstFlowKey, step); }

void NuvMainController::Awake() {
    if (s_Instance) {
        // Removes only this duplicate component; its object and the other components on it stay.
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
    oto::DontDestroyOnLoad(gameObject());
    GameData::Instance().InitGame();
    InitPreloadPrefabs();
    InitServices();
}

void NuvMainController::InitPreloadPrefabs() {
    const nlohmann::json& info = GlobalSettingData::Instance().AppInfoData();
    auto it = info.find("PreLoadPrefabs");
    if (it == info.end() || !it->is_array()) {
        // The document always carries the list; without one nothing is preloaded.
        if (it != info.end()) oto::Debug::LogError("NuvMainController -> PreLoadPrefabs 不是数组，未预加载任何对象");
        return;
    }
    for (const auto& element : *it) {
        if (!element.is_string()) continue;
        const std::string path = element.get<std::string>();
        oto::Debug::Log("NuvMainController -> InitPreloadPrefabs : " + path);
        auto prefab = oto::Prefab::Load(path);
        // A bad entry is skipped, so the rest of the list still loads.
        if (!prefab) continue;
        // The copy takes the full path as its name, so a lookup by name must use that path.
        if (oto::GameObject* copy = oto::Instantiate(prefab, transform())) copy->SetName(path);
    }
}

void NuvMainController::InitServices() {
    // Collects from the root's own object, so a service on a preloaded child is not initialised
    // here.
    AllBasicServices = gameObject()->GetComponents<NuvBasicService>();
    for (NuvBasicService* service : AllBasicServices) service->InitService();
}

}  // namespace NuvFramework
