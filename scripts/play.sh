#!/usr/bin/env bash
# Builds the release game and runs it; arguments go to the game (e.g. --headless --seconds 3).
set -euo pipefail
cd "$(dirname "$0")/.."
# Set-up output goes to stderr: the game's standard output is its own (e.g. --report -).
bash scripts/deps.sh >&2
cmake --preset release >/dev/null
cmake --build build/release -j"$(nproc)" --target otoclinic >&2
exec ./build/release/app/otoclinic "$@"
