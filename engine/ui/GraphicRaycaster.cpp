/*
 * Reads the one raycaster setting from templates; the input module has no fields.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/assets/FieldReader.h"

namespace oto {

void GraphicRaycaster::Fields(FieldReader& r) {
    r("ignoreReversedGraphics", ignoreReversedGraphics);
}

void StandaloneInputModule::Fields(FieldReader& /*r*/) {}

}  // namespace oto
