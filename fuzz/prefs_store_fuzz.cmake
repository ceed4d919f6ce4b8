# The key-value store's open path on a fuzzed database file: SQLite (the system's), the store's
# check and salvage, and the page scanner the salvage falls back on.
oto_add_fuzzer(prefs_store_fuzz
  "${OTO_FUZZ_ROOT}/engine/device/PlayerPrefs.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/SqlitePageScan.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
target_link_libraries(prefs_store_fuzz PRIVATE SQLite::SQLite3)
