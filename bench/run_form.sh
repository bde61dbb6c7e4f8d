#!/usr/bin/env bash
# The form curve over ten years of one activity a day: from the catalogue, and from the loads alone.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/bench}
"$build/bench/form_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
