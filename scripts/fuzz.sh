#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build/fuzz and runs each for SECONDS,
# one result line per target. A target that breaks leaves its input in fuzz/crashes/<target>/
# and makes the script exit with status 1. Without clang or libFuzzer it says so and skips.
#   scripts/fuzz.sh SECONDS [TARGET...]     targets: json template command driver
# FUZZ_JOBS sets the build jobs (default: nproc), FUZZ_CXX the compiler (default: clang++).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
declare -A binaries=([json]=JsonRoundTripFuzz [template]=ObjectTemplateFuzz
                     [command]=DriverCommandFuzz [driver]=DriverRunFuzz)
# Longest input per target: enough for a script or a template, small enough to stay fast.
declare -A max_lengths=([json]=8192 [template]=8192 [command]=256 [driver]=4096)
# Words the fuzzer splices in, so it reaches commands and component types sooner.
declare -A dictionaries=([template]=fuzz/template.dict [command]=fuzz/driver.dict
                         [driver]=fuzz/driver.dict)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(json template command driver)
fi
jobs=${FUZZ_JOBS:-$(nproc)}
build=build/fuzz

compiler=${FUZZ_CXX:-clang++}
if ! command -v "$compiler" >/dev/null; then
    echo "fuzz: skipped, $compiler not found (Debian: apt-get install clang libclang-rt-14-dev)"
    exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! "$compiler" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    echo "fuzz: skipped, $compiler cannot link libFuzzer (Debian: apt-get install libclang-rt-14-dev)"
    exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLONGSHOT_FUZZ=ON >/dev/null
names=()
for target in "${targets[@]}"; do
    [ -n "${binaries[$target]:-}" ] || { echo "fuzz: unknown target $target"; exit 2; }
    names+=("${binaries[$target]}")
done
cmake --build "$build" -j "$jobs" --target "${names[@]}"

failed=0
for target in "${targets[@]}"; do
    # New inputs go to the build tree; the seeds in fuzz/corpus stay as they are.
    work="$build/corpus/$target"
    crashes="fuzz/crashes/$target"
    log="$build/logs/$target.log"
    mkdir -p "$work" "$crashes" "$(dirname "$log")"
    dictionary=()
    if [ -n "${dictionaries[$target]:-}" ]; then
        dictionary=(-dict="${dictionaries[$target]}")
    fi
    if "$build/fuzz/${binaries[$target]}" "$work" "fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len="${max_lengths[$target]}" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "${dictionary[@]}" \
        >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        edges=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
        echo "fuzz $target: ok, ${runs:-?} runs in ${seconds} s, ${edges:-?} edges covered"
    else
        failed=1
        input=$(grep -o "Test unit written to [^ ]*" "$log" | tail -1 | cut -d' ' -f5)
        echo "fuzz $target: FAILED, input ${input:-not saved} (log $log)"
    fi
    rmdir "$crashes" 2>/dev/null || true
done
rmdir fuzz/crashes 2>/dev/null || true
exit $failed
