#!/usr/bin/env bash
# Runs a benchmark's built driver from a build folder (default: build/):
#   run_built.sh FOLDER TARGET [BUILD]
# FOLDER is the benchmark's folder under bench/, TARGET its driver. Build the target first:
#   cmake --build BUILD --target TARGET
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
folder="$1"
target="$2"
build="${3:-$root/build}"
driver="$build/bench/$folder/$target"
if [ ! -x "$driver" ]; then
  echo "$target is not built in $build (cmake --build $build --target $target)" >&2
  exit 1
fi
exec "$driver"
