#!/usr/bin/env bash
# Builds the development preset (debug, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# every test, including a short fuzz run of each parser (the fuzz targets that launch the whole
# game are replayed over their seeds in the test build instead; OTO_FUZZ_SKIP_GAME=0 fuzzes them
# too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build build/dev -j"$(nproc)"
ctest --preset dev -j"$(nproc)"
OTO_FUZZ_SKIP_GAME="${OTO_FUZZ_SKIP_GAME:-1}" bash scripts/fuzz.sh "${OTO_FUZZ_SECONDS:-10}"
