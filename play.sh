#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSPANFALL_TESTS=OFF -DSPANFALL_BENCH=OFF > /dev/null
cmake --build build-release --target spanfall -j"$(nproc)"
exec build-release/spanfall "$@"
