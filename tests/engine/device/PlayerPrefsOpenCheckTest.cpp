#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/device/PlayerPrefs.h"

namespace oto {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "oto_kv_check_XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

// A store left in the older rollback-journal mode (never switched to WAL, or by another tool)
// that is damaged: it is judged before the switch to WAL writes to it, so the copy kept aside is
// the file exactly as it was found.
TEST(PlayerPrefsOpenCheckTest, ADamagedRollbackJournalStoreIsKeptAsideUntouched) {
    const fs::path dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string path = (dir / "prefs.db").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA page_size = 512; PRAGMA journal_mode = DELETE;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                               " INSERT INTO prefs SELECT 'key' || (1000 + i), 'string', printf('%.40c', 'x') FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes[18], 1) << "the file is in rollback-journal mode";
    ASSERT_GT(bytes.size(), 3000u);
    bytes.replace(2048, 16, std::string(16, '\xff'));  // a page header
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    {
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(log.Contains("kept aside as \"" + path + ".corrupt-1\""));
    }
    EXPECT_TRUE(ReadAll(path + ".corrupt-1") == bytes) << "the damaged file is kept as it was found";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// One key changed in place, so that its page is sound but its keys are out of order: the quick
// check passes such a file, yet a lookup no longer finds most of the player's values (the stored
// level read as level 1). The store is taken for damaged, kept aside and salvaged row by row.
TEST(PlayerPrefsOpenCheckTest, KeysOutOfOrderAreTakenForDamageAndEveryRowIsSalvaged) {
    const fs::path dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string path = (dir / "prefs.db").string();
    {
        KeyValueStore store(path);
        for (int i = 100; i < 160; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    std::string bytes = ReadAll(path);
    const size_t at = bytes.find("key130");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'z';  // "zey130" now sorts after every other key, in the middle of the page
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") << "the quick check misses it";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    {
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(log.Contains("kept aside as \"" + path + ".corrupt-1\""));
        for (int i = 100; i < 160; ++i) {
            if (i != 130) {
                EXPECT_EQ(store.GetInt("key" + std::to_string(i), -1), i) << i;
            }
        }
        EXPECT_EQ(store.GetInt("zey130", -1), 130) << "the changed row is salvaged too";
        EXPECT_TRUE(store.CheckIntegrity());
    }
    EXPECT_TRUE(ReadAll(path + ".corrupt-1") == bytes);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace oto
