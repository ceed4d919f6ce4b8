#include "engine/device/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameHook.h"
#include "engine/core/MainLoop.h"
#include "engine/device/BackgroundSaver.h"
#include "engine/device/CountingVfs.h"
#include "engine/device/SaveHealth.h"
#include "engine/device/SqlitePageScan.h"
#include "engine/device/SyncCounter.h"

namespace oto {
namespace {

// These tags are written to the type column and compared on reading, so they must match the CHECK
// list in kCreateTable; a tag missing there makes every write of that type fail.
constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// The value column has no declared type, so SQLite stores what was bound without converting it. It
// may also be NULL, which GetFloat relies on for NaN.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";

// A locked database (another copy of the game) is waited for this long before giving up.
constexpr int kBusyTimeoutMs = 2000;

// The log is copied into the database (a checkpoint, which syncs) on the background saver once
// it holds this many pages; commits themselves never sync.
constexpr int kCheckpointPages = 1000;

// While saving fails, the end of a frame tries again at most this often unless something new
// was written since (the next save).
constexpr auto kRetryInterval = std::chrono::seconds(1);

// A failed open can leave a null handle when SQLite could not allocate one, hence the fixed text.
// The message belongs to the latest call on the handle, so fetch it before making another.
std::string ErrorOf(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

// Binds text by length so that empty views and embedded NULs survive; the statement is reset
// before the view can die, so SQLite need not copy it.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Leaves a shared prepared statement clean for the next call, on every return path.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_Stmt(stmt) {}
    // The reset also ends the read that a SELECT stopped on its row would keep open. Clearing the
    // bindings drops the pointers into the caller's key and value, which are bound without a copy.
    ~StatementUse() {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Stmt;
};

// Runs a statement that yields at most one text row (pragmas); returns false on error.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    // Reads the first row and ignores later ones. With no row at all it still succeeds and leaves
    // out unchanged.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The text belongs to the statement, so it is copied before the finalize below.
        out = text != nullptr ? text : "";
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

struct KeyValueStore::Impl {
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    bool persistent = false;

    // The writes not yet committed, by key; reads look here first. A failed commit keeps them.
    struct PendingWrite {
        bool erased = false;
        const char* type = nullptr;
        ScannedValue value;
    };
    std::map<std::string, PendingWrite, std::less<>> pending;
    bool pendingClearAll = false;  // DeleteAll: every stored row goes, then `pending` applies

    std::string filePath;     // the file saved to; empty for a memory-only store
    bool unopened = false;    // the file could not be opened: values in memory, opening retried
    bool failing = false;     // the last save failed
    bool newSinceAttempt = false;
    bool closing = false;  // the store is going: no more background checkpoints
    std::chrono::steady_clock::time_point lastAttempt{};
    // Shared with a queued checkpoint, which may outlive the store.
    std::shared_ptr<std::atomic<bool>> checkpointQueued = std::make_shared<std::atomic<bool>>(false);
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Impl() { CloseDatabase(); }

    void SwapConnection(Impl& other) {
        std::swap(db, other.db);
        std::swap(select, other.select);
        std::swap(upsert, other.upsert);
        std::swap(remove, other.remove);
        std::swap(removeAll, other.removeAll);
    }

    void CloseDatabase() {
        if (db != nullptr) sqlite3_wal_hook(db, nullptr, nullptr);
        for (sqlite3_stmt** stmt : {&select, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    bool Prepare() {
        // The table has to exist before the statements naming it can compile. The chain stops at
        // the first failure and may leave some statements set, so after false the caller must run
        // CloseDatabase.
        return sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "SELECT type, value FROM prefs WHERE key = ?1", -1,
                                  SQLITE_PREPARE_PERSISTENT, &select, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                                  -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                  &remove, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &removeAll,
                                  nullptr) == SQLITE_OK;
    }

    // Set by OpenFile when the file is damaged or no database at all (as opposed to a file that
    // cannot be reached, is read-only or is held by another process).
    bool damaged = false;

    // Notes damage from SQLite's last result.
    std::string Failed() {
        const int code = sqlite3_errcode(db) & 0xff;
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damaged = true;
        return ErrorOf(db);
    }

    // Returns the error message, or an empty string once the file is open for writing.
    std::string OpenFile(const std::string& path, int busyTimeoutMs = kBusyTimeoutMs) {
        damaged = false;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            return ErrorOf(db);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);

        // The first read: a file that is not a database, or a damaged one, fails here, before
        // anything (the switch to WAL) is written to it, so it is kept aside as it was. The full
        // check, as keys out of order (which the quick check misses) hide rows from every lookup;
        // on a store of a few pages it takes well under a millisecond.
        std::string check;
        if (!QueryText(db, "PRAGMA integrity_check", check)) {
            return Failed();
        }
        if (check != "ok") {
            std::replace(check.begin(), check.end(), '\n', ' ');
            damaged = true;
            return "damaged database: " + check;
        }
        std::string mode;
        if (!QueryText(db, "PRAGMA journal_mode = WAL", mode)) {
            return Failed();
        }
        if (mode != "wal") {
            Debug::LogWarning("KeyValueStore: \"" + path + "\" stays in journal mode " + mode +
                              " (WAL is not available there)");
        }
        // NORMAL: a commit is in the log (and so survives a killed process) without a sync; the
        // log is synced when it is copied into the database, which the store does itself, off the
        // main thread. A power loss can take the last commits, never the store's consistency.
        if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Failed();
        }
        if (sqlite3_db_readonly(db, "main") == 1) {
            return "the file is read-only";
        }
        // Takes the write lock once, so an unwritable folder or a held lock shows now and not at
        // the first Set.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return ErrorOf(db);
        }
        if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::string error = Failed();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        if (!Prepare()) {
            return Failed();
        }
        return {};
    }

    // A row read back from a damaged file.
    struct Row {
        std::string key;
        std::string type;
        ScannedValue value;
    };

    static ScannedValue ColumnValue(sqlite3_stmt* stmt, int column) {
        ScannedValue v;
        switch (sqlite3_column_type(stmt, column)) {
            case SQLITE_INTEGER:
                v.kind = ScannedValue::Kind::Int;
                v.i = sqlite3_column_int64(stmt, column);
                break;
            case SQLITE_FLOAT:
                v.kind = ScannedValue::Kind::Float;
                v.f = sqlite3_column_double(stmt, column);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                v.kind = sqlite3_column_type(stmt, column) == SQLITE_TEXT ? ScannedValue::Kind::Text : ScannedValue::Kind::Blob;
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
                v.bytes.assign(data != nullptr ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
                break;
            }
            default:
                break;
        }
        return v;
    }

    static void BindValue(sqlite3_stmt* stmt, int index, const ScannedValue& v) {
        switch (v.kind) {
            case ScannedValue::Kind::Int:
                sqlite3_bind_int64(stmt, index, v.i);
                break;
            case ScannedValue::Kind::Float:
                sqlite3_bind_double(stmt, index, v.f);
                break;
            case ScannedValue::Kind::Text:
                BindText(stmt, index, v.bytes);
                break;
            case ScannedValue::Kind::Blob:
                sqlite3_bind_blob64(stmt, index, v.bytes.data(), v.bytes.size(), SQLITE_STATIC);
                break;
            case ScannedValue::Kind::Null:
                sqlite3_bind_null(stmt, index);
                break;
        }
    }

    // After the walks stop at damage, the file's pages are read one by one for the rows the
    // walks could not reach (the walks' rows are the ones to trust: they come through the tree).
    static void ScanPages(const std::string& path, std::vector<Row>& rows) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::set<std::string, std::less<>> known;
        for (const Row& row : rows) known.insert(row.key);
        for (ScannedRecord& record : ScanLeafRecords(bytes)) {
            if (record.size() != 3 || record[0].kind != ScannedValue::Kind::Text ||
                record[1].kind != ScannedValue::Kind::Text) {
                continue;
            }
            const std::string& type = record[1].bytes;
            if (type != kTypeInt && type != kTypeFloat && type != kTypeString) continue;
            if (!known.insert(record[0].bytes).second) continue;
            rows.push_back({record[0].bytes, type, std::move(record[2])});
        }
    }

