#pragma once
// The small record files in the data folder. A record is always replaced whole and atomically:
// the new text goes to a temporary file beside it, is synced to the disk, and is then renamed
// over the old file, so a crash at any moment leaves either the old record or the new one.
#include <string>
#include <string_view>

class RecordFile {
  public:
    enum class ReadStatus { Missing, Read, Failed };
    struct ReadResult {
        ReadStatus Status = ReadStatus::Missing;
        std::string Text;
        std::string Error;
    };

    [[nodiscard]] static ReadResult Read(const std::string& pPath);

    // Replaces the file with pContent atomically; logs and returns false on failure, leaving
    // the old file as it was.
    static bool Write(const std::string& pPath, std::string_view pContent);

    // The two halves of Write. The first writes and syncs TemporaryPath(pPath); the second
    // renames it over pPath and syncs the folder. A stale temporary file is simply overwritten.
    static bool WriteTemporary(const std::string& pPath, std::string_view pContent);
    static bool CommitTemporary(const std::string& pPath);
    [[nodiscard]] static std::string TemporaryPath(const std::string& pPath) { return pPath + ".tmp"; }

    // Removes TemporaryPath(pPath) left by a save that was cut off (one game owns its data
    // folder, so at load time such a file is stale); logged.
    static void RemoveStaleTemporary(const std::string& pPath);

    // Keeps the file's present bytes beside it as "<path>.corrupt-N" (the first free N), copied,
    // or moved when pMove is set (for a file that cannot even be read). Returns the new path, or
    // an empty string (logged) when that failed.
    static std::string KeepAside(const std::string& pPath, bool pMove = false);
};
