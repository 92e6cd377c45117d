#!/usr/bin/env bash
# Runs the flash benchmark from a build folder (default: build/). Build the target first:
#   cmake --build BUILD --target flash_bench
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build}"
driver="$build/bench/flash/flash_bench"
if [ ! -x "$driver" ]; then
  echo "flash_bench is not built in $build (cmake --build $build --target flash_bench)" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen "$driver"
