#!/bin/sh
# Runs every benchmark program of a build folder (default build-bench), the SDL ones offscreen.
set -e
dir=${1:-build-bench}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for b in $(find "$dir" -maxdepth 3 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
