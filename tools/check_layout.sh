#!/usr/bin/env bash
# Keeps the layers apart: only sdl/ and app/ include SDL, the engine never
# includes the game, the drawing, interface and sound code and sdl/ never
# include the content loaders, and no two folders of engine/ or game/ reach
# each other through their headers (a cycle of folders, however long).
# Prints each offending line or cycle and fails if there is one.
# usage: check_layout.sh [TREE] (the repository by default)
set -uo pipefail
cd "${1:-$(dirname "$0")/..}" || exit 2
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
content_below=$(grep -rnE '#include\s*"engine/content/' engine/render engine/ui engine/audio sdl 2>/dev/null)
report "the content loaders included below them" "$content_below"

# One "from to header included" line per header that includes a header of
# another folder of engine/ or game/.
header_links() {
  find engine game -name '*.h' 2>/dev/null | sort | while read -r header; do
    sed -nE 's/^\s*#include\s*"((engine|game)\/[^"]*)".*/\1/p' "$header" |
      while read -r included; do
        from=$(dirname "$header") to=$(dirname "$included")
        [ "$from" != "$to" ] && echo "$from $to $header $included"
      done
  done
}
links=$(header_links)
# tsort names the folders of each loop it finds, in the loop's order, after
# a line saying it found one; each loop is printed with the headers making it.
loops=$(cut -d' ' -f1,2 <<<"$links" | sort -u | tsort 2>&1 >/dev/null |
  awk '/input contains a loop/ { if (loop) print loop; loop = ""; next }
       /^tsort: / { sub(/^tsort: /, ""); loop = loop (loop ? " " : "") $0 }
       END { if (loop) print loop }')
while read -r -a folders; do
  [ ${#folders[@]} = 0 ] && continue
  text="${folders[*]} ${folders[0]}"
  text="  ${text// / -> }"
  for ((i = 0; i < ${#folders[@]}; i++)); do
    from=${folders[i]} to=${folders[(i + 1) % ${#folders[@]}]}
    text+=$'\n'$(awk -v f="$from" -v t="$to" '$1 == f && $2 == t { print "    " $3 " includes " $4 }' <<<"$links")
  done
  report "folders whose headers include each other in a cycle" "$text"
done <<<"$loops"
exit $status
