#pragma once
// Resources by path: a path is relative to the resource folder and has no extension
// ("_GLD/LevelGLD_Android" finds resources/_GLD/LevelGLD_Android.csv). A missing resource gives
// null; the caller logs as the game says.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"

namespace oto {

// A text resource (.txt, .json, .csv, .bytes). `bytes` is the file as it is.
struct TextAsset {
    std::string name;  // last path element, without extension
    std::string path;  // the resource path it was loaded by
    std::string text;
};

class Resources {
public:
    // The folder that resource paths are relative to. Defaults to the source tree's resources/.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // Finds the file for `path` whose extension is one of `extensions` (".prefab.json", ".png"):
    // the first in the given order. Empty when none exists. Paths that climb out of the
    // resource folder ("..") or are absolute find nothing.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     const std::vector<std::string>& extensions);

    // Text resources: .txt, .json, .csv, .bytes, in that order of preference.
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);

    // Drops every cached asset (tests that rewrite resources, or a resource root change).
    static void ClearCache();
    // Caches of other asset types register here, so that ClearCache and SetRoot drop them too.
    static void AddCacheClearer(std::function<void()> clear);
};

// A component field of type std::shared_ptr<TextAsset> is loaded by path.
template <>
struct AssetLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(std::string_view path) { return Resources::LoadText(path); }
};

}  // namespace oto
