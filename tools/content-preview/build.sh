#!/usr/bin/env bash
# Builds the content pictures against a configured build folder:
#   tools/content-preview/build.sh [build folder]
#   SDL_VIDEODRIVER=offscreen <build folder>/content-preview <output folder>   (from the repository root)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/dev}"
cmake --build "$build" --target oto_core oto_render oto_ui oto_device oto_physics oto_audio oto_tween -j"$(nproc)"
flags=()
if grep -q '^OTO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then flags+=(-fsanitize=address,undefined); fi
lib="$build/engine"
g++ -std=c++20 -O1 -Wall -Wextra -Werror "${flags[@]}" -I"$root" "$root/tools/content-preview/ContentPreview.cpp" \
    -Wl,--start-group "$lib"/liboto_*.a -Wl,--end-group \
    $(pkg-config --libs sdl2 SDL2_mixer glesv2 egl sqlite3 SDL2_ttf) -lpthread -o "$build/content-preview"
echo "built $build/content-preview"
