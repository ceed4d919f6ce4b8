# Object templates and scenes as the game loads them, with every registered component: the whole
# engine and game, instrumented.
include("${CMAKE_CURRENT_SOURCE_DIR}/support/FuzzGame.cmake")
oto_add_fuzzer(prefab_scene_fuzz support/FuzzGameProcess.cpp "${OTO_FUZZ_ROOT}/tests/support/GameProcessReset.cpp")
target_link_libraries(prefab_scene_fuzz PRIVATE oto_fuzz_game)
target_compile_definitions(prefab_scene_fuzz PRIVATE OTO_FUZZ_RESOURCE_DIR="${OTO_RESOURCE_DIR}")
