#!/usr/bin/env bash
# Builds the fuzz targets of the map reader and the replay reader with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (into build-fuzz/, or $FUZZ_OUT). With `--run SECONDS` it then runs each
# target that long on its committed seed corpus (tools/fuzz/corpus/tiled_map/, replay/); new inputs it finds go to a
# scratch folder, crashes to build-fuzz/crash-*.
#   bash tools/fuzz/build.sh               build only
#   bash tools/fuzz/build.sh --run 5       build, then five seconds of each
#   build-fuzz/fuzz_tiled_map build-fuzz/scratch tools/fuzz/corpus/tiled_map   fuzz for as long as you like
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT=${FUZZ_OUT:-build-fuzz}
CXX=${FUZZ_CXX:-clang++}
JOBS=${FUZZ_JOBS:-$(nproc)}
SANITIZERS=address,undefined
CXXFLAGS=(-std=c++20 -O1 -fno-omit-frame-pointer -fno-sanitize-recover=all -I. $(pkg-config --cflags fmt spdlog))
LIBS=($(pkg-config --libs fmt spdlog))

COMMON=(engine/core/Log.cpp engine/core/JsonFile.cpp)
declare -A TARGETS=(
  [fuzz_tiled_map]="tools/fuzz/FuzzTiledMap.cpp engine/scene/Content.cpp engine/tiled/TiledMapReader.cpp
                    engine/tiled/TiledReader.cpp engine/tiled/TiledParts.cpp"
  [fuzz_replay]="tools/fuzz/FuzzReplay.cpp engine/input/Replay.cpp engine/input/ReplayFormat.cpp
                 engine/input/InputState.cpp engine/input/Key.cpp engine/input/Gamepad.cpp"
)

mkdir -p "$OUT/obj"
sources=("${COMMON[@]}")
for t in "${!TARGETS[@]}"; do sources+=(${TARGETS[$t]}); done
# Each source once, in parallel; only what changed since the last build.
printf '%s\n' "${sources[@]}" | sort -u | xargs -P "$JOBS" -I{} bash -c '
  src={}; obj="$0/obj/${src//\//_}.o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find engine tools/fuzz -name "*.h" -newer "$obj" -print -quit)" ]; then
    '"$CXX"' '"${CXXFLAGS[*]}"' -fsanitize=fuzzer-no-link,'"$SANITIZERS"' -c "$src" -o "$obj"
  fi' "$OUT"
for t in "${!TARGETS[@]}"; do
  objs=()
  for src in "${COMMON[@]}" ${TARGETS[$t]}; do objs+=("$OUT/obj/${src//\//_}.o"); done
  "$CXX" -fsanitize=fuzzer,$SANITIZERS "${objs[@]}" "${LIBS[@]}" -o "$OUT/$t"
done
echo "fuzz: built ${!TARGETS[*]} in $OUT"

if [ "${1:-}" = "--run" ]; then
  seconds=${2:-5}
  for t in "${!TARGETS[@]}"; do
    scratch="$OUT/scratch/$t"
    mkdir -p "$scratch"
    SKIPJACK_SOURCE="$PWD" "$OUT/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$OUT/crash-$t-" "$scratch" "tools/fuzz/corpus/${t#fuzz_}" 2>"$OUT/$t.log" ||
      { tail -40 "$OUT/$t.log"; echo "fuzz: $t failed (its log: $OUT/$t.log)"; exit 1; }
    echo "fuzz: $t ran ${seconds}s: $(grep -E '^#[0-9]+' "$OUT/$t.log" | tail -1)"
  done
fi
