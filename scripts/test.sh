#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite and the level checker on every level; then the
# same tests and level replays built with AddressSanitizer and UndefinedBehaviorSanitizer, where any report
# fails the run; then a few seconds of each fuzz target on its seed corpus; then the web build
# (scripts/web-test.sh: replays under node against the native build, the page in a browser). Ends with the wall and CPU
# seconds of each stage.
#
# Build folders of their own (build-ci/, build-ci-sanitize/), apart from a developer's build/.
# Each configuration is compiled once, from empty. Most of the time is compiling, so (measured on this
# project; a 2-core machine is the yardstick):
# - Ninja, not Makefiles: less work around each compile.
# - No debug information in the normal build; line tables only (-g1) in the sanitizer build, so that a
#   report names the file and line.
# - The engine modules, the game library and the test files compile in batches of 16 files
#   (SKIPJACK_UNITY): the headers they share are parsed once per batch, which halves the compile time of
#   the engine and the game and takes the test files' from 950 to 330 CPU seconds (a name defined by one
#   test file is defined by no other: tests/check_helper_names.py).
# - The test files compile one optimisation level below the code they test (SKIPJACK_TEST_OPTIONS): the
#   code under test keeps -O2 (-O1 under the sanitizers), the test bodies compile about a quarter faster.
# - The sanitizer build's engine and game at -O1, its test files at -O0: the code the suite spends its time
#   in runs optimised under the sanitizers, while the many test files compile at the cheapest level.
# - Standard and library headers precompiled (the default without a compiler launcher), once for the
#   engine modules and the game together.
# - The sanitizer build makes only the test program and the game it starts (no benchmarks, no tools), and
#   links them at fixed addresses: a test then starts in 0.17 s instead of 0.28 s (the sanitizers' data
#   holds millions of pointers that a position-independent program fixes up at every start).
# - ctest runs two tests per core: many tests wait on files, timers or a second process (the normal suite
#   on 2 cores: 58 s instead of 85 s).
set -euo pipefail
cd "$(dirname "$0")/.."

summary=()
# cpu: sets CPU to the user + sys seconds of every finished child process so far. `times` runs in this
# shell (in a command substitution it would count the children of that subshell: none).
times_file="$(mktemp)"
trap 'rm -f "$times_file"' EXIT
cpu() {
  times >"$times_file"
  CPU=$(tail -1 "$times_file" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%d", t }')
}
# stage NAME COMMAND...: runs the command and notes its wall and CPU seconds for the summary.
stage() {
  local name=$1 start=$SECONDS before
  shift
  cpu
  before=$CPU
  "$@"
  cpu
  summary+=("$(printf '%-18s %5d s wall %6d s CPU' "$name" $((SECONDS - start)) $((CPU - before)))")
}

jobs="$(nproc)"
stage setup bash scripts/setup.sh

stage configure cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 \
  -DSKIPJACK_TEST_OPTIONS=-O1 -DSKIPJACK_UNITY=ON -DSKIPJACK_TESTS=ON -DSKIPJACK_BENCH=ON >/dev/null
stage build cmake --build build-ci -j"$jobs"
stage suite ctest --test-dir build-ci --output-on-failure -j$((jobs * 2))
stage level-check build-ci/skipjack --check

echo "test: the suite again under AddressSanitizer and UndefinedBehaviorSanitizer"
stage sanitize-configure cmake -S . -B build-ci-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" -DSKIPJACK_TEST_OPTIONS=-O0 -DSKIPJACK_UNITY=ON -DSKIPJACK_TESTS=ON \
  -DSKIPJACK_BENCH=OFF -DSKIPJACK_SANITIZE=ON >/dev/null
stage sanitize-build cmake --build build-ci-sanitize -j"$jobs" --target skipjack_tests
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  stage sanitize-suite ctest --test-dir build-ci-sanitize --output-on-failure -j$((jobs * 2))

stage fuzz bash tools/fuzz/build.sh --run 5

echo "test: the web build (replays under node against the native build, the page in a browser by touch)"
stage web bash scripts/web-test.sh build-ci

echo "test: stages"
printf '  %s\n' "${summary[@]}"
