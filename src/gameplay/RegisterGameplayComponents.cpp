#include "src/gameplay/RegisterGameplayComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterGameplayComponents() {}

void ResetGameplayStatics() {}
