#!/usr/bin/env bash
# A 20 MB GPX track (written to a temporary folder by the benchmark itself) read by the route
# reader and by `xmllint --stream --noout`; compare the MB/s columns.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/bench}
"$build/bench/gpx_bench" --benchmark_min_time=2 "$@"
