#!/usr/bin/env bash
# Runs the summary report benchmark from a build folder (default: build/).
set -euo pipefail
exec bash "$(dirname "$0")/../support/run_built.sh" report report_bench "$@"
