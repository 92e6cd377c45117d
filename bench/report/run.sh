#!/usr/bin/env bash
# Runs the summary report benchmark from a build folder (default: build/). Build the target first:
#   cmake --build BUILD --target report_bench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
driver="$build/bench/report/report_bench"
if [ ! -x "$driver" ]; then
  echo "report_bench is not built in $build (cmake --build $build --target report_bench)" >&2
  exit 1
fi
"$driver"
