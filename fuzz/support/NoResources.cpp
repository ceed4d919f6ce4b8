// The fuzz targets feed their input straight to the parsers and never load a resource; this
// keeps the engine's resource system (and what it pulls in) out of the fuzz build.
#include "engine/assets/Resources.h"

namespace oto {

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view) {
    return nullptr;
}

}  // namespace oto
