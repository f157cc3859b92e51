#!/bin/sh
# A recording cut off by SIGKILL replays up to its last frame: the player, recording and tracing on the
# offscreen driver, is killed once it has played a while; the headless replay of what the file holds writes
# the session's trace, line for line, for every frame before the last one either of them reached.
player="$1"
dir=$(mktemp -d "${TMPDIR:-/tmp}/mythquiz-killed-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
"$player" --record "$dir/session.scn" --trace "$dir/session.trace" --data-dir "$dir/data" --seed 5 \
  --scene Game2 2>"$dir/err" &
pid=$!
# The name quiz past its 3-2-1 (its round starts at frame 178 or so, after three seconds): 300 frames, 60 s at most.
i=0
frames() { n=$(grep -c '^step' "$dir/session.scn" 2>/dev/null); echo "${n:-0}"; }
while [ "$(frames)" -lt 300 ]; do
  i=$((i + 1))
  [ $i -gt 600 ] && { echo "the player recorded too few frames"; kill -KILL $pid; cat "$dir/err"; exit 1; }
  kill -0 $pid 2>/dev/null || { echo "the player ended by itself"; cat "$dir/err"; exit 1; }
  sleep 0.1
done
kill -KILL $pid
wait $pid 2>/dev/null
grep -q '^# end' "$dir/session.scn" && { echo "a killed session wrote its end"; exit 1; }
"$player" --headless --script "$dir/session.scn" > "$dir/replay.trace" || { echo "the replay failed"; exit 1; }
# The frame that was running when the kill came may be cut short in the session's trace: compare the frames
# the file holds but its last.
last=$(awk '$1 == "step" { n += ($3 == "" ? 1 : $3); next } /^(pointer|key|app) / { n++ } END { print n - 1 }' "$dir/session.scn")
awk -F '\t' -v last="$last" '$1 < last' "$dir/session.trace" > "$dir/a"
awk -F '\t' -v last="$last" '$1 < last' "$dir/replay.trace" > "$dir/b"
[ -s "$dir/a" ] || { echo "nothing traced before frame $last"; exit 1; }
diff "$dir/a" "$dir/b" || { echo "the replay's trace differs from the session's"; exit 1; }
echo "equal up to frame $last ($(wc -l < "$dir/a") lines)"
