#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, ASan and UBSan, and runs each for a fixed
# time from its seeds: the inputs that once crashed a reader, and the shipped files.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 10; CI runs it through test.sh)
# A crash stops the script with the fuzzer's report and the crashing input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"${SPANFALL_JOBS:-$(nproc)}"
for kind in scenario level proof store; do
    corpus="build-fuzz/corpus/$kind"
    mkdir -p "$corpus"
    seeds=("fuzz/seeds/$kind")
    case "$kind" in
        scenario) seeds+=(tests/scenarios) ;;
        level | proof) seeds+=(data/levels/main data/levels/famous) ;;
    esac
    echo "fuzzing $kind for ${seconds}s"
    (cd build-fuzz && "./fuzz/fuzz_$kind" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 "../$corpus" "${seeds[@]/#/../}")
done
