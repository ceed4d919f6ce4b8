#include "engine/device/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace oto {
namespace {

// The holder's process id as it wrote it; 0 when there is none to read.
long ReadHolder(int pFd) {
    char text[32] = {};
    const ssize_t n = ::pread(pFd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

bool LockNow(int pFd, bool pWait) {
    for (;;) {
        if (::flock(pFd, LOCK_EX | (pWait ? 0 : LOCK_NB)) == 0) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& pFolder, const std::function<void(long)>& pOnWait) {
    Release();
    Outcome outcome;
    const std::string path = pFolder + "/" + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder is still the game's to use (its saves fail and say so); the lock file
    // already there locks it all the same.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        outcome.error = "cannot open " + path + ": " + std::strerror(errno);
        return outcome;
    }
    if (!LockNow(fd, false)) {
        if (errno != EWOULDBLOCK) {
            outcome.error = "cannot lock " + path + ": " + std::strerror(errno);
            ::close(fd);
            return outcome;
        }
        outcome.holderPid = ReadHolder(fd);
        if (!pOnWait) {
            outcome.kind = Kind::Busy;
            ::close(fd);
            return outcome;
        }
        pOnWait(outcome.holderPid);
        if (!LockNow(fd, true)) {
            outcome.error = "cannot lock " + path + ": " + std::strerror(errno);
            ::close(fd);
            return outcome;
        }
    }
    // The holder's id, for the message a second game gives.
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the message of a second game lacks the id.
        outcome.error = "cannot write the process id into " + path + ": " + std::strerror(errno);
    }
    m_Fd = fd;
    outcome.kind = Kind::Taken;
    return outcome;
}

void DataFolderLock::Release() {
    if (m_Fd < 0) return;
    ::flock(m_Fd, LOCK_UN);
    ::close(m_Fd);
    m_Fd = -1;
}

}  // namespace oto
