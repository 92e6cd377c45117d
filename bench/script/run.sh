#!/usr/bin/env bash
# Times a QuizScript for loop of 100,000 passes (numeric assignment, string assignment with a
# substituted name, an if) against the same loop in Tcl run by tclsh, best of a few runs each.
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

quiz_ns=$("$build/bench/script/script_bench_loop" "$passes" "$runs")
tcl_ns=$(tclsh "$here/loop.tcl" "$passes" "$runs")
ratio=$(awk -v q="$quiz_ns" -v t="$tcl_ns" 'BEGIN { printf "%.2f", q / t }')
echo "QuizScript loop of $passes passes: $quiz_ns ns per pass"
echo "Tcl loop of $passes passes: $tcl_ns ns per pass"
echo "script ratio $ratio goal 1.0"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.0) }'
