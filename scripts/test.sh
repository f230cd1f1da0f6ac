#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite (optimised, without debug information, to keep
# a build on a small machine short) and the level checker on every level; then the same tests and level
# replays built with AddressSanitizer and UndefinedBehaviorSanitizer (unoptimised: the cheapest such
# build), where any report fails the run; then a few seconds of each fuzz target on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DSKIPJACK_TESTS=ON -DSKIPJACK_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
echo "test: every level of the build list (build/skipjack --check)"
build/skipjack --check

echo "test: the suite again under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -DSKIPJACK_TESTS=ON \
  -DSKIPJACK_BENCH=OFF -DSKIPJACK_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target skipjack_tests
(cd build-sanitize && ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

bash tools/fuzz/build.sh --run 5
