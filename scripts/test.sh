#!/usr/bin/env bash
# Builds the development preset (debug, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# every test, including a short fuzz run of each parser (the fuzz targets that launch the whole
# game are replayed over their seeds in the test build instead; OTO_FUZZ_SKIP_GAME=0 fuzzes them
# too). Sized for a 2-core machine: see the
# build and test time bullet of docs/ARCHITECTURE.md. Prints how long each part took.
#
# The fuzz run (its own clang build, then each target for OTO_FUZZ_SECONDS, default 10) goes
# alongside ctest: a fuzzer uses one core, and ctest fills the other. Its output follows the
# tests' output; the command fails when either fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
start=$SECONDS
cmake --preset dev >/dev/null
cmake --build build/dev -j"$(nproc)"
built=$SECONDS

fuzz_log=build/fuzz-run.log
OTO_FUZZ_SKIP_GAME="${OTO_FUZZ_SKIP_GAME:-1}" bash scripts/fuzz.sh "${OTO_FUZZ_SECONDS:-10}" >"$fuzz_log" 2>&1 &
fuzz_pid=$!
# Stopped early (Ctrl-C), the fuzz run and its fuzzer stop too.
trap 'pkill -P "$fuzz_pid" 2>/dev/null || true; kill "$fuzz_pid" 2>/dev/null || true' INT TERM

tests_rc=0
ctest --preset dev -j"$(nproc)" || tests_rc=$?
tested=$SECONDS
fuzz_rc=0
wait "$fuzz_pid" || fuzz_rc=$?
trap - INT TERM
cat "$fuzz_log"
echo "test.sh: build $((built - start)) s, tests $((tested - built)) s, tests and fuzz run $((SECONDS - built)) s"
if [ "$tests_rc" -ne 0 ]; then echo "test.sh: tests failed" >&2; exit "$tests_rc"; fi
if [ "$fuzz_rc" -ne 0 ]; then echo "test.sh: the fuzz run failed" >&2; exit "$fuzz_rc"; fi
