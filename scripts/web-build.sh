#!/usr/bin/env bash
# Builds the game for web browsers (and node) with Debian's emscripten.
#
#   bash scripts/web-build.sh            the page in build-web/ (index.html, skipjack.js/.wasm/.data)
#   bash scripts/web-build.sh --node     also build-web/skipjack-node.js, the headless program under node
#   bash scripts/web-build.sh --deps     only the libraries
#
# The libraries (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, Box2D, SQLite, fmt, spdlog) are built for
# wasm from Debian's source packages into $SKIPJACK_WEB_DEPS (default ~/.cache/skipjack-web/deps), outside the
# source tree; a complete prefix is reused, an incomplete one is built again from scratch.
# Play locally: (cd build-web && python3 -m http.server --bind 127.0.0.1 8000), then open http://127.0.0.1:8000
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${SKIPJACK_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/skipjack-web/deps}"
jobs="${SKIPJACK_WEB_JOBS:-$(nproc)}"
# Bump when the way the libraries are built changes: an older prefix is then rebuilt.
deps_stamp="skipjack-web-deps 1"

targets=(skipjack)
only_deps=0
for arg in "$@"; do
  case "$arg" in
    --node) targets+=(skipjack-node) ;;
    --deps) only_deps=1 ;;
    *) echo "web-build: unknown option $arg" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_packages() {
  bash "$root/scripts/apt-install.sh" web-build emscripten dpkg-dev tcl make ninja-build python3 fonts-dejavu-core \
    fonts-dosis nlohmann-json3-dev libcli11-dev
}

# `apt-get source` needs source entries; add them beside the binary ones of the Debian archive.
enable_sources() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$list" ]; then
    echo "web-build: no $list to copy source entries from; add deb-src lines for the Debian archive" >&2
    exit 1
  fi
  echo "web-build: adding Debian source entries (skipjack-deb-src.sources)"
  sed 's/^Types: deb$/Types: deb-src/' "$list" | $SUDO tee /etc/apt/sources.list.d/skipjack-deb-src.sources >/dev/null
  $SUDO apt-get update -qq
}

# Emscripten's CMake wrapper, with everything found in our prefix and nothing in the host's /usr.
web_cmake() {
  local src="$1" out="$2"; shift 2
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DCMAKE_PREFIX_PATH="$deps" \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$out.configure.log" 2>&1 ||
    { tail -30 "$out.configure.log"; return 1; }
  cmake --build "$out" -j"$jobs" >"$out.build.log" 2>&1 || { tail -30 "$out.build.log"; return 1; }
  cmake --install "$out" >/dev/null
}