    // Reads what rows it can from a damaged database: from the first key onwards until the
    // damage, then from the last key backwards until the damage. False when a read stopped at
    // damage (or nothing could be read at all), so some rows may be lost.
    static bool ReadRows(const std::string& path, std::vector<Row>& rows) {
        sqlite3* source = nullptr;
        bool complete = true;
        if (sqlite3_open_v2(path.c_str(), &source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close(source);
            return false;
        }
        std::string lastForward;
        bool forwardAny = false;
        for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key",
                                "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
            const bool backward = std::string_view(sql).ends_with("DESC");
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(source, sql, -1, &stmt, nullptr) != SQLITE_OK) {
                complete = false;
                break;
            }
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
                std::string k(key != nullptr ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
                // Going backwards, the rows already read going forwards end the scan.
                if (backward && forwardAny && k <= lastForward) break;
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                rows.push_back({std::move(k), type != nullptr ? type : "", ColumnValue(stmt, 2)});
                if (!backward) {
                    lastForward = rows.back().key;
                    forwardAny = true;
                }
            }
            sqlite3_finalize(stmt);
            if (rc == SQLITE_DONE && !backward) break;  // the whole table read going forwards
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) complete = false;
        }
        sqlite3_close(source);
        if (!complete) ScanPages(path, rows);
        return complete;
    }

    // The first "<path>.corrupt-N" not taken, or empty.
    static std::string AsideName(const std::string& path) {
        for (int n = 1; n <= 100; ++n) {
            const std::string aside = path + ".corrupt-" + std::to_string(n);
            std::error_code error;
            if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) return aside;
        }
        return {};
    }

    // A damaged store is never used nor silently replaced: it is kept aside as "<path>.corrupt-N"
    // (with its -wal and -shm files), every row that can still be read goes into a fresh store
    // at the path, and what was recovered is logged. False when it cannot be kept aside.
    bool Salvage(const std::string& path, const std::string& fullWhy) {
        namespace fs = std::filesystem;
        // SQLite lists every bad cell; the first few say enough.
        const std::string why = fullWhy.size() > 300 ? fullWhy.substr(0, 300) + " ..." : fullWhy;
        const std::string aside = AsideName(path);
        std::error_code error;
        if (aside.empty()) {
            Debug::LogError("KeyValueStore: \"" + path + "\" is damaged (" + why + ") and no name is free to keep it aside");
            return false;
        }
        fs::rename(path, aside, error);
        if (error) {
            Debug::LogError("KeyValueStore: \"" + path + "\" is damaged (" + why + ") and cannot be kept aside as \"" +
                            aside + "\": " + error.message());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, aside + suffix, ignored);
        }
        std::vector<Row> rows;
        const bool complete = ReadRows(aside, rows);

        const std::string reopen = OpenFile(path);
        const bool fresh = reopen.empty();
        if (!fresh) {
            CloseDatabase();
            OpenMemory({});
        }
        int recovered = 0;
        std::string keys;
        {
            std::lock_guard lock(mutex);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (Row& row : rows) {
                if (upsert != nullptr) {
                    StatementUse use(upsert);
                    BindText(upsert, 1, row.key);
                    BindText(upsert, 2, row.type);
                    BindValue(upsert, 3, row.value);
                    if (sqlite3_step(upsert) == SQLITE_DONE) {
                        // In memory only: they wait to be saved once the file opens.
                        if (!fresh) pending[row.key] = {false, TypeName(row.type), row.value};
                        ++recovered;
                        if (keys.size() < 2000) keys += (keys.empty() ? "" : ", ") + row.key;
                    }
                }
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        const int lost = static_cast<int>(rows.size()) - recovered;
        Debug::LogError("KeyValueStore: \"" + path + "\" is damaged (" + why + "); it is kept aside as \"" + aside +
                        "\"; " + std::to_string(recovered) + " values recovered" +
                        (recovered > 0 ? " (" + keys + ")" : std::string()) +
                        (lost > 0 ? "; " + std::to_string(lost) + " rows of an unknown kind dropped" : std::string()) +
                        (complete ? std::string() : "; what lay in its damaged part is lost") +
                        (fresh ? "; saving goes on in a fresh store"
                               : "; a fresh store cannot be made (" + reopen + "), values are kept in memory for this run"));
        persistent = fresh;
        return true;
    }

    // Falls back to memory, starting from a copy of the file's values when they can still be read
    // (a read-only file or folder, a held lock), so the run shows the player's progress.
    void OpenMemory(const std::string& copyFromPath) {
        // db must be closed on entry, since the open overwrites the handle.
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && !copyFromPath.empty()) {
            // A WAL database in a read-only folder can only be read as immutable (no -shm file).
            if (!CopyFrom(copyFromPath, SQLITE_OPEN_READONLY)) {
                CopyFrom(ImmutableUri(copyFromPath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            }
        }
        // Runs after the copy because the copy replaces the whole memory database. It adds the
        // table when nothing was copied and leaves copied rows alone.
        if (db != nullptr && Prepare()) {
            return;
        }

        // The copy had a schema of its own, or memory is short: start empty.
        CloseDatabase();
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && Prepare()) {
            return;
        }
        // From here the store has no database: getters return their defaults and writes are
        // dropped.
        Debug::LogError("KeyValueStore: cannot create the in-memory store: " + ErrorOf(db));
        CloseDatabase();
    }

    static std::string ImmutableUri(const std::string& path) {
        std::string uri = "file:";
        for (const char c : path) {
            // In a URI these three would start an escape, the query or the fragment. For example,
            // '#' is 0x23, so its halves 2 and 3 give "%23", and "a#1" becomes
            // "file:a%231?immutable=1".
            if (c == '%' || c == '?' || c == '#') {
                constexpr const char* kHex = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[static_cast<unsigned char>(c) >> 4];
                uri += kHex[static_cast<unsigned char>(c) & 15];
            } else {
                uri += c;
            }
        }
        return uri + "?immutable=1";
    }

    bool CopyFrom(const std::string& name, int flags) {
        sqlite3* source = nullptr;
        bool copied = false;
        std::string check;
        // A damaged source is rejected before the backup starts, so its pages don't reach the
        // memory database.
        if (sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK &&
            QueryText(source, "PRAGMA quick_check", check) && check == "ok") {
            if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main")) {
                // A page count of -1 copies everything in one step; any result but DONE counts as
                // not copied.
                copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                sqlite3_backup_finish(backup);
            }
        }
        // Closed on failure too, since a failed open can still hand back a handle.
        sqlite3_close(source);
        return copied;
    }

    // A problem with a stored value is logged once per key and run, not on every read.
    mutable std::set<std::string, std::less<>> reported;
    void ReportOnce(std::string_view key, const std::string& problem) const {
        if (!reported.emplace(key).second) return;
        Debug::LogWarning("KeyValueStore: \"" + std::string(key) + "\" " + problem);
    }

    // For statements that return no rows, where DONE is the one good result. Failures end in the
    // log and the caller isn't told.
    void Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            Debug::LogError("KeyValueStore: " + std::string(what) + " \"" + std::string(key) +
                            "\" failed: " + ErrorOf(db));
        }
    }

    static const char* TypeName(std::string_view type) {
        if (type == kTypeInt) return kTypeInt;
        if (type == kTypeFloat) return kTypeFloat;
        return kTypeString;
    }

    void Write(std::string_view key, PendingWrite write) {
        std::lock_guard lock(mutex);
        auto it = pending.find(key);
        if (it == pending.end()) {
            pending.emplace(std::string(key), std::move(write));
        } else {
            it->second = std::move(write);
        }
        newSinceAttempt = true;
    }

    std::size_t PendingLocked() const { return pending.size() + (pendingClearAll ? 1 : 0); }

    void Set(std::string_view key, const char* type, ScannedValue value) { Write(key, {false, type, std::move(value)}); }

    // Saves every pending write in one transaction; true when nothing is left unsaved. A store
    // whose file could not be opened tries to open it first. Called with the mutex held.
    bool CommitLocked() {
        lastAttempt = std::chrono::steady_clock::now();
        newSinceAttempt = false;
        if (unopened) {
            std::string error;
            if (!Reopen(error)) return Fail("it cannot be opened: " + error);
        }
        const std::size_t count = pending.size() + (pendingClearAll ? 1 : 0);
        if (count == 0) return Succeed(0);
        if (db == nullptr || upsert == nullptr) return Fail("there is no database");
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(ErrorOf(db));
        bool ok = true;
        if (pendingClearAll) {
            StatementUse use(removeAll);
            ok = sqlite3_step(removeAll) == SQLITE_DONE;
        }
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            const auto& [key, write] = *it;
            sqlite3_stmt* stmt = write.erased ? remove : upsert;
            StatementUse use(stmt);
            BindText(stmt, 1, key);
            if (!write.erased) {
                sqlite3_bind_text(stmt, 2, write.type, -1, SQLITE_STATIC);
                BindValue(stmt, 3, write.value);
            }
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            const std::string error = ErrorOf(db);
            if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return Fail(error);
        }
        pending.clear();
        pendingClearAll = false;
        return Succeed(count);
    }

    static std::string Changes(std::size_t n) {
        return std::to_string(n) + (n == 1 ? " change" : " changes");
    }

    bool Fail(const std::string& why) {
        if (!failing) {
            Debug::LogError("KeyValueStore: saving to \"" + filePath + "\" failed (" + why + "); " +
                            Changes(pending.size() + (pendingClearAll ? 1 : 0)) + " kept and saved at the next save");
        }
        failing = true;
        if (!filePath.empty()) SaveHealth::Failed(filePath, why);
        return false;
    }

    bool Succeed(std::size_t count) {
        if (failing) {
            Debug::Log("KeyValueStore: \"" + filePath + "\" saves again; " + Changes(count) +
                       " that waited saved now");
            failing = false;
        }
        if (!filePath.empty()) SaveHealth::Saved(filePath);
        return true;
    }

    // Opens the file that could not be opened before; the memory store goes once it is open.
    bool Reopen(std::string& error) {
        Impl fresh;
        // Tried from the frame's end: a held lock fails at once instead of stalling the frame.
        error = fresh.OpenFile(filePath, 0);
        if (!error.empty()) return false;
        sqlite3_busy_timeout(fresh.db, kBusyTimeoutMs);
        SwapConnection(fresh);
        unopened = false;
        persistent = true;
        WatchLog();
        Debug::Log("KeyValueStore: \"" + filePath + "\" opens now; saving goes on there");
        return true;
    }

    // Queues a checkpoint (the log copied into the database, synced) on the background saver.
    void QueueCheckpoint() {
        if (!persistent || checkpointQueued->exchange(true)) return;
        BackgroundSaver::Post([path = filePath, queued = checkpointQueued] {
            queued->store(false);
            sqlite3* own = nullptr;
            if (sqlite3_open_v2(path.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(own, kBusyTimeoutMs);
                // The first read finds the log; before it, the connection knows of no log.
                sqlite3_exec(own, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
                const int rc = sqlite3_wal_checkpoint_v2(own, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                    Debug::LogWarning("KeyValueStore: copying the log of \"" + path + "\" into it failed: " +
                                      ErrorOf(own) + "; the log keeps every change");
                }
            }
            sqlite3_close(own);
        });
    }

    static int OnLogCommit(void* self, sqlite3*, const char*, int pages) {
        if (pages >= kCheckpointPages) static_cast<Impl*>(self)->QueueCheckpoint();
        return SQLITE_OK;
    }

    void WatchLog() {
        if (db != nullptr && !closing) sqlite3_wal_hook(db, &Impl::OnLogCommit, this);
    }

    // Calls readStored(stmt) with the value column, or readPending(value) for a write not yet
    // committed, when the key holds a value of this type (of any type when type is null).
    bool Get(std::string_view key, const char* type, auto readStored, auto readPending) const {
        std::lock_guard lock(mutex);
        if (const auto it = pending.find(key); it != pending.end()) {
            const PendingWrite& write = it->second;
            if (write.erased) return false;
            if (type != nullptr && std::string_view(write.type) != type) {
                ReportOnce(key, std::string("holds a ") + write.type + ", not a " + type + "; it reads as the default");
                return false;
            }
            readPending(write.value);
            return true;
        }
        if (pendingClearAll || select == nullptr) {
            return false;
        }
        StatementUse use(select);
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) {
                Step(select, "reading", key);
            }
            return false;
        }
        const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (type != nullptr && (stored == nullptr || std::string_view(stored) != type)) {
            ReportOnce(key, std::string("holds a ") + (stored != nullptr ? stored : "value") + ", not a " + type +
                                "; it reads as the default");
            return false;
        }
        readStored(select);
        return true;
    }
};

