#pragma once
// --render-stats: after each drawn frame, one line on standard output with what the frame asked
// of the GPU, the CPU it took (the frame is waited for) and where the game was
// ("render-stats frame 120 tool Spoon: draws 41, ..., cpu 12.3 ms"). OTO_REFERENCE_SHADING=1 in
// the environment draws with the old, slow shading for side-by-side figures.
#include "engine/core/World.h"

void AttachRenderStatsPrint(oto::World& world);
