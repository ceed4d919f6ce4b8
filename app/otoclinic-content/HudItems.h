#pragma once
// The HUD's item templates and animator controllers.
#include "ContentOut.h"

namespace content::hud {

void WriteHudItems(ContentOut& out);

}  // namespace content::hud
