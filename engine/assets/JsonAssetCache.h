#pragma once
// Assets built from JSON resources and kept by resource path until Resources::ClearCache (or a
// new resource root) drops them; each asset type has its own cache.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace oto::detail {

// Where one type of JSON asset is found and how its log lines name it.
struct JsonAssetKind {
    std::string_view extension;  // ".mat.json"
    std::string_view logName;    // "Material": "Material Foo does not parse as JSON"
    bool needsObject = false;    // a document that is not a JSON object counts as not parsing
};

// The parsed file for `path`: nullopt when there is none (nothing logged) or when it does not
// parse (logged).
std::optional<nlohmann::json> ReadJsonAsset(std::string_view path, const JsonAssetKind& kind);

template <class T>
class JsonAssetCache {
  public:
    // The cached asset for `path`, or the one `make(json)` builds from its file; a null one is
    // not kept, so a later load tries the file again.
    template <class Make>
    static std::shared_ptr<T> Load(std::string_view path, const JsonAssetKind& kind, Make&& make) {
        Store& store = Instance();
        {
            std::lock_guard lock(store.mutex);
            if (auto it = store.assets.find(path); it != store.assets.end()) return it->second;
        }
        std::optional<nlohmann::json> root = ReadJsonAsset(path, kind);
        if (!root) return nullptr;
        std::shared_ptr<T> asset = make(std::move(*root));
        if (!asset) return nullptr;
        // Not held while building: a build may load other assets, of this type too.
        std::lock_guard lock(store.mutex);
        store.assets[std::string(path)] = asset;
        return asset;
    }

  private:
    struct Store {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<T>, std::less<>> assets;
    };

    static Store& Instance() {
        static Store store;
        static const bool clearsWithResources = [] {
            Resources::AddCacheClearer([] {
                std::lock_guard lock(store.mutex);
                store.assets.clear();
            });
            return true;
        }();
        (void)clearsWithResources;
        return store;
    }
};

}  // namespace oto::detail
