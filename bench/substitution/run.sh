#!/usr/bin/env bash
# Runs the substitution benchmark from a build folder (default: build/). Build the target first:
#   cmake --build BUILD --target substitution_bench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
driver="$build/bench/substitution/substitution_bench"
if [ ! -x "$driver" ]; then
  echo "substitution_bench is not built in $build (cmake --build $build --target substitution_bench)" >&2
  exit 1
fi
"$driver"
