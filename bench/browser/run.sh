#!/usr/bin/env bash
# The first browser window of a sitting: a local form page shown with the web page module (Qt
# WebEngine) against the same page in the HTML label, in processes of their own run in turns.
# Prints the medians and "browser ratio R goal G", R being the median of each turn's web time over
# its label time: what the web engine costs the first time a window opens (about 20 on a two-core
# machine). The ratio is large by nature (the engine starts processes of its own); the goal, 50,
# guards against that cost growing.
#   bench/browser/run.sh [BUILD]    (default: build/)
# QUIZ_BENCH_REPEATS sets the turns (default 7).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
repeats="${QUIZ_BENCH_REPEATS:-7}"
driver="$build/bench/browser/browser_bench_window"
if [ ! -x "$driver" ]; then
  echo "browser_bench_window is not built in $build (it needs Qt WebEngine:" \
    "cmake --build $build --target browser_bench_window)" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
# The web engine's sandbox cannot start for the superuser; a benchmark run as root goes without it,
# as the tests do.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
work="$(mktemp -d "${TMPDIR:-/tmp}/browser-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One window in a process of its own; what the engine says on standard error is shown only when
# the run fails.
first_window() {
  "$driver" "$1" 2>"$work/errors" || { cat "$work/errors" >&2; echo "the $1 run failed" >&2; exit 1; }
}
: >"$work/times"
for ((i = 1; i <= repeats; i++)); do
  label_ns=$(first_window label)
  web_ns=$(first_window web)
  echo "$web_ns $label_ns" >>"$work/times"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
web_ms=$(awk '{ print $1 }' "$work/times" | median | awk '{ printf "%.1f", $1 / 1e6 }')
label_ms=$(awk '{ print $2 }' "$work/times" | median | awk '{ printf "%.1f", $1 / 1e6 }')
ratio=$(awk '{ printf "%.6f\n", $1 / $2 }' "$work/times" | median | awk '{ printf "%.1f", $1 }')
echo "medians of $repeats turns: first window with the web engine $web_ms ms, with the HTML label $label_ms ms"
goal=50
echo "browser ratio $ratio goal $goal"
awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }'
