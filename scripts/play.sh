#!/usr/bin/env bash
# Sets everything up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKIPJACK_TESTS=OFF -DSKIPJACK_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target skipjack
exec ./build/skipjack "$@"
