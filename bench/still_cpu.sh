#!/bin/sh
# CPU of a still screen: the desktop player in a real window on a virtual display (Xvfb), left alone on a
# screen, its CPU (all threads) over 10 s after 5 s to settle, as a share of one core; beside a bare window
# that only polls its events 60 times a second (floor_window --idle). Also each run's peak memory.
#   bench/still_cpu.sh [BUILD]        (default build-bench; needs xvfb-run)
# The screens: the menu (its scenery drifts and its chest wiggles: it is never still), then every game of the
# games table (game/menu/game_table.h): a quiz's board (its clock turns once a second), a duel's starter panel.
set -e
dir=${1:-build-bench}
player=$dir/mythquiz
floor=$dir/bench/floor_window
settle=${STILL_SETTLE:-5}
span=${STILL_SPAN:-10}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "still_cpu: xvfb-run is not installed (Debian: xvfb); skipped"
  exit 0
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# measure NAME COMMAND...: runs the command on the display, prints its CPU share and peak memory.
cat > "$data/measure.sh" <<'EOF'
#!/bin/sh
name=$1; settle=$2; span=$3; shift 3
"$@" >/dev/null 2>&1 &
pid=$!
sleep "$settle"
t0=$(awk '{print $14+$15}' /proc/$pid/stat)
sleep "$span"
t1=$(awk '{print $14+$15}' /proc/$pid/stat)
peak=$(awk '/VmHWM/{print $2}' /proc/$pid/status)
kill $pid; wait $pid 2>/dev/null || true
awk -v n="$name" -v a="$t0" -v b="$t1" -v hz="$(getconf CLK_TCK)" -v s="$span" -v p="$peak" \
  'BEGIN { printf "  %-40s %6.2f %% of a core   peak %6.1f MB\n", n, (b - a) / hz / s * 100, p / 1024 }'
EOF
chmod +x "$data/measure.sh"

echo "still screens under Xvfb (${span} s after ${settle} s):"
. "$(dirname "$0")/game_table.sh"
screens=$(printf 'Init|||menu (scenery drifting)\n'; games_table "$(dirname "$0")/..")
echo "$screens" | while IFS='|' read -r screen manager starter title; do
  case $screen in
    Init) name=$title;;
    *) if [ "$starter" = true ]; then name="$title, starter panel"; else name="$title board (clock ticking)"; fi;;
  esac
  unset SDL_VIDEODRIVER
  xvfb-run -a -s "-screen 0 1280x1024x24" "$data/measure.sh" "$name" "$settle" "$span" \
    "$player" --scene "$screen" --data-dir "$data/store" </dev/null
done
xvfb-run -a -s "-screen 0 1280x1024x24" "$data/measure.sh" "floor: a bare window polling" "$settle" "$span" \
  "$floor" --idle $((settle + span + 5))
