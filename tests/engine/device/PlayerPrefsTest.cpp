/*
 * Runs the key-value store against real SQLite files in throwaway folders and judges it by what a
 * later store, or the raw bytes on disk, show. Most tests write in an inner scope so that the
 * store closes there, then open a second store on the same path to see what lasted. Set and
 * ExpectStored carry typed entries in and out, while ReadBytes and WriteBytes go around the store
 * to damage files or prove them unchanged. The kill test moves the writer into a forked process.
 * The last test drives the static PlayerPrefs calls, whose one store outlives a test, so it closes
 * that store at both ends.
 */
#include "engine/device/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"

namespace oto {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test or one case. Declare it before the stores that use it: locals
// are destroyed in reverse order, so the stores then close their files before the folder is
// removed.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in this buffer with the name it created, so the pattern must be
        // a writable string and is read back only after the call succeeds.
        std::string pattern = "/tmp/oto_kv_XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            m_Path = pattern;
        }
    }
    ~TempDir() {
        // The error_code overload reports a failed removal here instead of throwing, since an
        // exception leaving a destructor would end the test program.
        std::error_code error;
        fs::remove_all(m_Path, error);
    }
    // A copy would remove the same folder a second time, possibly while the first owner still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] std::string File(const std::string& name) const { return (m_Path / name).string(); }

private:
    fs::path m_Path;
};

// Gives the whole file as it is on disk. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites bytes in place from the offset and keeps the rest of the file, which is what lets a
// test damage a few pages of a real database.
void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff offset = 0) {
    // Opening for both in and out does not truncate, but it fails when the file is missing. The
    // second open, with out alone, then creates it.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(path, std::ios::binary | std::ios::out);
    }
    out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using Value = std::variant<int, float, std::string>;

struct Entry {
    std::string key;
    Value value;
};

// The type held by the variant picks the setter, so a literal such as 5 or 5.0f in a table decides
// the type that gets stored.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    }
    if (const std::string* s = std::get_if<std::string>(&value)) {
        store.SetString(key, *s);
    }
}

// The defaults passed to the getters are values no tricky entry holds, so a lost key or a wrong
// stored type shows up as a mismatch instead of passing by chance.
void ExpectStored(const KeyValueStore& store, const Entry& entry) {
    // The key is cut to 40 characters because one of the entries has a key of 10000.
    SCOPED_TRACE("key \"" + entry.key.substr(0, 40) + "\"");
    EXPECT_TRUE(store.HasKey(entry.key));
    if (const int* i = std::get_if<int>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, 12345), *i);
    }
    if (const float* f = std::get_if<float>(&entry.value)) {
        const float got = store.GetFloat(entry.key, 12345.0f);
        // NaN is unequal even to itself, so it gets its own check, and any NaN is accepted
        // whatever its bits.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Bitwise, so that -0 and the smallest subnormal are told apart from 0.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f))
                << got << " vs " << *f;
        }
    }
    if (const std::string* s = std::get_if<std::string>(&entry.value)) {
        EXPECT_EQ(store.GetString(entry.key, "<default>"), *s);
    }
}

std::vector<Entry> TrickyEntries() {
    using Limits = std::numeric_limits<float>;
    // Keys that differ only in case or a trailing space must stay apart, and text that looks like
    // SQL or a bound parameter must be stored as plain text. The strings with a NUL inside give
    // their length (10 and 3), since a plain literal would end at the NUL.
    return {
        {"coins", 1234},
        {"COINS", 7},
        {"coins ", 8},
        {"", std::string("value under the empty key")},
        {"empty value", std::string()},
        {"名字", std::string("耳科诊所 👂 ёж")},
        {"it's", -1},
        {"\"quoted\"", 0.1f},
        {"x'); DROP TABLE prefs; --", std::string("'; DELETE FROM prefs; --")},
        {"?1", std::string("?2 :name @v $x")},
        {"%", std::numeric_limits<int>::min()},
        {"_", std::numeric_limits<int>::max()},
        {"key with\nnewline\tand tab", -0.0f},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {std::string(10000, 'k'), std::string(1 << 20, 'v')},
        {"tiny", Limits::denorm_min()},
        {"huge", Limits::max()},
        {"lowest", Limits::lowest()},
        {"inf", Limits::infinity()},
        {"-inf", -Limits::infinity()},
        {"nan", Limits::quiet_NaN()},
        {"third", 1.0f / 3.0f},
    };
}

