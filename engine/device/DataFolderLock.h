#pragma once
// One running game per data folder: the game holds an exclusive lock on the file
// "otoclinic.lock" in its folder for as long as it runs, with its process id written in it. The
// system drops the lock when the process ends, however it ends, so a killed game never leaves
// a lock that blocks the next start.
#include <functional>
#include <string>

namespace oto {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "otoclinic.lock";

    enum class Kind {
        Taken,   // the folder is this process's now
        Busy,    // another process holds it (holderPid, when it wrote one)
        Failed,  // the lock file cannot be made or locked (error)
    };
    struct Outcome {
        Kind kind = Kind::Failed;
        long holderPid = 0;
        std::string error;
    };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the folder's lock. When another process holds it: with pOnWait, calls it once with
    // the holder's id and waits until the lock is free; without, gives Busy at once.
    Outcome Take(const std::string& pFolder, const std::function<void(long)>& pOnWait = {});
    // Lets the folder go (also done when the object goes).
    void Release();

    [[nodiscard]] bool held() const { return m_Fd >= 0; }

  private:
    int m_Fd = -1;
};

}  // namespace oto
