#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite (optimised, without debug information, to keep
# a build on a small machine short).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DSKIPJACK_TESTS=ON -DSKIPJACK_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build && ctest --output-on-failure -j"$(nproc)"
