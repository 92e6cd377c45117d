#!/usr/bin/env bash
# Runs the sitting benchmark from a build folder (default: build/).
set -euo pipefail
exec bash "$(dirname "$0")/../support/run_built.sh" sitting sitting_bench "$@"
