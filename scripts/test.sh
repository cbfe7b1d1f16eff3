#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the debug build and under
# the address and undefined-behaviour sanitizers. Also checks the formatting of our sources, and
# runs each fuzz target for a short smoke (skipped when clang or libFuzzer is missing).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

for preset in dev asan; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: tests"
    ctest --preset "$preset" -j "$jobs"
done

# The play command builds the optimised game: it must build too (GCC warns differently at -O3).
echo "== release: build the game"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target longshot

echo "== formatting"
git ls-files -co --exclude-standard -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
    'fuzz/*.h' 'fuzz/*.cpp' |
    xargs -r clang-format --dry-run -Werror

echo "== fuzz smoke"
FUZZ_JOBS="$jobs" scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
echo "All tests passed."
