#pragma once
// A test seam for failing saves: tests run as root, where file permissions stop nothing, so a
// switch makes every write through the store's file layer (SQLite's files) and the record files'
// writer fail as on a full disk (ENOSPC / SQLITE_FULL). Off unless a test turns it on.
namespace oto {

class WriteFaults {
public:
    static void SetDiskFull(bool full);
    [[nodiscard]] static bool DiskFull();
};

}  // namespace oto
