#!/usr/bin/env bash
# Ringblade in the browser (WebAssembly, Debian's Emscripten).
#   bash tools/web.sh         installs what is missing and builds the site into build/web/
#   bash tools/web.sh serve   serves build/web/ on http://127.0.0.1:8080/
#   bash tools/web.sh test    builds, then plays the page in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
site=$root/build/web
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need acorn from there

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The desktop tools, Emscripten, Chromium, and Debian's source lines for the
# libraries built from source.
install() {
  bash tools/setup.sh
  if [ -z "$(apt-cache showsrc libsdl2 2>/dev/null | head -1)" ]; then
    echo "adding Debian's source lines"
    sed -n 's/^Types: deb$/Types: deb-src/p; /^URIs:/p; /^Suites:/p; /^Components:/p; /^Signed-By:/p; /^$/p' \
      /etc/apt/sources.list.d/debian.sources | as_root tee /etc/apt/sources.list.d/ringblade-web-src.sources >/dev/null
    as_root apt-get update -qq
  fi
  local missing=()
  for p in emscripten chromium tcl dpkg-dev; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  command -v npm >/dev/null || missing+=(npm)  # some Node.js packages bring their own
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}"
  fi
}

build() {
  install
  local prefix
  prefix=$(bash tools/web/deps.sh)
  # The art and sound generator runs on this machine.
  cmake -S tools/artgen -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRB_GENERATED_DIR="$root/build/web-host/generated" >/dev/null
  cmake --build build/web-host
  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DRB_BUILD_TESTS=OFF -DRB_BUILD_BENCH=OFF -DRB_WEB_PREFIX="$prefix" \
    -DRB_WEB_GENERATED="$root/build/web-host/generated" >/dev/null
  cmake --build build/web-build --target ringblade
  mkdir -p "$site"
  cp tools/web/index.html "$site/"
  cp build/web-build/app/ringblade.{js,wasm,data} "$site/"
  for f in ringblade.wasm ringblade.data ringblade.js; do
    echo "$f: $(stat -c %s "$site/$f") bytes, $(gzip -9c "$site/$f" | wc -c) gzip'd"
  done
  echo "site: $site"
}

case "${1:-build}" in
  build) build ;;
  serve)
    [ -f "$site/index.html" ] || build
    echo "serving $site on http://127.0.0.1:8080/"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$site"
    ;;
  test)
    build
    (cd tools/web && npm ci --no-audit --no-fund --loglevel=error)
    node tools/web/browser_test.mjs "$site"
    ;;
  *)
    echo "usage: bash tools/web.sh [build|serve|test]" >&2
    exit 2
    ;;
esac
