// For fuzz targets whose parsers sit beside a resource loader: nothing is ever found on disk and
// no cache is kept, so only the parser runs.
#include "engine/assets/Resources.h"

namespace oto {

std::optional<std::filesystem::path> Resources::Find(std::string_view, const std::vector<std::string>&) {
    return std::nullopt;
}

void Resources::AddCacheClearer(std::function<void()>) {}

}  // namespace oto
