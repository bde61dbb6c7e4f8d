#!/usr/bin/env bash
# Builds the fuzz targets (clang) and runs each for a bounded time: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A seeds=([fit_fuzz]=fit [gpx_fuzz]=gpx [tcx_fuzz]=tcx [zip_fuzz]=zip)
for target in fit_fuzz gpx_fuzz tcx_fuzz zip_fuzz; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  seed_dir="tests/data/${seeds[$target]}"
  [ -d "$seed_dir" ] && find "$seed_dir" -maxdepth 1 -type f ! -name '*.json' -exec cp {} "$corpus/" \;
  [ -d "fuzz/seeds/$target" ] && cp fuzz/seeds/"$target"/* "$corpus/" 2>/dev/null || true
  echo "== $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" "$corpus" 2>&1 | tail -n 4
done