KeyValueStore::KeyValueStore(const std::string& databasePath) : m_Impl(std::make_unique<Impl>()) {
    InstallCountingVfs();
    const SyncCounter::SafeMoment opening;
    if (databasePath.empty() || databasePath == ":memory:") {
        m_Impl->OpenMemory({});
        return;
    }
    m_Impl->filePath = databasePath;
    const std::string error = m_Impl->OpenFile(databasePath);
    if (error.empty()) {
        m_Impl->persistent = true;
        m_Impl->WatchLog();
        return;
    }
    if (m_Impl->damaged) {
        m_Impl->CloseDatabase();
        if (m_Impl->Salvage(databasePath, error)) {
            if (m_Impl->persistent) {
                m_Impl->WatchLog();
            } else {
                m_Impl->unopened = true;
                m_Impl->failing = true;
                SaveHealth::Failed(databasePath, "a fresh store cannot be made");
            }
            return;
        }
    }
    Debug::LogError("KeyValueStore: cannot open \"" + databasePath + "\": " + error +
                    "; values are kept in memory, and opening it is tried again at each save");
    m_Impl->CloseDatabase();
    m_Impl->OpenMemory(databasePath);
    m_Impl->unopened = true;
    m_Impl->failing = true;
    SaveHealth::Failed(databasePath, "it cannot be opened: " + error);
}

