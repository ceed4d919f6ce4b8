#include "src/frame/NuvGameStartRoot.h"

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/core/World.h"

namespace NuvFramework {

void NuvGameStartRoot::Awake() {
    if (Inited) {
        oto::Destroy(gameObject());
        return;
    }
    Inited = true;
    if (!ServicePrefab) {
        oto::Debug::LogError("NuvGameStartRoot -> ServicePrefab 未设置，服务对象没有创建");
        // The services carry the whole game: without them it cannot go on.
        oto::Debug::LogError("The game cannot start: its service root (\"Prefabs/NuvServiceRoot\", set in "
                             "\"Prefabs/GameStartRoot\") did not load");
        oto::Application::Quit(1);
        return;
    }
    oto::Instantiate(ServicePrefab);
}

}  // namespace NuvFramework
