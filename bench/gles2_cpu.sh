#!/bin/sh
# CPU per frame of each game through SDL's GLES 2 renderer beside its software renderer, on this machine's
# Mesa (where there is no GPU llvmpipe rasterises GLES 2 on the CPU, so this is the renderer's cost and
# Mesa's together, not a phone's): a rendered run of 10 s of game time (600 frames) from the scene's start,
# less a run of 0.1 s (the start-up), CPU of all threads (user and system) per frame. Needs GNU time.
#   bench/gles2_cpu.sh [BUILD]        (default build-bench)
set -e
dir=${1:-build-bench}
player=$dir/mythquiz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# cpu DRIVER SCRIPT: seconds of CPU of the whole run
cpu() {
  SDL_RENDER_DRIVER=$1 SDL_AUDIODRIVER=dummy /usr/bin/time -f "%U %S" -o "$work/time" \
    "$player" --headless --render --script "$2" >/dev/null 2>&1
  awk '{ print $1 + $2 }' "$work/time"
}
printf '%-8s %12s %12s\n' scene software opengles2
for scene in Init Game1 Game2 Game3 Game4; do
  printf 'seed 7\nstart %s\nwait 10\n' "$scene" > "$work/long.scn"
  printf 'seed 7\nstart %s\nwait 0.1\n' "$scene" > "$work/short.scn"
  line=$(printf '%-8s' "$scene")
  for driver in software opengles2; do
    long=$(cpu $driver "$work/long.scn")
    short=$(cpu $driver "$work/short.scn")
    line="$line $(awk -v l="$long" -v s="$short" 'BEGIN { printf "%9.2f ms", (l - s) / 594 * 1000 }')"
  done
  echo "$line"
done
