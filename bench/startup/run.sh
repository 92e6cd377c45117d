#!/usr/bin/env bash
# Times whole processes as a student meets them, each against a yardstick run in turns with it in
# the same run (medians of the ratios of each turn); the programs run on the offscreen platform:
# - bank: examrun on a test with a 20,000-question bank (20 rules of 50, questions shuffled), a
#   sitting ended at once, against one cp of the bank (and, with no goal, against the cp and the
#   minimal program below together);
# - first-question: examrun on the demo's first test until its first question is drawn, against a
#   minimal Qt program that shows one window (time and peak memory);
# - sitting: a 5,000-question sitting answered to the end with its score report, time per question
#   against a 1,000-question sitting;
# - launcher: the launcher on the demo package until its window is shown, against the minimal
#   program.
#   bench/startup/run.sh [BUILD]    (default: build/)
# QUIZ_BENCH_REPEATS sets the turns of the short runs (default 7); the sittings take a third.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"  # absolute: the launcher runs from inside the package
repeats="${QUIZ_BENCH_REPEATS:-7}"
sitting_repeats=$(((repeats + 2) / 3))
export QT_QPA_PLATFORM=offscreen

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if grep -q '^CMAKE_BUILD_TYPE:STRING=Debug$' "$build/CMakeCache.txt"; then
  echo "note: $build is a Debug build; the timings are not representative" >&2
fi
cmake --build "$build" --target examrun launcher demo_package assembly_bench_bank startup_bench_minimal \
  startup_bench_sitting >/dev/null
examrun="$build/bin/examrun"
launcher="$build/bin/launcher"
minimal="$build/bench/startup/startup_bench_minimal"

work="$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

now_ns() { date +%s%N; }

# Runs a command once, its output dropped; prints its wall time in nanoseconds and its peak
# resident set in KiB. Exit codes are the caller's business (a replay that stops on purpose ends
# with 2).
measure() {
  local start end
  start=$(now_ns)
  /usr/bin/time -f '%M' -o "$work/usage" "$@" >/dev/null 2>&1 || true
  end=$(now_ns)
  echo "$((end - start)) $(tail -n 1 "$work/usage")"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The median of a column of a file, divided by a scale.
column() { awk -v c="$2" '{ print $c }' "$1" | median | awk -v d="$3" '{ printf "%.1f", $1 / d }'; }
# The median of column a / column b (times k) of a file.
ratio_of() { awk -v a="$2" -v b="$3" -v k="${4:-1}" '{ printf "%.6f\n", k * $a / $b }' "$1" | median | awk '{ printf "%.2f", $1 }'; }
within() { awk -v r="$1" -v g="$2" 'BEGIN { exit !(r <= g) }'; }
status=0
report() {  # NAME RATIO GOAL
  echo "$1 ratio $2 goal $3"
  within "$2" "$3" || status=1
}

# --- A sitting ended at once on a 20,000-question bank, against one cp of the bank.
"$build/bench/assembly/assembly_bench_bank" "$work/bank" >/dev/null
"$build/bench/startup/startup_bench_sitting" "$work/bank" script
printf 'end\nanswer yes\n' >"$work/end.actions"
bank="$work/bank/qzqd.dat"
cp "$bank" "$work/bank.reference"
: >"$work/bank.times"
for ((i = 1; i <= repeats; i++)); do
  rm -f "$work/copy.dat"
  read -r copy_ns _ < <(measure cp "$bank" "$work/copy.dat")
  read -r run_ns _ < <(measure "$examrun" --replay "$work/end.actions" --seed "$i" "$work/bank/")
  read -r min_ns _ < <(measure "$minimal")
  echo "$run_ns $copy_ns $min_ns" >>"$work/bank.times"
done
cmp -s "$bank" "$work/bank.reference" || { echo "the bank did not come back whole" >&2; exit 1; }
echo "bank $(($(stat -c %s "$bank") / 1048576)) MiB; medians of $repeats runs:" \
  "examrun $(column "$work/bank.times" 1 1e6) ms, cp $(column "$work/bank.times" 2 1e6) ms"
report startup-bank "$(ratio_of "$work/bank.times" 1 2)" 1.0
# No goal, for the reading of the one above: one cp costs about what starting Qt and showing one
# window costs, so this is the sitting against the least any window program pays for the same.
awk '{ printf "%.6f\n", $1 / ($2 + $3) }' "$work/bank.times" | median |
  awk '{ printf "startup-bank against cp plus the minimal window: ratio %.2f (no goal)\n", $1 }'

# --- The demo's first test until its first question is drawn (the replay then stops), and the
# launcher until its window is shown (then closed), against the minimal program.
cp -r "$build/demo" "$work/demo"
: >"$work/none.actions"
printf 'click <CLOSE>\n' >"$work/close.actions"
: >"$work/start.times"
for ((i = 1; i <= repeats; i++)); do
  read -r min_ns min_kib < <(measure "$minimal")
  read -r run_ns run_kib < <(measure "$examrun" --replay "$work/none.actions" --seed 1 "$work/demo/1/")
  read -r launch_ns _ < <(cd "$work/demo" && measure "$launcher" --replay "$work/close.actions")
  echo "$run_ns $min_ns $run_kib $min_kib $launch_ns" >>"$work/start.times"
done
t="$work/start.times"
echo "medians of $repeats runs: first question $(column "$t" 1 1e6) ms, $(column "$t" 3 1024) MiB;" \
  "launcher window $(column "$t" 5 1e6) ms; minimal window $(column "$t" 2 1e6) ms, $(column "$t" 4 1024) MiB"
report startup-first-question "$(ratio_of "$work/start.times" 1 2)" 1.3
report startup-first-question-memory "$(ratio_of "$work/start.times" 3 4)" 1.3
report startup-launcher "$(ratio_of "$work/start.times" 5 2)" 1.5

# --- Long sittings answered to the end: time per question of 5,000 against 1,000 questions.
for n in 1000 5000; do
  "$build/bench/startup/startup_bench_sitting" "$work/sitting$n" "$n"
  awk -v n="$n" 'BEGIN { for (i = 0; i < n; ++i) print "select A\nnext" }' >"$work/sitting$n.actions"
done
: >"$work/sitting.times"
for ((i = 1; i <= sitting_repeats; i++)); do
  read -r short_ns _ < <(measure "$examrun" --replay "$work/sitting1000.actions" --transcript "$work/t1000" "$work/sitting1000/")
  read -r long_ns _ < <(measure "$examrun" --replay "$work/sitting5000.actions" --transcript "$work/t5000" "$work/sitting5000/")
  echo "$long_ns $short_ns" >>"$work/sitting.times"
done
for n in 1000 5000; do
  grep -q '^report' "$work/t$n" || { echo "the $n-question sitting showed no score report" >&2; exit 1; }
done
echo "medians of $sitting_repeats runs: $(column "$work/sitting.times" 1 5e9) ms a question over 5,000" \
  "questions, $(column "$work/sitting.times" 2 1e9) ms over 1,000"
report startup-sitting "$(ratio_of "$work/sitting.times" 1 2 0.2)" 1.2

exit "$status"
