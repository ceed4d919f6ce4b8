# The key-value store's open path on a fuzzed database file: SQLite (the system's), the store's
# check and salvage, the page scanner the salvage falls back on, and the saving around it (the
# counting file layer, the background saver, save health). No world: writes wait for a save.
oto_add_fuzzer(prefs_store_fuzz
  support/NoWorld.cpp
  "${OTO_FUZZ_ROOT}/engine/device/PlayerPrefs.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/SqlitePageScan.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/CountingVfs.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/BackgroundSaver.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/SaveHealth.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/SyncCounter.cpp"
  "${OTO_FUZZ_ROOT}/engine/device/WriteFaults.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/MainLoop.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
target_link_libraries(prefs_store_fuzz PRIVATE SQLite::SQLite3 Threads::Threads)
