#!/usr/bin/env bash
# Runs the substitution benchmark from a build folder (default: build/).
set -euo pipefail
exec bash "$(dirname "$0")/../support/run_built.sh" substitution substitution_bench "$@"
