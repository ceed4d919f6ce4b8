#include "engine/device/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <limits>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/device/SqlitePageScan.h"

namespace oto {
namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value"
    ") WITHOUT ROWID";

// A locked database (another copy of the game) is waited for this long before giving up.
constexpr int kBusyTimeoutMs = 2000;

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
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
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
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Impl() { CloseDatabase(); }

    void CloseDatabase() {
        for (sqlite3_stmt** stmt : {&select, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    bool Prepare() {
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
    std::string OpenFile(const std::string& path) {
        damaged = false;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            return ErrorOf(db);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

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
        // FULL syncs the log on every commit, so a write survives power loss as well as a kill.
        if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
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
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && !copyFromPath.empty()) {
            // A WAL database in a read-only folder can only be read as immutable (no -shm file).
            if (!CopyFrom(copyFromPath, SQLITE_OPEN_READONLY)) {
                CopyFrom(ImmutableUri(copyFromPath), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            }
        }
        if (db != nullptr && Prepare()) {
            return;
        }

        // The copy had a schema of its own, or memory is short: start empty.
        CloseDatabase();
        if (sqlite3_open(":memory:", &db) == SQLITE_OK && Prepare()) {
            return;
        }
        Debug::LogError("KeyValueStore: cannot create the in-memory store: " + ErrorOf(db));
        CloseDatabase();
    }

    static std::string ImmutableUri(const std::string& path) {
        std::string uri = "file:";
        for (const char c : path) {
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
        if (sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK &&
            QueryText(source, "PRAGMA quick_check", check) && check == "ok") {
            if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main")) {
                copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                sqlite3_backup_finish(backup);
            }
        }
        sqlite3_close(source);
        return copied;
    }

    // A problem with a stored value is logged once per key and run, not on every read.
    mutable std::set<std::string, std::less<>> reported;
    void ReportOnce(std::string_view key, const std::string& problem) const {
        if (!reported.emplace(key).second) return;
        Debug::LogWarning("KeyValueStore: \"" + std::string(key) + "\" " + problem);
    }

    void Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) const {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            Debug::LogError("KeyValueStore: " + std::string(what) + " \"" + std::string(key) +
                            "\" failed: " + ErrorOf(db));
        }
    }

    void Set(std::string_view key, const char* type, auto bindValue) {
        std::lock_guard lock(mutex);
        if (upsert == nullptr) {
            return;
        }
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
        if (type != nullptr && (stored == nullptr || std::string_view(stored) != type)) {
            ReportOnce(key, std::string("holds a ") + (stored != nullptr ? stored : "value") + ", not a " + type +
                                "; it reads as the default");
            return false;
        }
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
    if (m_Impl->damaged) {
        m_Impl->CloseDatabase();
        if (m_Impl->Salvage(databasePath, error)) return;
    }
    Debug::LogError("KeyValueStore: cannot open \"" + databasePath + "\": " + error +
                    "; values are kept in memory for this run");
    m_Impl->CloseDatabase();
    m_Impl->OpenMemory(databasePath);
}

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::IsOpen() const {
    return m_Impl->persistent;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    m_Impl->Get(key, kTypeInt, [&](sqlite3_stmt* stmt) {
        // A value beyond an int (written by something else) reads as the nearest int, never
        // wrapped around.
        const sqlite3_int64 stored = sqlite3_column_int64(stmt, 1);
        constexpr sqlite3_int64 kLow = std::numeric_limits<int>::min();
        constexpr sqlite3_int64 kHigh = std::numeric_limits<int>::max();
        result = static_cast<int>(std::clamp(stored, kLow, kHigh));
        if (stored != result) m_Impl->ReportOnce(key, "holds " + std::to_string(stored) + ", beyond an int; it reads as " + std::to_string(result));
    });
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
        result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    });
    return result;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    m_Impl->Set(key, kTypeInt, [value](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    m_Impl->Set(key, kTypeFloat,
                [value](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, static_cast<double>(value)); });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    m_Impl->Set(key, kTypeString, [value](sqlite3_stmt* stmt) { BindText(stmt, 3, value); });
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Impl->Get(key, nullptr, [](sqlite3_stmt*) {});
}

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
            Debug::LogError("PlayerPrefs: cannot create the folder \"" + parent.string() +
                            "\": " + error.message());
        }
    }
    auto store = std::make_unique<KeyValueStore>(databasePath);
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    global.store = std::move(store);
}

void PlayerPrefs::Close() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    global.store.reset();
}

KeyValueStore& PlayerPrefs::Store() {
    auto& global = Global();
    std::lock_guard lock(global.mutex);
    if (!global.store) {
        global.store = std::make_unique<KeyValueStore>(std::string());
    }
    return *global.store;
}

}  // namespace oto
