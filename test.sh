#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan, runs every test,
# then fuzzes each file reader for a few seconds (scripts/fuzz.sh) and compiles every source
# file with the web toolchain (scripts/web-compile-check.sh) and plays the browser build
# (scripts/web-test.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset sanitize > /dev/null
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize -j"$(nproc)" "$@"
# The file readers under libFuzzer for a short fixed time (SPANFALL_FUZZ_SECONDS=0 skips it).
if [ "${SPANFALL_FUZZ_SECONDS:-10}" != 0 ] && [ $# -eq 0 ]; then
    scripts/fuzz.sh "${SPANFALL_FUZZ_SECONDS:-10}"
fi
# Native code stays within what the browser build's compiler accepts, and the browser build
# plays level 1 in headless Chromium (each skipped, saying why, where it cannot run).
if [ $# -eq 0 ]; then
    scripts/web-compile-check.sh
    scripts/web-test.sh
fi
