// Any bytes as the player's key-value store (prefs.db in the data folder), opened as the game
// opens it at start-up: checked, and when damaged kept aside and salvaged into a fresh store.
// Afterwards the store always works (a value set reads back, and survives a reopen when the store
// is on disk); a damaged file is kept aside byte for byte, a sound one is left where it is and
// every value in it reads as it was stored. The page scanner of the salvage also reads the raw
// bytes directly.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "fuzz/support/FuzzCheck.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/SqlitePageScan.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFile(const fs::path& pPath, std::string_view pBytes) {
    std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
    out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
    return static_cast<bool>(out);
}

// What SQLite itself makes of the bytes.
struct Verdict {
    bool damaged = false;   // corrupt, not a database, or its integrity check finds problems
    bool readable = false;  // sound, and the whole prefs table (if any) was read
    std::map<std::string, std::pair<std::string, std::string>> strings;  // key -> (type, text)
    std::map<std::string, sqlite3_int64> ints;                           // keys of type int
    std::set<std::string> repeated;
};

bool IsDamage(int pCode) {
    pCode &= 0xff;
    return pCode == SQLITE_CORRUPT || pCode == SQLITE_NOTADB;
}

Verdict Judge(const fs::path& pCopy) {
    Verdict verdict;
    // On a copy, and read-write: read-only, the integrity check skips the CHECK constraints.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pCopy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return verdict;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) {
        verdict.damaged = IsDamage(sqlite3_errcode(db));
        sqlite3_close(db);
        return verdict;
    }
    int rc = sqlite3_step(stmt);
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const bool checkOk = rc == SQLITE_ROW && first != nullptr && std::string_view(first) == "ok";
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) verdict.damaged = IsDamage(rc);
    if (rc == SQLITE_ROW && !checkOk) verdict.damaged = true;
    sqlite3_finalize(stmt);
    if (!checkOk) {
        sqlite3_close(db);
        return verdict;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        // A sound database without the table gets it; one with another table of that name is
        // neither damaged nor the store's.
        const std::string error = sqlite3_errmsg(db);
        verdict.damaged = IsDamage(sqlite3_errcode(db));
        verdict.readable = error == "no such table: prefs";
        sqlite3_close(db);
        return verdict;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string type = typeText != nullptr ? typeText : "";
        if (verdict.strings.contains(key) || verdict.ints.contains(key)) verdict.repeated.insert(key);
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) verdict.repeated.insert(key);
        if (type == "int" && sqlite3_column_type(stmt, 2) == SQLITE_INTEGER) {
            verdict.ints[key] = sqlite3_column_int64(stmt, 2);
        } else if (type == "string" && sqlite3_column_type(stmt, 2) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            verdict.strings[key] = {type, std::string(text != nullptr ? text : "",
                                                      static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))};
        } else {
            verdict.repeated.insert(key);  // nothing to compare
        }
    }
    verdict.damaged = IsDamage(rc);
    verdict.readable = rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

fs::path ScratchFolder() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("oto_prefs_fuzz_" + std::to_string(getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(pData), pSize);

    // The scanner alone: it reads any bytes without SQLite.
    for (const oto::ScannedRecord& record : oto::ScanLeafRecords(bytes)) {
        for (const oto::ScannedValue& value : record) {
            if (value.kind != oto::ScannedValue::Kind::Text && value.kind != oto::ScannedValue::Kind::Blob) {
                OTO_FUZZ_CHECK(value.bytes.empty());
            }
        }
    }

    const fs::path scratch = ScratchFolder();
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    fs::create_directories(scratch / "data");
    const fs::path copy = scratch / "judged.db";
    const fs::path store = scratch / "data" / "prefs.db";
    const std::string aside = store.string() + ".corrupt-1";
    OTO_FUZZ_CHECK(WriteFile(copy, bytes) && WriteFile(store, bytes));
    const Verdict verdict = Judge(copy);

    oto::PlayerPrefs::Open(store.string());
    const bool persistent = oto::PlayerPrefs::Store().IsOpen();
    if (verdict.damaged) {
        // Kept aside whole, and a fresh store took its place.
        OTO_FUZZ_CHECK(fs::exists(aside));
        OTO_FUZZ_CHECK(ReadFile(aside) == bytes);
        OTO_FUZZ_CHECK(persistent);
    } else {
        OTO_FUZZ_CHECK(!fs::exists(aside));
    }
    if (verdict.readable) {
        OTO_FUZZ_CHECK(persistent);
        for (const auto& [key, value] : verdict.ints) {
            if (verdict.repeated.contains(key)) continue;
            constexpr sqlite3_int64 kLow = std::numeric_limits<int>::min();
            constexpr sqlite3_int64 kHigh = std::numeric_limits<int>::max();
            OTO_FUZZ_CHECK(oto::PlayerPrefs::GetInt(key, -7) == static_cast<int>(std::clamp(value, kLow, kHigh)));
        }
        for (const auto& [key, value] : verdict.strings) {
            if (verdict.repeated.contains(key)) continue;
            OTO_FUZZ_CHECK(oto::PlayerPrefs::GetString(key, "\x01") == value.second);
        }
    }

    // The store works whatever the file was.
    const std::string text("fuzz\0probe", 10);
    oto::PlayerPrefs::SetInt("FuzzProbeInt", 12345);
    oto::PlayerPrefs::SetString("FuzzProbeText", text);
    OTO_FUZZ_CHECK(oto::PlayerPrefs::GetInt("FuzzProbeInt") == 12345);
    OTO_FUZZ_CHECK(oto::PlayerPrefs::GetString("FuzzProbeText") == text);
    if (persistent) {
        OTO_FUZZ_CHECK(oto::PlayerPrefs::Store().CheckIntegrity());
        oto::PlayerPrefs::Close();
        oto::PlayerPrefs::Open(store.string());
        OTO_FUZZ_CHECK(oto::PlayerPrefs::Store().IsOpen());
        OTO_FUZZ_CHECK(oto::PlayerPrefs::GetInt("FuzzProbeInt") == 12345);
        OTO_FUZZ_CHECK(oto::PlayerPrefs::GetString("FuzzProbeText") == text);
        OTO_FUZZ_CHECK(!fs::exists(store.string() + ".corrupt-2"));
        OTO_FUZZ_CHECK(verdict.damaged || !fs::exists(aside));
    }
    oto::PlayerPrefs::Close();
    fs::remove_all(scratch, ignored);
    return 0;
}