KeyValueStore::~KeyValueStore() {
    const SyncCounter::SafeMoment closing;
    std::lock_guard lock(m_Impl->mutex);
    // No checkpoint is queued any more: at exit the background saver may be gone already.
    m_Impl->closing = true;
    if (m_Impl->db != nullptr) sqlite3_wal_hook(m_Impl->db, nullptr, nullptr);
    if (!m_Impl->CommitLocked()) {
        Debug::LogError("KeyValueStore: closing \"" + m_Impl->filePath + "\" with " +
                        Impl::Changes(m_Impl->PendingLocked()) + " that could not be saved");
    }
    if (!m_Impl->filePath.empty()) SaveHealth::Saved(m_Impl->filePath);  // gone with the store
}

// Tells whether values reach the file; a store working from memory reports false yet still reads
// and writes.
bool KeyValueStore::IsOpen() const {
    return m_Impl->persistent;
}

bool KeyValueStore::Commit() {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->CommitLocked();
}

bool KeyValueStore::CommitAtFrameEnd() {
    std::lock_guard lock(m_Impl->mutex);
    Impl& impl = *m_Impl;
    if (!impl.failing && impl.pending.empty() && !impl.pendingClearAll) return true;
    if (impl.failing && !impl.newSinceAttempt && std::chrono::steady_clock::now() - impl.lastAttempt < kRetryInterval) {
        return false;
    }
    return impl.CommitLocked();
}

