#!/usr/bin/env bash
# Builds the release game and runs it; arguments go to the game (e.g. --headless --seconds 3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target otoclinic
exec ./build/release/app/otoclinic "$@"
