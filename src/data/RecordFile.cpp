#include "src/data/RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"

namespace {

namespace fs = std::filesystem;
using oto::Debug;

constexpr int kMaxAsideCopies = 1000;

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int pFd, std::string_view pContent) {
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

// The rename is only durable once the folder's entry is on the disk as well.
void SyncFolderOf(const std::string& pPath) {
    fs::path folder = fs::path(pPath).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

RecordFile::ReadResult RecordFile::Read(const std::string& pPath) {
    ReadResult result;
    std::error_code error;
    const fs::file_status status = fs::status(pPath, error);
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
    } else if (::fsync(fd) != 0) {
        Debug::LogError("Record " + pPath + ": syncing " + temp + " failed: " + ErrnoText());
        ok = false;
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

bool RecordFile::CommitTemporary(const std::string& pPath) {
    const std::string temp = TemporaryPath(pPath);
    if (::rename(temp.c_str(), pPath.c_str()) != 0) {
        Debug::LogError("Record " + pPath + ": cannot replace it with " + temp + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(pPath);
    return true;
}

bool RecordFile::Write(const std::string& pPath, std::string_view pContent) {
    return WriteTemporary(pPath, pContent) && CommitTemporary(pPath);
}

void RecordFile::RemoveStaleTemporary(const std::string& pPath) {
    const std::string temp = TemporaryPath(pPath);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(temp, error))) {
        return;
    }
    if (fs::remove(temp, error)) {
        Debug::LogWarning("Record " + pPath + ": the temporary file of an interrupted save is removed");
    } else {
        Debug::LogError("Record " + pPath + ": cannot remove the stale " + temp + ": " + error.message());
    }
}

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
        SyncFolderOf(aside);
        return aside;
    }
    Debug::LogError("Record " + pPath + ": too many copies kept aside already; this one is not kept");
    return {};
}
