// For fuzz targets built without the engine's world: there is never a current world, so a frame
// hook never hooks in (the key-value store then keeps its writes until it is saved or closed).
#include "engine/core/FrameHook.h"

namespace oto::detail {

bool FrameHook::Ensure() {
    return false;
}

}  // namespace oto::detail
