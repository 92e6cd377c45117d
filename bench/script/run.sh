#!/usr/bin/env bash
# Times a QuizScript for loop of 100,000 passes (numeric assignment, string assignment with a
# substituted name, an if) against the same loop in Tcl run by tclsh, best of a few runs each, both
# on the same processor.
#   bench/script/run.sh [BUILD]    (default: build/; the target is built there when missing)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
passes="${QUIZ_BENCH_PASSES:-100000}"
runs="${QUIZ_BENCH_REPEATS:-5}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
  echo "note: $build is a Debug build; the timings are not representative" >&2
fi
cmake --build "$build" --target script_bench_loop >/dev/null
command -v tclsh >/dev/null || { echo "tclsh is missing (Debian package tcl)" >&2; exit 1; }

# Processors of one machine can run at very different speeds (a virtual machine's processors share
# their hosts with others), so both loops run pinned to the same processor, on each processor in
# turn; the ratio reported is the worst of them.
cpus=$(taskset -pc $$ 2>/dev/null | sed 's/.*: //' |
  awk -F, '{ for (i = 1; i <= NF; i++) { n = split($i, r, "-"); for (c = r[1]; c <= r[n]; c++) printf "%d ", c } }')
[ -n "$cpus" ] && command -v taskset >/dev/null || cpus="any"
worst=""
for cpu in $cpus; do
  pin=()
  [ "$cpu" = any ] || pin=(taskset -c "$cpu")
  quiz_ns=$("${pin[@]}" "$build/bench/script/script_bench_loop" "$passes" "$runs")
  tcl_ns=$("${pin[@]}" tclsh "$here/loop.tcl" "$passes" "$runs")
  ratio=$(awk -v q="$quiz_ns" -v t="$tcl_ns" 'BEGIN { printf "%.2f", q / t }')
  echo "processor $cpu: QuizScript loop of $passes passes $quiz_ns ns per pass, Tcl $tcl_ns ns per pass, ratio $ratio"
  if [ -z "$worst" ] || awk -v r="$ratio" -v w="$worst" 'BEGIN { exit !(r > w) }'; then worst=$ratio; fi
done
echo "script ratio $worst goal 1.0"
awk -v r="$worst" 'BEGIN { exit !(r <= 1.0) }'
