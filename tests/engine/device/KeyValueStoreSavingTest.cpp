// Saving the key-value store cheaply and without losing anything: writes wait in memory (read at
// once) until a commit saves them together; commits never sync; a failed commit keeps its writes
// for the next one; a store that cannot be opened plays on in memory and opens later.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/BackgroundSaver.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/SaveHealth.h"
#include "engine/device/SyncCounter.h"
#include "engine/device/WriteFaults.h"

namespace oto {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreSavingTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = "/tmp/oto_saving_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        SaveHealth::Reset();
    }
    void TearDown() override {
        WriteFaults::SetDiskFull(false);
        BackgroundSaver::Drain();
        SaveHealth::Reset();
        std::error_code error;
        fs::remove_all(m_Dir, error);
    }
    [[nodiscard]] std::string File(const std::string& name) const { return (m_Dir / name).string(); }

    // What another connection (another look at the file) reads for the key: -1 when absent.
    static long long Stored(const std::string& path, const std::string& key) {
        sqlite3* db = nullptr;
        long long value = -1;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    fs::path m_Dir;
};

TEST_F(KeyValueStoreSavingTest, WritesAreReadAtOnceCommittedTogetherAndNeverSyncedByACommit) {
    const std::string path = File("prefs.db");
    KeyValueStore store(path);
    ASSERT_TRUE(store.IsOpen());
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Commit());

    store.SetInt("level", 7);
    store.SetString("name", "doctor");
    store.DeleteKey("gone");
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetString("name"), "doctor");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetFloat("level", 2.5f), 2.5f);  // a pending int is no float either
    EXPECT_EQ(store.PendingCount(), 3u);
    // Nothing is in the file before the commit.
    EXPECT_EQ(Stored(path, "level"), -1);
    EXPECT_EQ(Stored(path, "gone"), 1);

    const SyncCounter::Counts before = SyncCounter::Get();
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(Stored(path, "level"), 7);
    EXPECT_EQ(Stored(path, "gone"), -1);

    // DeleteAll is pending too, and later writes go on top of it.
    store.DeleteAll();
    store.SetInt("after", 3);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("after"), 3);
    ASSERT_TRUE(store.Commit());
    EXPECT_EQ(Stored(path, "level"), -1);
    EXPECT_EQ(Stored(path, "after"), 3);

    // A long run of commits: none syncs; once the log is long, it is copied into the database
    // (and synced) on the background saver.
    for (int i = 0; i < 1100; ++i) {
        store.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store.Commit());
    }
    BackgroundSaver::Drain();
    const SyncCounter::Counts after = SyncCounter::Get();
    EXPECT_EQ(after.inPlay, before.inPlay);
    EXPECT_EQ(after.safeMoment, before.safeMoment);
    EXPECT_GT(after.background, before.background);
    EXPECT_TRUE(store.CheckIntegrity());
}

TEST_F(KeyValueStoreSavingTest, AFailedCommitKeepsItsWritesAndTheNextSaveWritesThem) {
    const std::string path = File("prefs.db");
    LogCapture log;
    {
        KeyValueStore store(path);
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Commit());

        WriteFaults::SetDiskFull(true);
        store.SetInt("level", 5);
        store.SetInt("coins", 120);
        EXPECT_FALSE(store.Commit());
        EXPECT_FALSE(store.Commit());
        EXPECT_TRUE(store.SaveFailing());
        EXPECT_EQ(log.Count("failed (database or disk is full)"), 1) << "logged once per failure episode";
        EXPECT_EQ(store.GetInt("level"), 5);
        EXPECT_EQ(store.PendingCount(), 2u);
        EXPECT_TRUE(SaveHealth::Failing());
        const int episodes = SaveHealth::Episodes();
        // The frame's retry waits for something new, or a second.
        EXPECT_FALSE(store.CommitAtFrameEnd());
        EXPECT_EQ(Stored(path, "level"), 4);

        WriteFaults::SetDiskFull(false);
        store.SetInt("gift", 1);  // the next save
        EXPECT_TRUE(store.CommitAtFrameEnd());
        EXPECT_FALSE(store.SaveFailing());
        EXPECT_FALSE(SaveHealth::Failing());
        EXPECT_EQ(SaveHealth::Episodes(), episodes);
        EXPECT_TRUE(log.Contains("saves again; 3 changes that waited saved now"));
        EXPECT_TRUE(store.CheckIntegrity());

        // A new failure is a new episode.
        WriteFaults::SetDiskFull(true);
        store.SetInt("level", 6);
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(SaveHealth::Episodes(), episodes + 1);
        WriteFaults::SetDiskFull(false);
    }
    // The closing store saved the last write.
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("level"), 6);
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetInt("gift"), 1);
    EXPECT_TRUE(store.CheckIntegrity());
}

TEST_F(KeyValueStoreSavingTest, AStoreThatCannotBeOpenedPlaysInMemoryAndOpensAtALaterSave) {
    const std::string path = File("prefs.db");
    fs::create_directory(path);  // something in the way of the file
    LogCapture log;
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(SaveHealth::Failing());
        store.SetInt("level", 9);
        EXPECT_FALSE(store.Commit());
        EXPECT_EQ(store.GetInt("level"), 9);

        fs::remove(path);
        store.SetString("name", "ear");
        EXPECT_TRUE(store.Commit());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(SaveHealth::Failing());
        EXPECT_TRUE(log.Contains("opens now"));
        EXPECT_EQ(Stored(path, "level"), 9);
        store.SetInt("level", 10);
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("level"), 10);
    EXPECT_EQ(store.GetString("name"), "ear");
}

// A world's frame commits the writes made during it at its end, and play never syncs.
TEST_F(KeyValueStoreSavingTest, TheWritesOfAFrameAreCommittedAtItsEnd) {
    const std::string path = File("data/prefs.db");
    PlayerPrefs::Open(path);
    {
        World world;
        const SyncCounter::Counts before = SyncCounter::Get();
        for (int frame = 0; frame < 30; ++frame) {
            PlayerPrefs::SetInt("frame", frame);
            PlayerPrefs::SetInt("twice", frame * 2);
            EXPECT_EQ(PlayerPrefs::GetInt("frame"), frame);
            world.Step(1.0f / 60.0f);
            EXPECT_EQ(PlayerPrefs::Store().PendingCount(), 0u);
            EXPECT_EQ(Stored(path, "frame"), frame);
        }
        EXPECT_EQ(SyncCounter::Get().inPlay, before.inPlay);
    }
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace oto
