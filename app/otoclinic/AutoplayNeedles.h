#pragma once
// How the autoplayer works the needles: the pimple needle goes onto a pimple group and squeezes
// by pulling away from where it took hold; the syringe goes onto a pimple, waits for the stab and
// then holds the finger down until the pimple is gone.
#include <memory>

#include "AutoplayStrategy.h"

// The strategy for a needle, or null for any other tool.
[[nodiscard]] std::unique_ptr<AutoplayStrategy> MakeNeedleStrategy(ToolType pTool);
