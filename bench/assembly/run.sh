#!/usr/bin/env bash
# Times the whole assembly of a 20,000-question bank (20 rules drawing 50 questions each, options
# and questions shuffled) against one plain copy of the same bank file, and checks the assembly's
# peak memory against the bank's size plus 64 MiB.
#   bench/assembly/run.sh [BUILD]    (default: build/, as configured by scripts/test; the targets
#                                     are built here when missing, the folder configured when new)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
repeats="${QUIZ_BENCH_REPEATS:-7}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
  echo "note: $build is a Debug build; the timings are not representative" >&2
fi
cmake --build "$build" --target assembly_bench_bank assembly_bench_run >/dev/null
bank_tool="$build/bench/assembly/assembly_bench_bank"
run_tool="$build/bench/assembly/assembly_bench_run"

work="$(mktemp -d "${TMPDIR:-/tmp}/assembly-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bank_tool" "$work/test"
bank="$work/test/qzqd.dat"
bank_bytes=$(stat -c %s "$bank")
cat "$bank" >/dev/null  # both sides start from a warm page cache

now_ns() { date +%s%N; }

# Runs a command once; prints its wall time in nanoseconds, its peak resident set in KiB and its
# processor time (user + system) in seconds.
measure() {
  local start end
  start=$(now_ns)
  /usr/bin/time -f '%M %U %S' -o "$work/usage" "$@" >/dev/null
  end=$(now_ns)
  read -r kib user sys <"$work/usage"
  echo "$((end - start)) $kib $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The two run in turns, so that both meet the same load; the ratio is the median of the ratios
# of each turn.
: >"$work/times"
peak_kib=0
for ((i = 1; i <= repeats; i++)); do
  rm -f "$work/copy.dat"
  read -r copy_ns _ copy_cpu < <(measure cp "$bank" "$work/copy.dat")
  rm -f "$work/test/ToUse.dat"  # each side starts without its output file
  read -r asm_ns kib asm_cpu < <(measure "$run_tool" "$work/test/" "$i")
  echo "$asm_ns $copy_ns $asm_cpu $copy_cpu" >>"$work/times"
  [ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
done
[ -s "$work/test/ToUse.dat" ] || { echo "the assembly wrote no ToUse.dat" >&2; exit 1; }

assembly_ns=$(awk '{ print $1 }' "$work/times" | median)
copy_ns=$(awk '{ print $2 }' "$work/times" | median)
assembly_cpu=$(awk '{ print $3 }' "$work/times" | median)
copy_cpu=$(awk '{ print $4 }' "$work/times" | median)
ratio=$(awk '{ printf "%.6f\n", $1 / $2 }' "$work/times" | median | awk '{ printf "%.2f", $1 }')
limit_kib=$((bank_bytes / 1024 + 64 * 1024))

awk -v a="$assembly_ns" -v c="$copy_ns" -v ac="$assembly_cpu" -v cc="$copy_cpu" -v b="$bank_bytes" -v n="$repeats" 'BEGIN {
  printf "bank %.1f MiB; medians of %d runs: assembly %.1f ms (cpu %.0f ms), cp %.1f ms (cpu %.0f ms)\n",
    b / 1048576, n, a / 1e6, ac * 1000, c / 1e6, cc * 1000 }'
memory_ok=yes
[ "$peak_kib" -le "$limit_kib" ] || memory_ok=no
echo "assembly peak memory $((peak_kib / 1024)) MiB, limit $((limit_kib / 1024)) MiB (bank size + 64 MiB): $memory_ok"
echo "assembly ratio $ratio goal 1.0"

awk -v r="$ratio" 'BEGIN { exit !(r <= 1.0) }' && [ "$memory_ok" = yes ]
