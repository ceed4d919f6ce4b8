# Localization texts from any bytes: the per-language reader, the table reader, the lookups and
# the composite formatting.
oto_add_fuzzer(localization_fuzz
  support/NoResources.cpp
  support/MemoryPrefs.cpp
  "${OTO_FUZZ_ROOT}/src/data/GameByteReader.cpp"
  "${OTO_FUZZ_ROOT}/src/data/GameLanguage.cpp"
  "${OTO_FUZZ_ROOT}/src/data/GameLocalization.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
