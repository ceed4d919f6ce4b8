/*
 * Finds resource files below a root folder and keeps loaded texts in a process-wide cache.
 * LoadText looks in the cache first, then goes through Find to the file and stores the result
 * under the path it was asked for. Changing the root or clearing the cache empties the texts and
 * then runs the registered clearers, so other caches follow.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/Debug.h"

namespace oto {
namespace {

struct ResourceState {
    std::mutex mutex;
    std::filesystem::path root = OTO_DEFAULT_RESOURCE_DIR;
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    std::vector<std::function<void()>> clearers;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Called without the lock held: each cache guards itself.
void RunClearers() {
    auto& s = State();
    std::vector<std::function<void()>> clearers;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that a clearer may itself call LoadText or AddCacheClearer: the mutex is not
        // recursive, and the list may grow meanwhile.
        clearers = s.clearers;
    }
    for (auto& clear : clearers) clear();
}

// A resource path is a relative path below the root: no "..", no absolute start, no empty name.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(path)};
    for (const auto& part : p) {
        // Compares whole path elements, so "a..b" passes, while "a/../b" is refused although it
        // stays below the root.
        if (part == "..") return false;
    }
    return !p.has_root_path();
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.root = root;
        s.texts.clear();
    }
    RunClearers();
}

const std::filesystem::path& Resources::Root() { return State().root; }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     const std::vector<std::string>& extensions) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    const std::filesystem::path base = Root() / std::string(path);
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the name instead of replacing an extension: "a/b.v2" with ".txt" becomes
        // "a/b.v2.txt".
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    }
    auto file = Find(path, {".txt", ".json", ".csv", ".bytes"});
    // A miss is not cached, so a file added later is found by the next call.
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogError("Resources: cannot read " + file->string());
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->path = std::string(path);
    asset->name = std::filesystem::path(asset->path).filename().string();
    asset->text = buffer.str();
    // The lock is taken again only now, so that reading the file does not hold up other callers.
    std::lock_guard lock(s.mutex);
    s.texts[asset->path] = asset;
    return asset;
}

void Resources::ClearCache() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.texts.clear();
    }
    RunClearers();
}

void Resources::AddCacheClearer(std::function<void()> clear) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.clearers.push_back(std::move(clear));
}

}  // namespace oto
