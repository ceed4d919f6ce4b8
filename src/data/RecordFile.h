#pragma once
// The small record files in the data folder. A record is always replaced whole and atomically:
// the new text goes to a temporary file beside it, which is then renamed over the old file, so
// a crash at any moment leaves either the old record or the new one. Once renamed, the record
// survives a killed process; the file and its folder are then synced on the background saver,
// so that a power loss cannot take it either, and the main thread never waits on the disk.
#include <string>
#include <string_view>
#include <vector>

class RecordFile {
  public:
    enum class ReadStatus { Missing, Read, Failed };
    struct ReadResult {
        ReadStatus Status = ReadStatus::Missing;
        std::string Text;
        std::string Error;
    };

    // A record whose last Save is still waiting to be written reads as that content.
    [[nodiscard]] static ReadResult Read(const std::string& pPath);

    // Replaces the file with pContent atomically; logs and returns false on failure, leaving
    // the old file as it was.
    static bool Write(const std::string& pPath, std::string_view pContent);

    // Write for the player's progress: on failure the content is kept (Read gives it), written
    // again by the next Save of any record and by RetryPending, and the file is reported to
    // SaveHealth until it is written. Only the first failure of a record in a row is logged.
    static bool Save(const std::string& pPath, std::string pContent);
    // Writes every kept record; true when none is left.
    static bool RetryPending();
    // RetryPending at the end of a frame: while a record keeps failing, once a second at most.
    static bool RetryPendingAtFrameEnd();
    [[nodiscard]] static std::vector<std::string> PendingPaths();
    // Forgets the kept records (tests).
    static void DropPending();

    // The two halves of Write. The first writes TemporaryPath(pPath); the second renames it
    // over pPath and has both synced in the background. A stale temporary file is simply
    // overwritten.
    static bool WriteTemporary(const std::string& pPath, std::string_view pContent);
    static bool CommitTemporary(const std::string& pPath);
    [[nodiscard]] static std::string TemporaryPath(const std::string& pPath) { return pPath + ".tmp"; }

    // Removes TemporaryPath(pPath) left by a save that was cut off (one game owns its data
    // folder, so at load time such a file is stale); logged.
    static void RemoveStaleTemporary(const std::string& pPath);
    // The same for every record's temporary file ("*.rec.tmp") in the data folder, at start,
    // once the folder is locked: records read late or never in a run leave none behind.
    static void RemoveStaleTemporaries(const std::string& pFolder);

    // Keeps the file's present bytes beside it as "<path>.corrupt-N" (the first free N), copied,
    // or moved when pMove is set (for a file that cannot even be read). Returns the new path, or
    // an empty string (logged) when that failed.
    static std::string KeepAside(const std::string& pPath, bool pMove = false);
};
