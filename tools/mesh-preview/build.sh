#!/usr/bin/env bash
# Builds the mesh previews against a configured build folder:
#   tools/mesh-preview/build.sh [build folder]
#   <build folder>/mesh-preview <output folder>     software pictures of every generator and the ear
#   SDL_VIDEODRIVER=offscreen <build folder>/engine-shot <output folder>
#                                                   the ear through the engine's own renderer
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/dev}"
cmake --build "$build" --target oto_core oto_render oto_ui oto_device -j"$(nproc)"
flags=()
if grep -q '^OTO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then flags+=(-fsanitize=address,undefined); fi
common=(-std=c++20 -O1 -Wall -Wextra -Werror "${flags[@]}" -I"$root")
g++ "${common[@]}" "$root/tools/mesh-preview/MeshPreview.cpp" "$build/engine/liboto_core.a" -lpthread \
    -o "$build/mesh-preview"
echo "built $build/mesh-preview"
lib="$build/engine"
g++ "${common[@]}" "$root/tools/mesh-preview/EngineShot.cpp" -Wl,--start-group "$lib/liboto_render.a" \
    "$lib/liboto_ui.a" "$lib/liboto_device.a" "$lib/liboto_core.a" -Wl,--end-group \
    $(pkg-config --libs sdl2 glesv2 egl sqlite3 SDL2_ttf) -lpthread -o "$build/engine-shot"
echo "built $build/engine-shot"
