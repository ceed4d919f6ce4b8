/*
 * Finds and parses the file behind a JSON asset, staying silent when there is none and logging
 * when its contents cannot be used.
 */
#include "engine/assets/JsonAssetCache.h"

#include <fstream>

#include "engine/core/Debug.h"

namespace oto::detail {

std::optional<nlohmann::json> ReadJsonAsset(std::string_view path, const JsonAssetKind& kind) {
    auto file = Resources::Find(path, {std::string(kind.extension)});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // The false argument turns exceptions off, so bad text gives a discarded value.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || (kind.needsObject && !root.is_object())) {
        Debug::LogError(std::string(kind.logName) + " " + std::string(path) +
                        (kind.needsObject ? " does not parse as a JSON object" : " does not parse as JSON"));
        return std::nullopt;
    }
    return root;
}

}  // namespace oto::detail
