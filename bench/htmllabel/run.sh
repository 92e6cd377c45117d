#!/usr/bin/env bash
# Runs the HTML label benchmark from a build folder (default: build/).
set -euo pipefail
QT_QPA_PLATFORM=offscreen exec bash "$(dirname "$0")/../support/run_built.sh" htmllabel htmllabel_bench "$@"
