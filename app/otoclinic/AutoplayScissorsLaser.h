#pragma once
// The autoplayer's hands for the scissors and the lasers.
#include <memory>

#include "AutoplayStrategy.h"

// Scissors: hair by hair, holding the blades on each until it is cut. Lasers: the beam swept
// across one target after another. Null for any other tool.
[[nodiscard]] std::unique_ptr<AutoplayStrategy> ScissorsOrLaserStrategy(ToolType pTool);
