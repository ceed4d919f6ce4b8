#pragma once
// The persistent key-value store: integers, floats and strings by key, one row per key in
// an SQLite database in the data folder (WAL, synchronous NORMAL). Writes wait in memory, where
// reads see them at once, until Commit saves them all in one transaction (PlayerPrefs does at
// the end of every frame). A process killed at any moment keeps every commit that completed;
// commits never sync: the log is synced when it is copied into the database, on the background
// saver, or at SyncNow. A commit that fails keeps its writes for the next one.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace oto {

class KeyValueStore {
public:
    // Opens (creating when missing) the database file. On failure IsOpen() is false, the error is
    // logged and reported to SaveHealth, and the store keeps values in memory; each commit tries
    // to open the file again and then saves everything written since. The file is never deleted
    // or overwritten, and a readable but unwritable one is copied into memory so the player's
    // values still show. An empty path makes a memory-only store without logging.
    explicit KeyValueStore(const std::string& databasePath);
    // Commits what is pending; what still cannot be saved is logged.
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

    // Saves every pending write in one transaction. True when nothing is left unsaved; on
    // failure the writes stay pending, the first failure of a run of them is logged, and the
    // file is reported to SaveHealth until a commit succeeds.
    bool Commit();
    // Commit, except that while saving fails it tries again only when something new was
    // written or a second has passed since the last try.
    bool CommitAtFrameEnd();
    [[nodiscard]] std::size_t PendingCount() const;
    [[nodiscard]] std::vector<std::string> PendingKeys() const;
    [[nodiscard]] bool SaveFailing() const;
    [[nodiscard]] const std::string& Path() const;
    // Copies the log into the database and syncs it: on the background saver, or now (exit).
    void SyncInBackground();
    bool SyncNow();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

// The game's door to the store (the common engine's PlayerPrefs). Open() chooses the file;
// before that, an in-memory store is used so that nothing crashes. Open creates missing parent
// folders. A write from the main thread hooks a commit into the end of the current world's
// frame, so the writes of one frame are saved together. Main thread only, though every call is
// safe from any thread except Open/Close, which replace the store that Store() returned.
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
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits now what is pending (the end of each frame does it too); true when all is saved.
    static bool Save();
};

}  // namespace oto
