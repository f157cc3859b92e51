#!/bin/sh
# The demo (a tour of every scene, with a screenshot of each) through one of SDL's renderers, compared with
# the software renderer's screenshots (mythquiz_compare_shots):
#   tour.sh PLAYER COMPARE OUT_DIR VIDEO_DRIVER RENDER_DRIVER [REFERENCE_DIR]
# VIDEO_DRIVER x11 plays in a window of a virtual display (xvfb-run), offscreen without one (the GL renderers
# then draw through EGL into a surface of their own). Without REFERENCE_DIR the run is the reference.
set -u
player=$1 compare=$2 out=$3 video=$4 render=$5 reference=${6:-}
rm -rf "$out" && mkdir -p "$out"
log=$out.log
# A rendered run does not wait for a display's refresh; Mesa's software rasteriser keeps to two threads.
export SDL_VIDEODRIVER="$video" SDL_RENDER_DRIVER="$render" SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
if [ "$video" = x11 ]; then
  xvfb-run -a -s "-screen 0 1280x1100x24" "$player" --demo --screenshot-dir "$out" >"$log" 2>&1
else
  "$player" --demo --screenshot-dir "$out" >"$log" 2>&1
fi
status=$?
if [ $status -ne 0 ]; then
  tail -20 "$log"
  echo "the demo through $video/$render failed ($status)"
  exit 1
fi
# SDL falls back to another renderer when the one named cannot start; the backend says so.
if grep -q "SDL_RENDER_DRIVER" "$log"; then
  grep "SDL_RENDER_DRIVER" "$log" | head -1
  exit 1
fi
[ -z "$reference" ] && exit 0
"$compare" "$reference" "$out"
