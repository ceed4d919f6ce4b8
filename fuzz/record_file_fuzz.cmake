# The two record files' text (level rewards and unlocked models); no file system, no store.
oto_add_fuzzer(record_file_fuzz
  "${OTO_FUZZ_ROOT}/src/data/RecordCodec.cpp"
  "${OTO_FUZZ_ROOT}/src/data/GldValue.cpp")
