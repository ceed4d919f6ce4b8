/*
 * Creates the service object on the first Awake and destroys the host object of any later one.
 */
#include "src/frame/NuvGameStartRoot.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace NuvFramework {

void NuvGameStartRoot::Awake() {
    if (Inited) {
        oto::Destroy(gameObject());
        return;
    }
    // Set before the prefab check, so a missing prefab is not retried.
    Inited = true;
    if (!ServicePrefab) {
        oto::Debug::LogError("NuvGameStartRoot -> ServicePrefab 未设置，服务对象没有创建");
        return;
    }
    oto::Instantiate(ServicePrefab);
}

}  // namespace NuvFramework
