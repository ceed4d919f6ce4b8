#!/usr/bin/env bash
# Builds the development preset (debug, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# every test, including a short fuzz run of each parser.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build build/dev -j"$(nproc)"
ctest --preset dev -j"$(nproc)"
bash scripts/fuzz.sh "${OTO_FUZZ_SECONDS:-10}"
