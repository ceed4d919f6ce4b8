/*
 * Keeps typed values in one SQLite table and puts one process-wide store in front of it. A
 * KeyValueStore first tries its database file; when any opening step fails, it switches to an
 * in-memory database filled from that file where possible, and the getters and setters work the
 * same on either. They funnel through Impl::Get and Impl::Set, which take the store's mutex and
 * reuse statements prepared once at opening. Failures while reading or writing are logged, not
 * returned, so a getter then yields its default. PlayerPrefs swaps the global store under a second
 * mutex and builds a memory-only one on demand.
 */
#include "engine/device/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <mutex>

#include "engine/core/Debug.h"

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
    // Guards the connection and the four shared statements, whose bindings and current row would
    // otherwise mix between threads.
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    bool persistent = false;
    // The statements are null while no usable database is open; the methods test for that and then
    // read nothing or drop the write.
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Impl() { CloseDatabase(); }

    void CloseDatabase() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some. Finalizing or closing null does nothing, so this works after a half-finished open
        // and may run twice.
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

    // Returns the error message, or an empty string once the file is open for writing.
    std::string OpenFile(const std::string& path) {
        // NOMUTEX turns off SQLite's own locking of the connection; the mutex in Impl takes its
        // place, so every later use of db must hold it.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            return ErrorOf(db);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // The first read of the header: a file that is not a database fails here, before
        // anything is written to it.
        std::string mode;
        if (!QueryText(db, "PRAGMA journal_mode = WAL", mode)) {
            return ErrorOf(db);
        }
        if (mode != "wal") {
            Debug::LogWarning("KeyValueStore: \"" + path + "\" stays in journal mode " + mode +
                              " (WAL is not available there)");
        }
        // FULL syncs the log on every commit, so a write survives power loss as well as a kill.
        if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return ErrorOf(db);
        }
        std::string check;
        if (!QueryText(db, "PRAGMA quick_check", check)) {
            return ErrorOf(db);
        }
        if (check != "ok") {
            // The report may span several lines; joining them keeps the log entry on one.
            std::replace(check.begin(), check.end(), '\n', ' ');
            return "damaged database: " + check;
        }
        // SQLite may open a write-protected file for reading although READWRITE was requested, so
        // a successful open does not prove that writing works.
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
            // Copied before the ROLLBACK, which would replace the message on the handle.
            std::string error = ErrorOf(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        if (!Prepare()) {
            return ErrorOf(db);
        }
        return {};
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

    // For statements that return no rows, where DONE is the one good result. Failures end in the
    // log and the caller isn't told.
    void Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            Debug::LogError("KeyValueStore: " + std::string(what) + " \"" + std::string(key) +
                            "\" failed: " + ErrorOf(db));
        }
    }

    // bindValue fills parameter 3. The row is replaced whole, tag included, so a key has one type
    // at a time: SetInt on a key that held a string makes GetString return its default.
    void Set(std::string_view key, const char* type, auto bindValue) {
        std::lock_guard lock(mutex);
        if (upsert == nullptr) {
            return;
        }
        // Declared after the lock, so it is destroyed first and the statement is reset while the
        // mutex is still held.
        StatementUse use(upsert);
        BindText(upsert, 1, key);
        sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
        bindValue(upsert);
        Step(upsert, "writing", key);
    }

    // Calls read(stmt) with the value column when the key holds a value of this type (of any type
    // when type is null).
    bool Get(std::string_view key, const char* type, auto read) const {
        std::lock_guard lock(mutex);
        if (select == nullptr) {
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
        // A value of another type counts as absent; nothing is converted between types.
        if (type != nullptr && (stored == nullptr || std::string_view(stored) != type)) {
            return false;
        }
        // Column pointers die when use resets the statement, so read must copy what it needs.
        read(select);
        return true;
    }
};

KeyValueStore::KeyValueStore(const std::string& databasePath) : m_Impl(std::make_unique<Impl>()) {
    if (databasePath.empty() || databasePath == ":memory:") {
        m_Impl->OpenMemory({});
        return;
    }
    const std::string error = m_Impl->OpenFile(databasePath);
    if (error.empty()) {
        m_Impl->persistent = true;
        return;
    }
    Debug::LogError("KeyValueStore: cannot open \"" + databasePath + "\": " + error +
                    "; values are kept in memory for this run");
    // Frees the half-opened connection and its locks before OpenMemory reuses db and reads the
    // same file.
    m_Impl->CloseDatabase();
    m_Impl->OpenMemory(databasePath);
}

KeyValueStore::~KeyValueStore() = default;

// Tells whether values reach the file; a store working from memory reports false yet still reads
// and writes.
bool KeyValueStore::IsOpen() const {
    return m_Impl->persistent;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    m_Impl->Get(key, kTypeInt, [&](sqlite3_stmt* stmt) { result = sqlite3_column_int(stmt, 1); });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    m_Impl->Get(key, kTypeFloat, [&](sqlite3_stmt* stmt) {
        // SQLite keeps NaN as NULL.
        result = sqlite3_column_type(stmt, 1) == SQLITE_NULL
                     ? std::numeric_limits<float>::quiet_NaN()
                     : static_cast<float>(sqlite3_column_double(stmt, 1));
    });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    m_Impl->Get(key, kTypeString, [&](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // The length comes from SQLite, not from a terminator, so text with embedded NULs returns
        // whole. The bytes are counted after the text is fetched, as the fetch may convert the
        // value.
        result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    });
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    m_Impl->Set(key, kTypeInt, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // Every float fits a double exactly, so the cast in GetFloat gives back the same value.
    m_Impl->Set(key, kTypeFloat,
                [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, static_cast<double>(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    m_Impl->Set(key, kTypeString, [value](sqlite3_stmt* stmt) { BindText(stmt, 3, value); });
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Impl->Get(key, nullptr, [](sqlite3_stmt*) {});
}

// Deleting a key that doesn't exist is not an error: the statement finishes normally with no row
// removed.
void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_Impl->mutex);
    if (m_Impl->remove == nullptr) {
        return;
    }
    StatementUse use(m_Impl->remove);
    BindText(m_Impl->remove, 1, key);
    m_Impl->Step(m_Impl->remove, "deleting", key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(m_Impl->mutex);
    if (m_Impl->removeAll == nullptr) {
        return;
    }
    StatementUse use(m_Impl->removeAll);
    m_Impl->Step(m_Impl->removeAll, "deleting", "every key");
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

}  // namespace

void PlayerPrefs::Open(const std::string& databasePath) {
    const std::filesystem::path parent = std::filesystem::path(databasePath).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            // Not fatal: the store below then fails to open the file, if the folder is really
            // missing, and falls back to memory.
            Debug::LogError("PlayerPrefs: cannot create the folder \"" + parent.string() +
                            "\": " + error.message());
        }
    }
    // Opened before taking the lock, so slow file work doesn't block Store(). The previous store
    // stays in place until the swap, which destroys it.
    auto store = std::make_unique<KeyValueStore>(databasePath);
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    global.store = std::move(store);
}

// A later Store() call creates an empty memory store, so values set after closing are not saved.
void PlayerPrefs::Close() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    global.store.reset();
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
