/*
 * Clears the player's saved state in two steps: the key-value store first, then the record files,
 * with one pass over the data folder per pattern. Each pass gathers its matches before deleting
 * any, so the folder does not change while it is being iterated.
 */
#include "src/debug/NuvUtility.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"

namespace {

// "*.rec" and the like: a name ending in the pattern's extension.
bool Matches(const std::filesystem::path& pPath, const std::string& pPattern) {
    // Drops the leading star, so "*.rec" becomes ".rec".
    const std::string extension = pPattern.substr(1);
    const std::string name = pPath.filename().string();
    // The name must be strictly longer than the extension: "a.rec" matches, a file named just
    // ".rec" does not.
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

}  // namespace

void NuvUtility::ClearSavedRecord() {
    oto::PlayerPrefs::DeleteAll();
    const std::filesystem::path folder = oto::Application::persistentDataPath();
    for (const char* pattern : kRecordPatterns) {
        std::vector<std::filesystem::path> files;
        // With an error code, a folder that cannot be opened gives an empty iteration and a count
        // of 0 instead of an exception.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            std::error_code typeError;
            if (entry.is_regular_file(typeError) && Matches(entry.path(), pattern))
                files.push_back(entry.path());
        }
        oto::Debug::Log(std::string("File [") + pattern + "] count " + std::to_string(files.size()));
        for (const std::filesystem::path& file : files) {
            std::error_code removeError;
            if (std::filesystem::exists(file, removeError) && !std::filesystem::remove(file, removeError)) {
                oto::Debug::LogError("Cannot delete " + file.string() + ": " + removeError.message());
            }
        }
    }
}
