# The record files read from the data folder as the game reads them (with the game's tables for
# the unlocked models): the whole engine and game, instrumented.
include("${CMAKE_CURRENT_SOURCE_DIR}/support/FuzzGame.cmake")
oto_add_fuzzer(record_files_fuzz support/FuzzGameProcess.cpp "${OTO_FUZZ_ROOT}/tests/support/GameProcessReset.cpp")
target_link_libraries(record_files_fuzz PRIVATE oto_fuzz_game)
target_compile_definitions(record_files_fuzz PRIVATE OTO_FUZZ_RESOURCE_DIR="${OTO_RESOURCE_DIR}")
