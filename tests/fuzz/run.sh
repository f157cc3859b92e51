#!/bin/sh
# Runs every fuzz program of a fuzz build for a fixed time: tests/fuzz/run.sh BUILD SECONDS [PARALLEL]
# (make fuzz). Seeds come from the content and the tests (tools/fuzz_seeds.py); each program keeps its
# corpus in BUILD/fuzz-corpus/<target> between runs and goes on after a finding until its time is up. Every
# input that found a fault is written to tests/fuzz/<target>/regressions/, where the suite replays it:
# commit it with the fix.
set -eu
build=$1
seconds=${2:-120}
parallel=${3:-1}
root=$(cd "$(dirname "$0")/../.." && pwd)
seeds=$build/fuzz-seeds
logs=$build/fuzz-logs
python3 "$root/tools/fuzz_seeds.py" "$seeds" >/dev/null
mkdir -p "$logs"

programs=$(ls "$build"/tests/fuzz/fuzz_* 2>/dev/null | grep -v fuzz_replay || true)
[ -n "$programs" ] || { echo "no fuzz programs in $build/tests/fuzz (configure with -DMYTHQUIZ_FUZZ=ON)"; exit 1; }

export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"

for exe in $programs; do echo "$exe"; done | xargs -P "$parallel" -I{} sh -c '
  exe={}; target=${exe##*/fuzz_}
  mkdir -p "$0/fuzz-corpus/$target" "$1/tests/fuzz/$target/regressions"
  echo "fuzzing $target for $2 s"
  "$exe" -max_total_time="$2" -timeout=20 -rss_limit_mb=2048 -fork=1 \
         -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 \
         -artifact_prefix="$1/tests/fuzz/$target/regressions/" -dict="$3/words.dict" \
         "$0/fuzz-corpus/$target" "$3/$target" > "$4/$target.log" 2>&1 || true
  echo "$target: $(find "$1/tests/fuzz/$target/regressions" -type f -newer "$3/words.dict" | wc -l) new finding(s), log $4/$target.log"
' "$build" "$root" "$seconds" "$seeds" "$logs"

found=$(find "$root"/tests/fuzz/*/regressions -type f -newer "$seeds/words.dict" 2>/dev/null || true)
if [ -n "$found" ]; then
  echo "inputs that found faults (replayed by make test once committed):"
  echo "$found"
else
  echo "no new findings"
fi
