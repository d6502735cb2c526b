#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, once; safe to rerun.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libmd-dev libglm-dev
  libfontconfig-dev fonts-wqy-microhei
  zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