# SDL2's own CMake configure takes minutes under emscripten (hundreds of checks, each a wasm link); its
# emscripten configuration header is complete, so its sources compile directly.
build_sdl2() {
  local s="$1"
  local dirs=(src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo src/dynapi
    src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick src/joystick/emscripten
    src/libm src/loadso/dlopen src/locale src/locale/emscripten src/misc src/misc/emscripten src/power
    src/power/emscripten src/render src/render/software src/render/opengles2 src/sensor src/sensor/dummy src/stdlib
    src/thread src/thread/generic src/timer src/timer/unix src/video src/video/emscripten src/video/yuv2rgb)
  local objs="$work/sdl2-obj" sources=()
  mkdir -p "$objs"
  for d in "${dirs[@]}"; do sources+=("$s/$d"/*.c); done
  printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
    'emcc -O2 -I"$1/include" -c "$2" -o "$3/$(echo "$2" | md5sum | cut -c1-12).o"' \
    _ "$s" {} "$objs"
  mkdir -p "$deps/lib" "$deps/include/SDL2" "$deps/lib/cmake/SDL2"
  emar rcs "$deps/lib/libSDL2.a" "$objs"/*.o
  cp "$s"/include/*.h "$deps/include/SDL2/"
  cat >"$deps/lib/cmake/SDL2/SDL2Config.cmake" <<EOF
# Written by scripts/web-build.sh for the wasm SDL2 it compiled.
set(SDL2_VERSION 2.26.5)
set(SDL2_INCLUDE_DIRS "$deps/include/SDL2")
set(SDL2_LIBRARIES "$deps/lib/libSDL2.a")
foreach(name SDL2::SDL2 SDL2::SDL2-static)
  if(NOT TARGET \${name})
    add_library(\${name} STATIC IMPORTED)
    set_target_properties(\${name} PROPERTIES IMPORTED_LOCATION "$deps/lib/libSDL2.a"
      INTERFACE_INCLUDE_DIRECTORIES "$deps/include/SDL2;$deps/include")
  endif()
endforeach()
if(NOT TARGET SDL2::SDL2main)
  add_library(SDL2::SDL2main INTERFACE IMPORTED)
endif()
set(SDL2_FOUND TRUE)
EOF
  cat >"$deps/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<'EOF'
set(PACKAGE_VERSION 2.26.5)
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
  if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_EXACT TRUE)
  endif()
endif()
EOF
}

# Debian's SQLite source is not the single-file form: make it natively, then compile it for wasm.
build_sqlite() {
  local s="$1"
  (cd "$s" && ./configure >"$work/sqlite.configure.log" 2>&1 && make sqlite3.c >"$work/sqlite.make.log" 2>&1) ||
    { tail -20 "$work/sqlite.make.log" 2>/dev/null; return 1; }
  mkdir -p "$deps/lib" "$deps/include"
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$s/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$deps/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$s/sqlite3.h" "$s/sqlite3ext.h" "$deps/include/"
}

# Header-only libraries from their Debian packages, staged on their own: their CMake files point at
# /usr/include, whose C headers must never reach emscripten.
stage_headers() {
  mkdir -p "$deps/staged"
  ln -sfn /usr/include/nlohmann "$deps/staged/nlohmann"
  ln -sfn /usr/include/CLI "$deps/staged/CLI"
}

build_deps() {
  if [ -f "$deps/.complete" ] && [ "$(cat "$deps/.complete")" = "$deps_stamp" ]; then
    echo "web-build: libraries ready in $deps"
    return
  fi
  echo "web-build: building the libraries for wasm into $deps"
  local started=$SECONDS
  rm -rf "$deps"
  mkdir -p "$deps"
  work="$deps/work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq libsdl2 box2d libsdl2-image libsdl2-mixer freetype libsdl2-ttf fmtlib spdlog \
    sqlite3 >apt-source.log 2>&1) || { tail -20 "$work/apt-source.log"; exit 1; }
  src_of() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

  build_sdl2 "$(src_of libsdl2)"
  build_sqlite "$(src_of sqlite3)"
  web_cmake "$(src_of box2d)" "$work/box2d-build" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
  web_cmake "$(src_of fmtlib)" "$work/fmt-build" -DFMT_TEST=OFF -DFMT_DOC=OFF
  web_cmake "$(src_of spdlog)" "$work/spdlog-build" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
    -DSPDLOG_BUILD_TESTS=OFF
  web_cmake "$(src_of freetype)" "$work/freetype-build" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  web_cmake "$(src_of libsdl2-image)" "$work/image-build" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  web_cmake "$(src_of libsdl2-mixer)" "$work/mixer-build" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
  web_cmake "$(src_of libsdl2-ttf)" "$work/ttf-build" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  stage_headers
  rm -rf "$work"
  echo "$deps_stamp" >"$deps/.complete"
  echo "web-build: libraries built in $((SECONDS - started)) s"
}

install_packages
# The linker's JavaScript tools need node's acorn from Debian.
export NODE_PATH=/usr/share/nodejs
enable_sources
build_deps
[ "$only_deps" = 1 ] && exit 0

started=$SECONDS
# The engine modules and the game compile in batches (SKIPJACK_UNITY): a build from empty takes about a
# quarter of the CPU time of one file at a time (420 s against about 1,800 s here). Ninja links the page and
# the node program side by side (make linked one after the other); a folder made by make is made again.
if [ -f "$root/build-web/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$root/build-web/CMakeCache.txt"; then
  rm -rf "$root/build-web"
fi
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DSKIPJACK_WEB_DEPS="$deps" \
  -DSKIPJACK_UNITY=ON -DSKIPJACK_TESTS=OFF -DSKIPJACK_BENCH=OFF ${SKIPJACK_WEB_CMAKE_ARGS:-} >"$root/build-web.configure.log" 2>&1 ||
  { tail -30 "$root/build-web.configure.log"; exit 1; }
rm -f "$root/build-web.configure.log"
cmake --build "$root/build-web" -j"$jobs" --target "${targets[@]}"
echo "web-build: game built in $((SECONDS - started)) s; serve it with"
echo "  (cd build-web && python3 -m http.server --bind 127.0.0.1 8000)   then open http://127.0.0.1:8000"
