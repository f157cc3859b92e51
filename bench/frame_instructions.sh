#!/bin/sh
# Instructions of one headless frame, counted by callgrind (a figure that does not depend on the machine's
# load): each screen played headless for WARM+1 frames and for WARM+N frames, the difference over N-1,
# beside an empty scene's.
#   bench/frame_instructions.sh [BUILD]        (default build-bench; needs valgrind)
# The screens start as the frame benchmarks start them: the duels' games started, after a warm-up of 240
# frames (the name quiz's 3-2-1 over).
set -e
dir=${1:-build-bench}
player=$(cd "$dir" && pwd)/mythquiz
here=$(cd "$(dirname "$0")" && pwd)
warm=${FRAMES_WARM:-240}
n=${FRAMES_COUNTED:-3600}
if ! command -v valgrind >/dev/null 2>&1; then
  echo "frame_instructions: valgrind is not installed (Debian: valgrind); skipped"
  exit 0
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# count SCRIPT: the instructions the whole run took.
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$player" --headless --script "$1" 2>&1 >/dev/null |
    awk '/ refs:/ { gsub(",", "", $NF); print $NF }'
}

echo "instructions of one headless frame (callgrind, ($warm+$n frames - ($warm+1)) / ($n-1)):"
floor=
. "$here/game_table.sh"
screens=$(printf 'empty|||floor: an empty scene\nInit|||menu\n'; games_table "$here/..")
echo "$screens" | while IFS='|' read -r screen manager starter name; do
  case $screen in
    empty) start="start $here/empty_scene.json";;
    *) start="start $screen";;
  esac
  begin=
  [ "$starter" = true ] && begin="call @$manager initGame"
  for frames in 1 "$n"; do
    printf 'seed 7\n%s\n%s\nframes %s\nframes %s\n' "$start" "$begin" "$warm" "$frames" > "$tmp/$screen-$frames.scn"
  done
  short=$(count "$tmp/$screen-1.scn")
  long=$(count "$tmp/$screen-$n.scn")
  per=$(( (long - short) / (n - 1) ))
  [ -z "$floor" ] && floor=$per
  awk -v s="$name" -v p="$per" -v f="$floor" 'BEGIN { printf "  %-30s %8d instructions   %6.1fx the floor\n", s, p, (f > 0 ? p / f : 0) }'
done
