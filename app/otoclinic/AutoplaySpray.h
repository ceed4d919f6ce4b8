#pragma once
// How the autoplayer works the spray and foam tools.
#include <memory>

#include "AutoplayStrategy.h"

// The sprayer and the foam nozzle: the nozzle sweeps from one drop or dirt spot to the nearest
// next one (passing over it is enough). The wiper: it goes onto a foam cluster and rubs there
// until the cluster is gone. Null for any other tool.
[[nodiscard]] std::unique_ptr<AutoplayStrategy> SprayFoamStrategyFor(ToolType pTool);
