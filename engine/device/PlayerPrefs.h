#pragma once
// The persistent key-value store: integers, floats and strings by key, one row per key in
// an SQLite database in the data folder. Every write is committed before the call returns,
// so a process killed at any moment keeps every write that completed.
#include <memory>
#include <string>
#include <string_view>

namespace oto {

class KeyValueStore {
public:
    // Opens (creating when missing) the database file. On failure IsOpen() is false, the error is
    // logged, and the store keeps values in memory only for this run; the file is never deleted or
    // overwritten, and a readable but unwritable one is copied into memory so the player's values
    // still show. An empty path makes a memory-only store without logging.
    explicit KeyValueStore(const std::string& databasePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    [[nodiscard]] bool IsOpen() const;

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Runs SQLite's full integrity check; logs and returns false on any problem (tests, debug tools).
    [[nodiscard]] bool CheckIntegrity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// The game's door to the store (the common engine's PlayerPrefs). Open() chooses the file;
// before that, an in-memory store is used so that nothing crashes. Open creates missing parent
// folders. Main thread only, though every call is safe from any thread except Open/Close, which
// replace the store that Store() returned.
class PlayerPrefs {
public:
    static void Open(const std::string& databasePath);
    static void Close();
    static KeyValueStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Writes are committed as they happen; Save exists for callers that expect it.
    static void Save() {}
};

}  // namespace oto
