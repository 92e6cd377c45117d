#!/usr/bin/env bash
# Times the learning launch's preparation (clear the play folder, copy the test without its logs,
# rewrite the copy's header) of a test with a 20,000-question bank against cp -r of the same test
# folder into a fresh folder.
#   bench/launch/run.sh [BUILD]    (default: build/)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
repeats="${QUIZ_BENCH_REPEATS:-7}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target assembly_bench_bank launch_bench_prepare >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/launch-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/assembly/assembly_bench_bank" "$work/pkg/1" >/dev/null
# A previous run's play copy, so that clearing has work to do on both sides.
cp -r "$work/pkg/1" "$work/pkg/play"
cat "$work/pkg/1/"* >/dev/null

now_ns() { date +%s%N; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/times"
for ((i = 1; i <= repeats; i++)); do
  start=$(now_ns)
  rm -rf "$work/copy" && cp -r "$work/pkg/1" "$work/copy"
  copy_ns=$(($(now_ns) - start))
  start=$(now_ns)
  "$build/bench/launch/launch_bench_prepare" "$work/pkg"
  prep_ns=$(($(now_ns) - start))
  echo "$prep_ns $copy_ns" >>"$work/times"
done
cmp -s "$work/pkg/1/qzqd.dat" "$work/pkg/play/qzqd.dat" || { echo "the play copy differs from the test" >&2; exit 1; }

prep=$(awk '{ print $1 }' "$work/times" | median)
copy=$(awk '{ print $2 }' "$work/times" | median)
ratio=$(awk '{ printf "%.6f\n", $1 / $2 }' "$work/times" | median | awk '{ printf "%.2f", $1 }')
awk -v p="$prep" -v c="$copy" -v n="$repeats" 'BEGIN {
  printf "medians of %d runs: learning preparation %.1f ms, rm -rf + cp -r %.1f ms\n", n, p / 1e6, c / 1e6 }'
echo "launch ratio $ratio goal 1.2"
awk -v r="$ratio" 'BEGIN { exit !(r <= 1.2) }'
