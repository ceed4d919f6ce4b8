#include "src/hud/RegisterHudComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterHudComponents() {}

void ResetHudStatics() {}
