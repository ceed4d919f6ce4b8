/*
 * Stores whole records as files: the content goes to a temporary file that is renamed over the
 * record, and the syncing to disk follows on the background saver. Content that Save could not
 * write waits in a map shared by the whole process, guarded by one mutex that is not held during
 * the writes. Read prefers that waiting content to the file, and later saves or the frame-end
 * retry try to write it again. The remaining functions clear out temporaries left by interrupted
 * saves and keep copies of records aside.
 */
#include "src/data/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/device/BackgroundSaver.h"
#include "engine/device/SaveHealth.h"
#include "engine/device/SyncCounter.h"
#include "engine/device/WriteFaults.h"

namespace {

namespace fs = std::filesystem;
using oto::Debug;

constexpr int kMaxAsideCopies = 1000;

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all the bytes or returns false with errno set. write may take fewer bytes than asked: if
// 4 of 10 are taken, the next round starts at byte 4 with 6 left. An interrupted call is simply
// repeated.
bool WriteAll(int pFd, std::string_view pContent) {
    if (oto::WriteFaults::DiskFull() && !pContent.empty()) {
        errno = ENOSPC;
        return false;
    }
    const char* data = pContent.data();
    std::size_t left = pContent.size();
    while (left > 0) {
        const ssize_t written = ::write(pFd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Serves files and folders alike, depending on pFlags. A failure is only logged, because the save
// that asked for the sync has already returned.
void SyncPath(const std::string& pPath, int pFlags) {
    const int fd = ::open(pPath.c_str(), pFlags | O_CLOEXEC);
    if (fd < 0) {
        return;  // replaced or removed since: whatever took its place is synced by its own job
    }
    oto::SyncCounter::Count();
    if (::fsync(fd) != 0) {
        Debug::LogError("Record " + pPath + ": syncing it to the disk failed: " + ErrnoText());
    }
    ::close(fd);
}

// "data/a.rec" gives "data"; a bare "a.rec" has no parent part and gives ".", which can be opened
// as a folder.
std::string FolderOf(const std::string& pPath) {
    const fs::path folder = fs::path(pPath).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The file's bytes and then its folder's entry, on the background saver: the rename is only
// durable against a power loss once both are on the disk.
void SyncInBackground(const std::string& pPath, bool pFile) {
    // The path is captured by value, since the job may run after the caller's string is gone.
    oto::BackgroundSaver::Post([path = pPath, pFile] {
        if (pFile) SyncPath(path, O_RDONLY);
        SyncPath(FolderOf(path), O_RDONLY | O_DIRECTORY);
    });
}

// Limits only RetryPendingAtFrameEnd; Save and RetryPending write without waiting for it.
constexpr auto kRetryInterval = std::chrono::seconds(1);

// The mutex guards both other fields. There is one entry a path, so a newer failed save replaces
// the older content.
struct Pending {
    std::mutex mutex;
    std::map<std::string, std::string> records;  // path -> content not yet written
    std::chrono::steady_clock::time_point lastAttempt{};
};

Pending& ThePending() {
    static auto* pending = new Pending;  // never destroyed, for saves at exit
    return *pending;
}

// Write without the log: the reason of a failure comes back in pError.
bool WriteRecord(const std::string& pPath, std::string_view pContent, std::string& pError) {
    const std::string temp = RecordFile::TemporaryPath(pPath);
    // The record itself is not opened for writing, so a failure up to the rename leaves its old
    // content whole. O_TRUNC discards what an interrupted save may have left under the temporary
    // name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        pError = "cannot create " + temp + ": " + ErrnoText();
        return false;
    }
    bool ok = WriteAll(fd, pContent);
    if (!ok) {
        pError = "writing " + temp + " failed: " + ErrnoText();
    }
    // Closing can report a write error that came late, so it counts as a failed write. The close
    // comes first in the condition so that it runs in either case, and ok keeps an earlier reason
    // from being overwritten.
    if (::close(fd) != 0 && ok) {
        pError = "closing " + temp + " failed: " + ErrnoText();
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), pPath.c_str()) != 0) {
        pError = "cannot replace it with " + temp + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // True therefore means that the record is replaced, not that it has already reached the disk.
    SyncInBackground(pPath, true);
    return true;
}

}  // namespace

RecordFile::ReadResult RecordFile::Read(const std::string& pPath) {
    ReadResult result;
    {
        Pending& pending = ThePending();
        std::lock_guard lock(pending.mutex);
        // Waiting content is newer than the file, so a reader gets what was last saved even while
        // the disk refuses it.
        if (const auto it = pending.records.find(pPath); it != pending.records.end()) {
            result.Status = ReadStatus::Read;
            result.Text = it->second;
            return result;
        }
    }
    std::error_code error;
    const fs::file_status status = fs::status(pPath, error);
    // Tested before the error code, because a missing file may set that code too. The result goes
    // back with its default status.
    if (status.type() == fs::file_type::not_found) {
        return result;
    }
    if (error || !fs::is_regular_file(status)) {
        result.Status = ReadStatus::Failed;
        result.Error = error ? error.message() : "not a regular file";
        return result;
    }
    std::ifstream in(pPath, std::ios::binary);
    std::ostringstream text;
    if (in) {
        // For an empty file this sets the fail bit on text, not on in, so the file still counts as
        // read, with an empty text.
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        result.Status = ReadStatus::Failed;
        result.Error = "cannot be read";
        return result;
    }
    result.Status = ReadStatus::Read;
    result.Text = std::move(text).str();
    return result;
}

// The first of two steps: the record stays untouched until CommitTemporary renames the temporary
// over it. On a failed write the temporary is removed.
bool RecordFile::WriteTemporary(const std::string& pPath, std::string_view pContent) {
    const std::string temp = TemporaryPath(pPath);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Record " + pPath + ": cannot create " + temp + ": " + ErrnoText());
        return false;
    }
    bool ok = WriteAll(fd, pContent);
    if (!ok) {
        Debug::LogError("Record " + pPath + ": writing " + temp + " failed: " + ErrnoText());
    }
    if (::close(fd) != 0 && ok) {
        Debug::LogError("Record " + pPath + ": closing " + temp + " failed: " + ErrnoText());
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

// Renames whatever stands under the temporary name, so call it only after WriteTemporary has
// returned true for the same path. A failed rename removes the temporary, and the content must
// then be written again.
bool RecordFile::CommitTemporary(const std::string& pPath) {
    const std::string temp = TemporaryPath(pPath);
    if (::rename(temp.c_str(), pPath.c_str()) != 0) {
        Debug::LogError("Record " + pPath + ": cannot replace it with " + temp + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    SyncInBackground(pPath, true);
    return true;
}

// Unlike Save, a failure is logged and the content is not kept for another try.
bool RecordFile::Write(const std::string& pPath, std::string_view pContent) {
    std::string error;
    if (WriteRecord(pPath, pContent, error)) return true;
    Debug::LogError("Record " + pPath + ": " + error);
    return false;
}

// After its own write succeeds, the result is that of RetryPending, so false can also mean that
// this record is saved but another one still waits.
bool RecordFile::Save(const std::string& pPath, std::string pContent) {
    Pending& pending = ThePending();
    std::string error;
    bool wasPending = false;
    {
        std::lock_guard lock(pending.mutex);
        // Older waiting content goes first; left in the map, it would be written over the new
        // content by the RetryPending at the end.
        wasPending = pending.records.erase(pPath) > 0;
    }
    if (!WriteRecord(pPath, pContent, error)) {
        // Logged only when the record starts to wait, so a disk that stays full does not repeat
        // the message at each save. SaveHealth is told every time.
        if (!wasPending) {
            Debug::LogError("Record " + pPath + " cannot be saved (" + error +
                            "); it is kept and saved again at the next save");
        }
        {
            std::lock_guard lock(pending.mutex);
            pending.records[pPath] = std::move(pContent);
            pending.lastAttempt = std::chrono::steady_clock::now();
        }
        oto::SaveHealth::Failed(pPath, error);
        return false;
    }
    if (wasPending) Debug::Log("Record " + pPath + " is saved again");
    oto::SaveHealth::Saved(pPath);
    // The next save: whatever else waits goes now too.
    return RetryPending();
}

bool RecordFile::RetryPending() {
    Pending& pending = ThePending();
    std::map<std::string, std::string> records;
    {
        std::lock_guard lock(pending.mutex);
        if (pending.records.empty()) return true;
        // Works on a copy so that the mutex is free during the slow writes. If this copy holds "A"
        // and a failed Save stores "B" meanwhile, the comparison below finds a difference and "B"
        // keeps waiting.
        records = pending.records;
        pending.lastAttempt = std::chrono::steady_clock::now();
    }
    bool all = true;
    for (const auto& [path, content] : records) {
        std::string error;
        if (WriteRecord(path, content, error)) {
            {
                std::lock_guard lock(pending.mutex);
                // Unless a newer Save replaced it meanwhile.
                if (const auto it = pending.records.find(path); it != pending.records.end() && it->second == content) {
                    pending.records.erase(it);
                }
            }
            Debug::Log("Record " + path + " is saved again");
            oto::SaveHealth::Saved(path);
        } else {
            oto::SaveHealth::Failed(path, error);
            // One failure does not stop the loop; the other records still get their try.
            all = false;
        }
    }
    return all;
}

bool RecordFile::RetryPendingAtFrameEnd() {
    Pending& pending = ThePending();
    {
        std::lock_guard lock(pending.mutex);
        if (pending.records.empty()) return true;
        // With the last attempt 0.4 seconds ago this returns false without touching the disk; from
        // a full second on it tries again. The lock ends with this block because RetryPending
        // takes the same mutex, which cannot be locked twice by one thread.
        if (std::chrono::steady_clock::now() - pending.lastAttempt < kRetryInterval) return false;
    }
    return RetryPending();
}

std::vector<std::string> RecordFile::PendingPaths() {
    Pending& pending = ThePending();
    std::lock_guard lock(pending.mutex);
    std::vector<std::string> paths;
    for (const auto& entry : pending.records) paths.push_back(entry.first);
    return paths;
}

// Gives the waiting content up: the files keep what they had. Each path is reported as Saved to
// match the Failed that was reported when it began to wait.
void RecordFile::DropPending() {
    Pending& pending = ThePending();
    std::lock_guard lock(pending.mutex);
    for (const auto& entry : pending.records) oto::SaveHealth::Saved(entry.first);
    pending.records.clear();
}

void RecordFile::RemoveStaleTemporary(const std::string& pPath) {
    const std::string temp = TemporaryPath(pPath);
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone is found and removed
    // too. Do not call this between WriteTemporary and CommitTemporary, as it would delete the
    // file to be committed.
    if (!fs::exists(fs::symlink_status(temp, error))) {
        return;
    }
    if (fs::remove(temp, error)) {
        Debug::LogWarning("Record " + pPath + ": the temporary file of an interrupted save is removed");
    } else {
        Debug::LogError("Record " + pPath + ": cannot remove the stale " + temp + ": " + error.message());
    }
}

void RecordFile::RemoveStaleTemporaries(const std::string& pFolder) {
    std::error_code error;
    std::vector<std::string> records;
    // The names are gathered first and removed after the loop, so the folder does not change under
    // the iterator. A listing error ends the loop, but the names found so far are still handled.
    for (fs::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view kSuffix = ".rec.tmp";
        if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) {
            const std::string temp = it->path().string();
            // Cuts the 4 characters of ".tmp": "save/a.rec.tmp" becomes "save/a.rec".
            records.push_back(temp.substr(0, temp.size() - 4));  // the record the file was for
        }
    }
    if (error) {
        Debug::LogError("Records in " + pFolder + ": the folder cannot be listed: " + error.message());
    }
    for (const std::string& record : records) {
        RemoveStaleTemporary(record);
    }
}

// Returns the path of the kept copy, or an empty string on failure. The lowest free number is
// taken: with .corrupt-1 and .corrupt-2 present, the copy becomes .corrupt-3. An error while
// copying or moving ends the search at once.
std::string RecordFile::KeepAside(const std::string& pPath, bool pMove) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const std::string aside = pPath + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (fs::exists(fs::symlink_status(aside, error))) {
            continue;
        }
        if (pMove) {
            fs::rename(pPath, aside, error);
        } else {
            fs::copy_file(pPath, aside, fs::copy_options::none, error);
        }
        if (error) {
            Debug::LogError("Record " + pPath + ": cannot keep it aside as " + aside + ": " +
                            error.message());
            return {};
        }
        // A copy has new bytes to sync; a move changes only the folder entry.
        SyncInBackground(aside, !pMove);
        return aside;
    }
    Debug::LogError("Record " + pPath + ": too many copies kept aside already; this one is not kept");
    return {};
}
