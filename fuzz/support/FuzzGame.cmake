# The whole engine and game built once more with the fuzzers' instrumentation, for the targets
# that load content the way the running game does (every registered component in play). Built
# only when such a target is asked for.
if(NOT TARGET oto_fuzz_game)
  set(_oto_fuzz_game_sources)
  foreach(folder core math assets tween physics device render ui audio simsdk)
    file(GLOB _sources CONFIGURE_DEPENDS "${OTO_FUZZ_ROOT}/engine/${folder}/*.cpp")
    list(APPEND _oto_fuzz_game_sources ${_sources})
  endforeach()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${OTO_FUZZ_ROOT}/src/*/*.cpp")
  list(APPEND _oto_fuzz_game_sources ${_sources})

  # The engine's libraries find these in their own folder; their targets are not seen here.
  pkg_check_modules(OTO_FUZZ_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(OTO_FUZZ_MIXER IMPORTED_TARGET SDL2_mixer)
  pkg_check_modules(OTO_FUZZ_TTF IMPORTED_TARGET SDL2_ttf)
  pkg_check_modules(OTO_FUZZ_GLES IMPORTED_TARGET glesv2)
  pkg_check_modules(OTO_FUZZ_EGL IMPORTED_TARGET egl)

  add_library(oto_fuzz_game STATIC EXCLUDE_FROM_ALL ${_oto_fuzz_game_sources})
  target_include_directories(oto_fuzz_game PUBLIC "${OTO_FUZZ_ROOT}")
  target_compile_definitions(oto_fuzz_game PUBLIC OTO_DEFAULT_RESOURCE_DIR="${OTO_RESOURCE_DIR}")
  target_compile_options(oto_fuzz_game PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  target_link_libraries(oto_fuzz_game PUBLIC PkgConfig::OTO_FUZZ_SDL2 SQLite::SQLite3 glm::glm
                        nlohmann_json::nlohmann_json Threads::Threads)
  foreach(lib OTO_FUZZ_MIXER OTO_FUZZ_TTF OTO_FUZZ_GLES OTO_FUZZ_EGL)
    if(${lib}_FOUND)
      target_link_libraries(oto_fuzz_game PUBLIC PkgConfig::${lib})
    endif()
  endforeach()
  # The game's warnings are GCC's; clang's own set is not asked of it here.
endif()