TEST(KeyValueStoreTest, TrickyKeysAndValuesRoundTripAndSurviveReopen) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const auto entries = TrickyEntries();
    LogCapture log;
    {
        KeyValueStore store(path);
        ASSERT_TRUE(store.IsOpen());
        for (const auto& e : entries) {
            Set(store, e.key, e.value);
        }
        for (const auto& e : entries) {
            ExpectStored(store, e);
        }
    }
    KeyValueStore reopened(path);
    ASSERT_TRUE(reopened.IsOpen());
    for (const auto& e : entries) {
        ExpectStored(reopened, e);
    }
    // Both "coins" and "COINS" are stored, so a lookup that ignored case would find this key.
    EXPECT_FALSE(reopened.HasKey("Coins"));
    EXPECT_TRUE(reopened.CheckIntegrity());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(KeyValueStoreTest, GettersOfAnotherTypeGiveTheDefaultAndSettersReplaceTheType) {
    // Values that would convert into each other, so only the stored type can tell them apart.
    const Value values[] = {5, 5.0f, std::string("5")};
    KeyValueStore store("");
    // Goes through all nine ordered pairs, same type after same type included. With int 5 then
    // float 5.0, GetInt gives -9, GetFloat gives 5.0 and GetString gives "dflt".
    for (const Value& first : values) {
        for (const Value& second : values) {
            SCOPED_TRACE("first type " + std::to_string(first.index()) + ", then " +
                         std::to_string(second.index()));
            Set(store, "k", first);
            Set(store, "k", second);
            EXPECT_TRUE(store.HasKey("k"));
            EXPECT_EQ(store.GetInt("k", -9), std::holds_alternative<int>(second) ? 5 : -9);
            EXPECT_EQ(store.GetFloat("k", -9.5f), std::holds_alternative<float>(second) ? 5.0f : -9.5f);
            EXPECT_EQ(store.GetString("k", "dflt"),
                      std::holds_alternative<std::string>(second) ? "5" : "dflt");
        }
    }
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetFloat("missing", 4.5f), 4.5f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

TEST(KeyValueStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    LogCapture log;
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        // Deleting a key that was never set must do nothing and, by the check at the end, log
        // nothing.
        store.DeleteKey("never set");
        store.SetInt("a", 1);
        store.SetFloat("b", 2.0f);
        store.SetString("c", "three");
        // An empty key holding an empty string still counts as present, so HasKey cannot be judged
        // by the value being non-empty.
        store.SetString("", "");
        for (const char* key : {"a", "b", "c", ""}) {
            EXPECT_TRUE(store.HasKey(key)) << key;
        }

        store.DeleteKey("b");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetFloat("b", 1.5f), 1.5f);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("c"));
    }
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("a"), 1);
        store.DeleteAll();
        for (const char* key : {"a", "b", "c", ""}) {
            EXPECT_FALSE(store.HasKey(key)) << key;
        }
        // Written after DeleteAll in the same session: the next store must find this key and none
        // of the older ones, which holds only if the two are saved in the order they were made.
        store.SetInt("after", 9);
    }
    KeyValueStore store(path);
    for (const char* key : {"a", "c", ""}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    EXPECT_EQ(store.GetInt("after"), 9);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Builds a real database and then overwrites some of its pages after the first ones.
TEST(KeyValueStoreTest, UnreachableFilesFallBackToMemoryAndAreLeftUntouched) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> make;  // returns the database path
        const char* message;                              // part of SQLite's error
    };
    const Case cases[] = {
        {"folder is a file",
         [](const TempDir& d) {
             WriteBytes(d.File("plain"), "just a file");
             return d.File("plain") + "/prefs.db";
         },
         "unable to open"},
        {"path is a folder",
         [](const TempDir& d) {
             fs::create_directory(d.File("folder"));
             return d.File("folder");
         },
         "unable to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.make(dir);
        const bool isFile = fs::is_regular_file(path);
        const std::string before = isFile ? ReadBytes(path) : "";
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_FALSE(store.IsOpen());
            EXPECT_EQ(log.Count(path), 1);
            EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines().front());

            // With no file behind it, the store must still serve reads, writes and deletes from
            // memory.
            store.SetInt("k", 3);
            store.SetString("s", "in memory");
            EXPECT_EQ(store.GetInt("k"), 3);
            EXPECT_EQ(store.GetString("s"), "in memory");
            store.DeleteAll();
            EXPECT_FALSE(store.HasKey("k"));
        }
        if (isFile) {
            EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
        }
    }
}

