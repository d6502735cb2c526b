#!/usr/bin/env bash
# Keeps the layers apart: only sdl/ and app/ include SDL, and the engine never
# includes the game. Prints each offending line and fails if there is one.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}
sdl_outside=$(grep -rnE '#include\s*[<"]SDL' engine game tests/engine tests/game tests/support 2>/dev/null)
report "SDL included outside sdl/ and app/" "$sdl_outside"
game_in_engine=$(grep -rnE '#include\s*"game/' engine sdl 2>/dev/null)
report "game code included by the engine" "$game_in_engine"
exit $status
