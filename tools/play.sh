#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. With a display the
# game opens in a window; without one it plays rounds by itself and writes
# screenshots, on a profile of its own that is thrown away afterwards (the
# player's real profile is never touched). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target ringblade
exe=build/release/app/ringblade
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "no display: playing three rounds headless"
"$exe" --headless --autoplay --rounds 3 --seed 7 --report json --data-dir "$data" "$@"
mkdir -p build/screenshots
# Seeded like the rounds above, so the pictures share their day and the
# daily gift already taken is not offered again.
"$exe" --offscreen 1280x720 --frames 120 --seed 7 --data-dir "$data" \
  --screenshot build/screenshots/menu.png
"$exe" --offscreen 1280x720 --autoplay --frames 900 --seed 7 --data-dir "$data" \
  --screenshot build/screenshots/round.png
echo "screenshots: build/screenshots/menu.png build/screenshots/round.png"
