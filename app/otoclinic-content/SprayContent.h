#pragma once
// The spray and foam family's content: the water sprayer, the foam nozzle and the foam wiper
// with three skins each, and what they work on: water drops, dirt groups with their spots, and
// the foam bubbles.
#include "ContentOut.h"

namespace content {

class EarSurfaces;

void BuildSprayTools(ContentOut& out);
void BuildSprayObstacles(ContentOut& out, const EarSurfaces& ear);

}  // namespace content
