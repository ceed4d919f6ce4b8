/*
 * Makes GameObstacleHandler creatable by name through the shared registry; ResetObstacleStatics
 * has nothing to clear.
 */
#include "src/obstacles/RegisterObstacleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/obstacles/GameObstacleHandler.h"

void RegisterObstacleComponents() {
    auto& r = oto::ComponentRegistry::Instance();
    r.Register<GameObstacleHandler>("GameObstacleHandler");
}

void ResetObstacleStatics() {}
