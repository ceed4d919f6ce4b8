/*
 * Wraps SQLite's default VFS in a shim that is registered as the new default. Open has the base
 * open its own file in the memory behind the shim's, then gives SQLite a method table whose
 * functions unwrap that file and forward to the base. Sync, Write, Truncate and FileControl do
 * their extra work before forwarding. A connection picks its VFS when it is opened, so only those
 * opened after InstallCountingVfs go through here.
 */
#include "engine/device/CountingVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

#include "engine/device/SyncCounter.h"
#include "engine/device/WriteFaults.h"

namespace oto {
namespace {

// Our file: the base's file follows it in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite passes sqlite3_file pointers, and Real casts them
    // straight back to ShimFile.
    sqlite3_file base;
    // Points into the same allocation, which SQLite owns, so it is never freed on its own.
    sqlite3_file* real;
};

// SQLite keeps a pointer to this struct and links it into its VFS list, so it needs static
// storage.
sqlite3_vfs g_Vfs;
sqlite3_vfs* g_Real = nullptr;
sqlite3_io_methods g_Methods;  // filled in from the first real file's methods

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (WriteFaults::DiskFull()) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    // Shrinking still works on a full disk. With a 4096-byte file, truncating to 0 goes through
    // and truncating to 8192 gives SQLITE_FULL. When the current size cannot be read, the call is
    // refused as if it grew the file. The size is queried only while the fault is on.
    if (WriteFaults::DiskFull() && (Real(f)->pMethods->xFileSize(Real(f), &now) != SQLITE_OK || size > now)) {
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    // Counted before the call, so a sync that fails is counted as well.
    SyncCounter::Count();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
    // Size hints grow the file.
    if (op == SQLITE_FCNTL_SIZE_HINT && WriteFaults::DiskFull()) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* data) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, data);
}

// Files can be opened from several threads at once; this makes one of them fill g_Methods while
// the others wait for it to finish.
std::once_flag g_MethodsOnce;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // SQLite calls xClose exactly when pMethods is set, even after a failed open. It starts as
    // null and is set below only if the base set its own, so both files agree on whether a close
    // is due.
    shim->base.pMethods = nullptr;
    const int rc = g_Real->xOpen(g_Real, name, shim->real, flags, outFlags);
    if (shim->real->pMethods == nullptr) return rc;
    std::call_once(g_MethodsOnce, [&] {
        // SQLite reads iVersion to learn which methods exist: shared memory from 2, memory-mapped
        // fetches from 3. Passing on the base's number keeps the shim from offering calls the base
        // lacks. With version 1 the last six pointers stay null.
        const int version = shim->real->pMethods->iVersion;
        g_Methods = sqlite3_io_methods{};
        g_Methods.iVersion = version;
        g_Methods.xClose = Close;
        g_Methods.xRead = Read;
        g_Methods.xWrite = Write;
        g_Methods.xTruncate = Truncate;
        g_Methods.xSync = Sync;
        g_Methods.xFileSize = FileSize;
        g_Methods.xLock = Lock;
        g_Methods.xUnlock = Unlock;
        g_Methods.xCheckReservedLock = CheckReservedLock;
        g_Methods.xFileControl = FileControl;
        g_Methods.xSectorSize = SectorSize;
        g_Methods.xDeviceCharacteristics = DeviceCharacteristics;
        if (version >= 2) {
            g_Methods.xShmMap = ShmMap;
            g_Methods.xShmLock = ShmLock;
            g_Methods.xShmBarrier = ShmBarrier;
            g_Methods.xShmUnmap = ShmUnmap;
        }
        if (version >= 3) {
            g_Methods.xFetch = Fetch;
            g_Methods.xUnfetch = Unfetch;
        }
    });
    shim->base.pMethods = &g_Methods;
    return rc;
}

// The rest goes to the base with the base itself.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_Real->xDelete(g_Real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_Real->xAccess(g_Real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_Real->xFullPathname(g_Real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_Real->xDlOpen(g_Real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_Real->xDlError(g_Real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_Real->xDlSym(g_Real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_Real->xDlClose(g_Real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_Real->xRandomness(g_Real, size, out); }
int Sleep(sqlite3_vfs*, int micro) { return g_Real->xSleep(g_Real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_Real->xCurrentTime(g_Real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g_Real->xGetLastError(g_Real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_Real->xCurrentTimeInt64(g_Real, out); }

}  // namespace

bool InstallCountingVfs() {
    // A static initializer runs once even with concurrent callers, and a failure is remembered
    // too: later calls return the same false without retrying.
    static const bool installed = [] {
        // A null name asks for the default VFS. This has to come before the registration below, or
        // it would find the shim itself and every call would forward to itself without end.
        g_Real = sqlite3_vfs_find(nullptr);
        if (g_Real == nullptr) return false;
        // xCurrentTimeInt64 exists only from version 2, and the shim forwards to it
        // unconditionally.
        if (g_Real->iVersion < 2) return false;
        g_Vfs = sqlite3_vfs{};
        g_Vfs.iVersion = 2;  // the system-call overrides of version 3 stay the base's business
        // SQLite allocates this many bytes per open file. If ShimFile takes 16 bytes and the base
        // asks for 120, the total is 136, and Open puts the base's file at offset 16. Without the
        // base's share it would write past the end.
        g_Vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_Real->szOsFile;
        g_Vfs.mxPathname = g_Real->mxPathname;
        g_Vfs.zName = "oto-counting";
        g_Vfs.xOpen = Open;
        g_Vfs.xDelete = Delete;
        g_Vfs.xAccess = Access;
        g_Vfs.xFullPathname = FullPathname;
        g_Vfs.xDlOpen = DlOpen;
        g_Vfs.xDlError = DlError;
        g_Vfs.xDlSym = DlSym;
        g_Vfs.xDlClose = DlClose;
        g_Vfs.xRandomness = Randomness;
        g_Vfs.xSleep = Sleep;
        g_Vfs.xCurrentTime = CurrentTime;
        g_Vfs.xGetLastError = GetLastError;
        g_Vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        // The 1 makes the shim the default, so connections that name no VFS use it.
        return sqlite3_vfs_register(&g_Vfs, 1) == SQLITE_OK;
    }();
    return installed;
}

}  // namespace oto
