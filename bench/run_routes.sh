#!/usr/bin/env bash
# Route analysis on a route of 50,000 points: the samples, placing an Overpass answer, the advice text.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/bench}
"$build/bench/routes_bench" "$@"
