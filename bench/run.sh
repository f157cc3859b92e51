#!/bin/sh
# Runs every benchmark program of a build folder (default build-bench), the SDL ones offscreen, then the
# instructions of a headless frame (bench/frame_instructions.sh, when valgrind is there) and the
# still-screen CPU figures under Xvfb (bench/still_cpu.sh, when xvfb-run is there). Each program ends with
# its figures beside their floors; bench/README.md keeps the latest.
set -e
dir=${1:-build-bench}
here=$(dirname "$0")
for b in $(find "$dir" -maxdepth 3 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$b" --benchmark_counters_tabular=true
done
echo "== frame_instructions.sh"
"$here/frame_instructions.sh" "$dir"
echo "== still_cpu.sh"
"$here/still_cpu.sh" "$dir"
