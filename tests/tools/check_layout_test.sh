#!/usr/bin/env bash
# The layout check on small made-up trees: folders whose headers include each
# other in a cycle, of two folders or more, in engine/ or game/, fail it and
# are named; a tree whose folders only reach downwards passes.
set -uo pipefail
check="$(dirname "$0")/../../tools/check_layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# header FILE [INCLUDED...]: a header in the tree including the others.
header() {
  mkdir -p "$tree/$(dirname "$1")"
  {
    echo "#pragma once"
    for included in "${@:2}"; do echo "#include \"$included\""; done
  } >"$tree/$1"
}

# expect NAME pass|fail [TEXT]: runs the check on the tree and compares.
expect() {
  out=$(bash "$check" "$tree" 2>&1)
  code=$?
  if [ "$2" = pass ] && [ $code != 0 ]; then
    echo "FAIL $1: the check refused a tree without a cycle:"$'\n'"$out"
    failures=$((failures + 1))
  elif [ "$2" = fail ] && { [ $code = 0 ] || ! grep -qF -- "$3" <<<"$out"; }; then
    echo "FAIL $1: expected a failure naming '$3', got exit $code:"$'\n'"$out"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

fresh() {
  tree="$work/$1"
  mkdir -p "$tree"
}

fresh downwards
header engine/scene/World.h engine/core/Device.h
header engine/platform/Json.h engine/scene/Reflect.h engine/core/Math.h
header game/flow/GameManager_0.h game/progression/MapPack.h engine/scene/World.h
header game/progression/MapPack.h game/modes/ModeBase.h
header game/modes/ModeBase.h engine/scene/Component.h
expect "folders reaching only downwards" pass

fresh two_engine_folders
header engine/scene/World.h engine/platform/Device.h
header engine/platform/HostCallbackSystem.h engine/scene/World.h
expect "two engine folders including each other" fail \
  "engine/platform/HostCallbackSystem.h includes engine/scene/World.h"

fresh three_game_folders
header game/flow/GameManager_0.h game/progression/MapPack.h
header game/progression/MapPack.h game/modes/ModeBase.h
header game/modes/RoundUi.h game/flow/GameManager_0.h
expect "three game folders in a ring" fail "game/modes/RoundUi.h includes game/flow/GameManager_0.h"
expect "the ring is named in its order" fail \
  "game/flow -> game/progression -> game/modes -> game/flow"

# Only headers make the layers: a source file may reach up.
fresh sources_reach_up
header engine/scene/World.h engine/platform/Device.h
mkdir -p "$tree/engine/platform"
echo '#include "engine/scene/World.h"' >"$tree/engine/platform/Device.cpp"
expect "a source file including a folder above" pass

fresh content_below
header engine/render/Sprite.h engine/core/Math.h
mkdir -p "$tree/engine/render"
echo '#include "engine/content/Assets.h"' >"$tree/engine/render/SpriteRenderer.cpp"
expect "drawing code including the content loaders" fail \
  "engine/render/SpriteRenderer.cpp:1:#include \"engine/content/Assets.h\""

[ $failures = 0 ] && echo "all cases pass"
exit $((failures > 0))
