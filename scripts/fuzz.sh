#!/usr/bin/env bash
# Builds the libFuzzer targets in build/fuzz (clang, ASan + UBSan) and runs each one for a while.
#
#   scripts/fuzz.sh [seconds per target, default 20] [target ...]
#
# Targets are the fuzz/*_fuzz.cpp files (all of them unless named). Seeds come from
# fuzz/corpus/<target>/ and are never written to; what the fuzzer finds goes to
# build/fuzz/corpus/<target>/, crash inputs to build/fuzz/artifacts/. Exits non-zero when a
# target crashes or fails to build.
#
# OTO_FUZZ_SKIP_GAME=1 leaves out the targets that launch the whole game (their <target>.cmake
# links oto_fuzz_game, which compiles the game once more): the test command sets it, and replays
# those targets' seeds in the test build instead (fuzz_replay.* in tests/CMakeLists.txt).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"

seconds="${1:-20}"
if [[ $# -gt 0 ]]; then shift; fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
    echo "fuzz.sh: the run time must be a whole number of seconds above 0, not '$seconds'" >&2
    exit 2
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for src in "$root"/fuzz/*_fuzz.cpp; do
        [[ -e "$src" ]] || continue
        targets+=("$(basename "$src" .cpp)")
    done
fi
if [[ "${OTO_FUZZ_SKIP_GAME:-0}" == 1 ]]; then
    kept=()
    for target in "${targets[@]}"; do
        if [[ -f "$root/fuzz/$target.cmake" ]] && grep -q oto_fuzz_game "$root/fuzz/$target.cmake"; then
            echo "== $target: left out (it launches the whole game; the test build replays its seeds)"
        else
            kept+=("$target")
        fi
    done
    targets=("${kept[@]}")
fi
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "fuzz.sh: no fuzz targets in $root/fuzz" >&2
    exit 2
fi

if ! grep -Eq 'add_subdirectory\( *fuzz *\)' "$root/CMakeLists.txt"; then
    echo "fuzz.sh: the top-level CMakeLists.txt does not add fuzz/ when OTO_BUILD_FUZZ is ON" >&2
    exit 2
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOTO_BUILD_FUZZ=ON -DOTO_BUILD_TESTS=OFF -DOTO_BUILD_BENCH=OFF -DOTO_SANITIZE=OFF
cmake --build "$build" -j"${OTO_FUZZ_JOBS:-4}" --target "${targets[@]}"

mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    mkdir -p "$work"
    corpora=("$work")
    [[ -d "$root/fuzz/corpus/$target" ]] && corpora+=("$root/fuzz/corpus/$target")
    # An input that runs for a minute counts as a hang.
    args=(-max_total_time="$seconds" -timeout=60 -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1)
    [[ -f "$root/fuzz/$target.dict" ]] && args+=(-dict="$root/fuzz/$target.dict")

    echo "== $target: ${seconds}s"
    if ! "$build/fuzz/$target" "${args[@]}" "${corpora[@]}"; then
        echo "== $target: FAILED, crash input under $build/artifacts/" >&2
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz.sh: crashed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz.sh: all targets ran ${seconds}s without a crash"
