#!/usr/bin/env bash
# Runs the sitting benchmark from a build folder (default: build/). Build the target first:
#   cmake --build BUILD --target sitting_bench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
driver="$build/bench/sitting/sitting_bench"
if [ ! -x "$driver" ]; then
  echo "sitting_bench is not built in $build (cmake --build $build --target sitting_bench)" >&2
  exit 1
fi
"$driver"
