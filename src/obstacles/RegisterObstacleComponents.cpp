#include "src/obstacles/RegisterObstacleComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterObstacleComponents() {}

void ResetObstacleStatics() {}
