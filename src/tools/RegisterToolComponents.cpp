#include "src/tools/RegisterToolComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterToolComponents() {}

void ResetToolStatics() {}
