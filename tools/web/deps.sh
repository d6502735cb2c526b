#!/usr/bin/env bash
# Builds the libraries the game links for WebAssembly from Debian's source
# packages into a prefix outside the clone, keyed by their versions, so a
# second run (or a second clone) reuses it. Prints the prefix on stdout.
#
# The SDL family is compiled straight from its sources with its Emscripten
# configuration header: its CMake checks take minutes under emcc.
set -euo pipefail
packages=(libmd freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer box2d sqlite3)
headers=(nlohmann-json3-dev libglm-dev)

version_of() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

key=$( {
  dpkg-query -W -f='${Version}\n' emscripten "${headers[@]}"
  for p in "${packages[@]}"; do echo "$p=$(version_of "$p")"; done
  cat "$0"
} | sha256sum | cut -c1-16)
cache=${RB_WEB_CACHE:-$HOME/.cache/ringblade-web}
prefix=$cache/$key/prefix
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

src=$cache/$key/src
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix/include/SDL2" "$prefix/lib"
jobs=$(nproc)
export NODE_PATH=/usr/share/nodejs

fetch() {  # unpacks a source package into $src/$1 and prints that folder
  local dir=$src/$1
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq "$1=$(version_of "$1")" >&2)
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# library name, compiler flags (one word each), then "--" and the C files
compile() {
  local name=$1 flags=()
  shift
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  local out=$src/obj/$name
  mkdir -p "$out"
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
    'emcc -Os -w "$@" -c "$0" -o "'"$out"'/$(echo "$0" | tr / _).o"' {} "${flags[@]}"
  emar rcs "$prefix/lib/lib$name.a" "$out"/*.o
}

cmake_build() {  # source folder, then CMake options
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$dir/wasm" -j "$jobs" >&2
  cmake --install "$dir/wasm" >&2
}

{
  # Header-only libraries come from the host's packages as they are.
  cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"

  # libmd: only its MD5.
  d=$(fetch libmd)
  touch "$src/config.h"
  compile md -I"$src" -I"$d/include" -- "$d/src/md5.c"
  cp "$d/include/md5.h" "$prefix/include/"

  d=$(fetch freetype)
  cmake_build "$d" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  d=$(fetch libsdl2)
  sdl=$d/src
  compile SDL2 -I"$d/include" -- $(
    ls "$sdl"/*.c "$sdl"/{atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,libm}/*.c \
      "$sdl"/{locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c \
      "$sdl"/audio/{emscripten,disk,dummy}/*.c "$sdl"/video/{emscripten,dummy,yuv2rgb}/*.c \
      "$sdl"/render/{software,opengles2}/*.c "$sdl"/{joystick,locale,misc,power}/emscripten/*.c \
      "$sdl"/filesystem/emscripten/*.c "$sdl"/haptic/dummy/*.c "$sdl"/sensor/dummy/*.c \
      "$sdl"/loadso/dlopen/*.c "$sdl"/thread/generic/*.c "$sdl"/timer/unix/*.c
  )
  cp "$d"/include/*.h "$prefix/include/SDL2/"

  d=$(fetch libsdl2-image)
  compile SDL2_image -I"$prefix/include/SDL2" -DLOAD_PNG -DUSE_STBIMAGE -- \
    $(ls "$d"/IMG*.c | grep -v IMG_WIC)
  cp "$d/SDL_image.h" "$prefix/include/SDL2/"

  d=$(fetch libsdl2-ttf)
  compile SDL2_ttf -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" -- "$d/SDL_ttf.c"
  cp "$d/SDL_ttf.h" "$prefix/include/SDL2/"

  d=$(fetch libsdl2-mixer)
  compile SDL2_mixer -I"$prefix/include/SDL2" -I"$d/include" -I"$d/src" -I"$d/src/codecs" \
    -DMUSIC_WAV -- "$d"/src/*.c "$d"/src/codecs/*.c
  cp "$d"/include/SDL_mixer.h "$prefix/include/SDL2/"

  d=$(fetch box2d)
  cmake_build "$d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

  # SQLite: the amalgamation is made on the host, then compiled for the browser.
  d=$(fetch sqlite3)
  mkdir -p "$d/host"
  (cd "$d/host" && ../configure -q >&2 && make -s sqlite3.c >&2)
  compile sqlite3 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -- "$d/host/sqlite3.c"
  cp "$d/host/sqlite3.h" "$prefix/include/"
} 2>&1 | sed -u 's/^/[web deps] /' >&2
touch "$prefix/.complete"
echo "$prefix"
