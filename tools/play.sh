#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With a display the
# game opens in a window; without one it plays rounds by itself and writes
# screenshots. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target ringblade
exe=build/release/app/ringblade
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "no display: playing three rounds headless"
"$exe" --headless --autoplay --rounds 3 --seed 7 --report json "$@"
mkdir -p build/screenshots
"$exe" --offscreen 1280x720 --frames 120 --screenshot build/screenshots/menu.png
"$exe" --offscreen 1280x720 --autoplay --frames 900 --screenshot build/screenshots/round.png
echo "screenshots: build/screenshots/menu.png build/screenshots/round.png"
