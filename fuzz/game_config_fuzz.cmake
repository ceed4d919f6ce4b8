# The tuning asset through the field reader; no resource files.
oto_add_fuzzer(game_config_fuzz
  support/NoResources.cpp
  "${OTO_FUZZ_ROOT}/src/data/GameConfig.cpp"
  "${OTO_FUZZ_ROOT}/engine/assets/FieldReader.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