// A damaged store is kept aside with its log files, and every row that can still be read goes
// into a fresh store, which keeps saving.
TEST(KeyValueStoreTest, ADamagedStoreIsKeptAsideAndWhatCanBeReadIsSalvaged) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        // A lower bound, not an exact count, because how many rows are lost depends on which pages
        // the damage hits. Zero asks only for a working fresh store.
        int atLeast;  // values recovered of the 2000 written
        bool all;     // every value comes back
    };
    constexpr std::size_t kPage = 4096;
    const Case cases[] = {
        {"three pages overwritten",
         [](const std::string& p) { WriteBytes(p, std::string(3 * kPage, '\xAB'), static_cast<std::streamoff>(4 * kPage)); },
         1000, false},
        {"sixteen bytes over a page's header",
         [](const std::string& p) { WriteBytes(p, std::string(16, '\xff'), static_cast<std::streamoff>(kPage)); }, 1000, false},
        {"truncated",
         [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, 500, false},
        {"not a database",
         [](const std::string& p) { WriteBytes(p, std::string(8192, 'n')); }, 0, false},
    };
    // The store is written once and copied for each kind of damage.
    TempDir original;
    {
        // The store must close before its file is read below: rows may still sit in the
        // write-ahead log, and only the main file is copied.
        KeyValueStore store(original.File("prefs.db"));
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(1000 + i), std::string(200, 'x'));
        store.SetInt("curSelectLevel", 8);
    }
    const std::string written = ReadBytes(original.File("prefs.db"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        WriteBytes(path, written);
        c.damage(path);
        // Taken after the damage and before the store opens, so it is the exact content the copy
        // kept aside must have.
        const std::string damagedBytes = ReadBytes(path);
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_TRUE(store.IsOpen()) << "the fresh store saves";
            EXPECT_TRUE(log.Contains("kept aside as \"" + path + ".corrupt-1\"")) << (log.Lines().empty() ? "" : log.Lines().back());
            EXPECT_TRUE(log.Contains("values recovered"));
            int recovered = 0;
            for (int i = 0; i < 2000; ++i) {
                const std::string key = "key" + std::to_string(1000 + i);
                if (store.HasKey(key)) {
                    ++recovered;
                    // A recovered row must also carry its full value; a key that comes back with a
                    // cut or altered string fails here.
                    EXPECT_EQ(store.GetString(key), std::string(200, 'x'));
                }
            }
            EXPECT_GE(recovered, c.atLeast);
            if (c.atLeast > 0) {
                EXPECT_EQ(store.GetInt("curSelectLevel"), 8) << "a row past the damage is read from the end";
            }
            EXPECT_TRUE(store.CheckIntegrity());
            store.SetInt("after", 1);
        }
        EXPECT_TRUE(ReadBytes(path + ".corrupt-1") == damagedBytes) << "the damaged file is kept as it was";
        KeyValueStore again(path);
        EXPECT_TRUE(again.IsOpen());
        EXPECT_EQ(again.GetInt("after"), 1);
        // The first reopening used up the name ending in 1, so a second copy kept aside would mean
        // that the salvaged store failed its own opening check.
        EXPECT_FALSE(fs::exists(path + ".corrupt-2")) << "the fresh store is not taken for damaged";
    }
}

