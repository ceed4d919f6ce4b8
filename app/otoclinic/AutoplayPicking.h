#pragma once
// How the autoplayer works the tweezers: grip and pull, as a person would.
#include <memory>

#include "AutoplayStrategy.h"

// The strategy for a picking tool (flake, bug or thorn tweezers), or null for any other tool.
std::unique_ptr<AutoplayStrategy> PickingStrategyFor(ToolType pTool);