std::size_t KeyValueStore::PendingCount() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->pending.size() + (m_Impl->pendingClearAll ? 1 : 0);
}

std::vector<std::string> KeyValueStore::PendingKeys() const {
    std::lock_guard lock(m_Impl->mutex);
    std::vector<std::string> keys;
    if (m_Impl->pendingClearAll) keys.emplace_back("(every key deleted)");
    for (const auto& entry : m_Impl->pending) keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::SaveFailing() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->failing;
}

const std::string& KeyValueStore::Path() const {
    return m_Impl->filePath;
}

void KeyValueStore::SyncInBackground() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->QueueCheckpoint();
}

bool KeyValueStore::SyncNow() {
    const SyncCounter::SafeMoment syncing;
    std::lock_guard lock(m_Impl->mutex);
    if (!m_Impl->persistent || m_Impl->db == nullptr) return true;
    const int rc = sqlite3_wal_checkpoint_v2(m_Impl->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Debug::LogWarning("KeyValueStore: copying the log of \"" + m_Impl->filePath + "\" into it failed: " +
                          ErrorOf(m_Impl->db) + "; the log keeps every change");
        return false;
    }
    return rc == SQLITE_OK;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    m_Impl->Get(
        key, kTypeInt,
        [&](sqlite3_stmt* stmt) {
            // A value beyond an int (written by something else) reads as the nearest int, never
            // wrapped around.
            const sqlite3_int64 stored = sqlite3_column_int64(stmt, 1);
            constexpr sqlite3_int64 kLow = std::numeric_limits<int>::min();
            constexpr sqlite3_int64 kHigh = std::numeric_limits<int>::max();
            result = static_cast<int>(std::clamp(stored, kLow, kHigh));
            if (stored != result) m_Impl->ReportOnce(key, "holds " + std::to_string(stored) + ", beyond an int; it reads as " + std::to_string(result));
        },
        [&](const ScannedValue& v) { result = static_cast<int>(v.i); });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    m_Impl->Get(
        key, kTypeFloat,
        [&](sqlite3_stmt* stmt) {
            // SQLite keeps NaN as NULL.
            result = sqlite3_column_type(stmt, 1) == SQLITE_NULL
                         ? std::numeric_limits<float>::quiet_NaN()
                         : static_cast<float>(sqlite3_column_double(stmt, 1));
        },
        [&](const ScannedValue& v) { result = static_cast<float>(v.f); });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    m_Impl->Get(
        key, kTypeString,
        [&](sqlite3_stmt* stmt) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        },
        [&](const ScannedValue& v) { result = v.bytes; });
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    ScannedValue v;
    v.kind = ScannedValue::Kind::Int;
    v.i = value;
    m_Impl->Set(key, kTypeInt, std::move(v));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    ScannedValue v;
    v.kind = ScannedValue::Kind::Float;
    v.f = static_cast<double>(value);
    m_Impl->Set(key, kTypeFloat, std::move(v));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    ScannedValue v;
    v.kind = ScannedValue::Kind::Text;
    v.bytes.assign(value);
    m_Impl->Set(key, kTypeString, std::move(v));
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Impl->Get(key, nullptr, [](sqlite3_stmt*) {}, [](const ScannedValue&) {});
}