TEST(KeyValueStoreTest, IntegersBeyondAnIntReadAsTheNearestIntOnceLogged) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    { KeyValueStore create(path); }
    // The rows go in through SQLite itself because SetInt takes an int and could not write numbers
    // this large.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('big', 'int', 99999999999), ('small', 'int', -99999999999),"
                           " ('edge', 'int', 2147483647)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("small"), std::numeric_limits<int>::min());
    // 2147483647 is exactly the largest int, so it reads back unchanged and must not be logged,
    // while 99999999999 is clamped to that same number and is.
    EXPECT_EQ(store.GetInt("edge"), 2147483647);
    EXPECT_EQ(log.Count("\"big\" holds 99999999999"), 1) << "logged once, not at every read";
    EXPECT_EQ(log.Count("\"small\" holds -99999999999"), 1);
    EXPECT_EQ(log.Count("edge"), 0);
}

// Root can write anywhere, so these run only for an ordinary user.
TEST(KeyValueStoreTest, UnwritableDatabaseKeepsItsValuesReadableForTheRun) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root ignores file permissions";
    }
    for (const bool lockFolder : {false, true}) {
        SCOPED_TRACE(lockFolder ? "read-only folder" : "read-only file");
        TempDir dir;
        const std::string folder = dir.File("data");
        fs::create_directory(folder);
        const std::string path = folder + "/prefs.db";
        { KeyValueStore(path).SetInt("level", 12); }
        // A read-only folder stops new files from being made beside the database; a read-only file
        // stops writes to the database itself. Both must lead to the same behaviour.
        chmod((lockFolder ? folder : path).c_str(), lockFolder ? 0555 : 0444);
        const std::string before = ReadBytes(path);
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_FALSE(store.IsOpen());
            EXPECT_TRUE(log.Contains(path));
            // IsOpen is false because nothing can be saved, yet the value already in the file must
            // still be found. The later 13 lives only in memory, as the unchanged bytes show.
            EXPECT_EQ(store.GetInt("level"), 12);
            store.SetInt("level", 13);
            EXPECT_EQ(store.GetInt("level"), 13);
        }
        EXPECT_TRUE(ReadBytes(path) == before);
        // Removing a file needs write permission on its folder, not on the file, so restoring the
        // folder is enough for TempDir to clean up.
        chmod(folder.c_str(), 0755);
    }
}

TEST(KeyValueStoreTest, CallsFromSeveralThreadsAllLand) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    constexpr int kThreads = 4;
    constexpr int kWrites = 100;
    {
        KeyValueStore store(path);
        std::vector<std::thread> threads;
        threads.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&store, t] {
                for (int i = 0; i < kWrites; ++i) {
                    // Each thread has its own key prefix, so a wrong read can come only from the
                    // store mixing up calls, not from two threads writing one key.
                    const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                    store.SetInt(key, i);
                    store.SetString(key + "s", key);
                    if (store.GetInt(key, -1) != i || store.GetString(key + "s") != key) {
                        // A worker leaves a mark in the store, which the main thread looks for
                        // after reopening it.
                        store.SetInt("bad", 1);
                    }
                    store.DeleteKey(key + "s");
                }
            });
        }
        // All threads must be joined before this scope ends: they use the store by reference, and
        // destroying a std::thread that is still joinable ends the process.
        for (auto& thread : threads) {
            thread.join();
        }
    }
    KeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("bad"));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(store.GetInt(key, -1), i) << key;
            EXPECT_FALSE(store.HasKey(key + "s")) << key;
        }
    }
}

// Reads one whole int from the pipe, looping because a read may return fewer bytes than asked for.
// False means end of file or an error; index may then be partly overwritten, so callers use it
// only after true.
bool ReadIndex(int fd, int& index) {
    char* out = reinterpret_cast<char*>(&index);
    size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = read(fd, out + got, sizeof index - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// The value follows from the index, so the parent can work out what the child wrote: index 0 gives
// 7, index 2 gives 69. It is never -1 for these indices, which keeps -1 free to mean a missing
// key.
int KillValue(int index) {
    return index * 31 + 7;
}

// A child writes k0, k1, ... a few at a time, as the frames of a game do, commits each batch and
// reports its indices once Commit has returned; it is killed at a random moment, and every
// reported (committed) write must be in the file.
TEST(KeyValueStoreTest, EveryCompletedWriteSurvivesSigkill) {
    std::random_device seeder;
    for (int round = 0; round < 3; ++round) {
        std::mt19937 rng(seeder());
        // Between 300 and 699 reports, followed by a delay of 0 to 4999 microseconds, so the kill
        // lands at a different point of the write and commit cycle each round.
        const int threshold = 300 + static_cast<int>(rng() % 400);
        const auto delay = std::chrono::microseconds(rng() % 5000);
        SCOPED_TRACE("kill after " + std::to_string(threshold) + " reports and " +
                     std::to_string(delay.count()) + " us");
        TempDir dir;
        const std::string path = dir.File("prefs.db");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // Opened after the fork, in the child alone, because an SQLite connection must not be
            // carried across a fork.
            KeyValueStore store(path);
            if (!store.IsOpen()) {
                // _exit skips exit handlers and destructors; the child's copy of TempDir would
                // otherwise delete the folder the parent is about to examine. The codes 2, 3 and 4
                // tell the failures apart in the status printed below.
                _exit(2);
            }
            for (int i = 0; i < 1000000;) {
                // Batches start at 0, 1, 3, 7, 11 and so on, with sizes 1, 2, 4, 4, 4: from index
                // 3 on, i % 4 stays 3, so no batch is larger than four.
                const int batchEnd = i + 1 + i % 4;
                for (int k = i; k < batchEnd; ++k) store.SetInt("k" + std::to_string(k), KillValue(k));
                if (!store.Commit()) {
                    _exit(4);
                }
                // Reporting starts only after Commit has succeeded for the whole batch, so every
                // index in the pipe stands for a write that must survive.
                for (; i < batchEnd; ++i) {
                    if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                        _exit(3);
                    }
                }
            }
            _exit(0);
        }
        // The parent has to drop its own copy of the write end; otherwise the pipe would never
        // reach end of file and the draining loop after the kill would wait forever.
        close(fds[1]);
        int last = -1;
        int index = 0;
        // Indices arrive in order from 0, so last + 1 is the number of reports received so far.
        while (last + 1 < threshold && ReadIndex(fds[0], index)) {
            last = index;
        }
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports already in the pipe outlive the child. They are read too, because those writes
        // were committed and must be checked like the rest.
        while (ReadIndex(fds[0], index)) {
            last = index;
        }
        close(fds[0]);
        // Makes sure the child really died from the kill; an earlier exit through one of its
        // failure codes would prove nothing about interrupted writes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(last + 1, threshold);

        KeyValueStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.CheckIntegrity());
        std::vector<int> lost;
        for (int i = 0; i <= last; ++i) {
            if (store.GetInt("k" + std::to_string(i), -1) != KillValue(i)) {
                lost.push_back(i);
            }
        }
        EXPECT_TRUE(lost.empty()) << lost.size() << " of " << last + 1 << " reported writes lost, first k"
                                  << lost.front();
        // At most the batch in flight when the kill came is there unreported.
        EXPECT_FALSE(store.HasKey("k" + std::to_string(last + 5)));
    }
}

TEST(PlayerPrefsTest, StoreBeforeOpenIsInMemoryAndOpenCreatesFoldersAndPersists) {
    // The store behind PlayerPrefs is shared by the whole process, so this drops whatever an
    // earlier test may have left open.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Store().IsOpen());
    PlayerPrefs::SetInt("early", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);

    TempDir dir;
    const std::string path = dir.File("data/saves/prefs.db");
    PlayerPrefs::Open(path);
    EXPECT_TRUE(PlayerPrefs::Store().IsOpen());
    EXPECT_TRUE(fs::is_regular_file(path));
    // Open switches to the file's own values; what was set in memory beforehand is not carried
    // over.
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    PlayerPrefs::SetString("name", "医生");
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::Save();

    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Store().IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "医生");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    // Closes the file before TempDir removes its folder and leaves later tests without an open
    // store.
    PlayerPrefs::Close();
}

}  // namespace
}  // namespace oto