void KeyValueStore::DeleteKey(std::string_view key) {
    m_Impl->Write(key, {true, nullptr, {}});
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->pending.clear();
    m_Impl->pendingClearAll = true;
    m_Impl->newSinceAttempt = true;
}

bool KeyValueStore::CheckIntegrity() const {
    std::lock_guard lock(m_Impl->mutex);
    if (m_Impl->db == nullptr) {
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_Impl->db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
        Debug::LogError("KeyValueStore: integrity check failed: " + ErrorOf(m_Impl->db));
        return false;
    }
    bool ok = true;
    int rc = SQLITE_ROW;
    // A healthy database yields the single row "ok"; otherwise each row names one problem, and all
    // are logged before the result is returned.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string line = text != nullptr ? text : "";
        if (line != "ok") {
            Debug::LogError("KeyValueStore: integrity check: " + line);
            ok = false;
        }
    }
    if (rc != SQLITE_DONE) {
        Debug::LogError("KeyValueStore: integrity check failed: " + ErrorOf(m_Impl->db));
        ok = false;
    }
    sqlite3_finalize(stmt);
    return ok;
}

namespace {

struct GlobalStore {
    std::mutex mutex;
    std::unique_ptr<KeyValueStore> store;
};

// Built on first use, so it also works when called during static initialisation.
GlobalStore& Global() {
    static GlobalStore global;
    return global;
}

// The writes of a frame are committed together at its end.
detail::FrameHook& CommitHook() {
    static auto* hook = new detail::FrameHook(FramePhase::AfterDestroy, [] { PlayerPrefs::Store().CommitAtFrameEnd(); });
    return *hook;
}

void Written() {
    if (MainLoop::IsMainThread()) CommitHook().Ensure();
}

}  // namespace

void PlayerPrefs::Open(const std::string& databasePath) {
    const std::filesystem::path parent = std::filesystem::path(databasePath).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            Debug::LogError("PlayerPrefs: cannot create the folder \"" + parent.string() +
                            "\": " + error.message());
        }
    }
    auto store = std::make_unique<KeyValueStore>(databasePath);
    auto& global = Global();
    std::unique_ptr<KeyValueStore> previous;
    {
        std::lock_guard lock(global.mutex);
        previous = std::move(global.store);
        global.store = std::move(store);
    }
    previous.reset();  // saves what it still holds
}

void PlayerPrefs::Close() {
    auto& global = Global();
    std::unique_ptr<KeyValueStore> closing;
    {
        std::lock_guard lock(global.mutex);
        closing = std::move(global.store);
    }
    closing.reset();
}

bool PlayerPrefs::Save() { return Store().Commit(); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    Written();
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    Written();
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Written();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
    Written();
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    Written();
}

// The lock covers finding or creating the store, not the use of the returned reference, which
// lasts until the next Open or Close.
KeyValueStore& PlayerPrefs::Store() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    if (!global.store) {
        global.store = std::make_unique<KeyValueStore>(std::string());
    }
    return *global.store;
}

}  // namespace oto
