#!/usr/bin/env bash
# FIT decode throughput on tests/data/fit: ours (decoder alone and the whole import) and the
# official JavaScript SDK in Node on the same files, in MB/s (10^6 bytes), and the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BENCH_BUILD_DIR:-build/bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/fit_decode" --benchmark_out="$work/ours.json" --benchmark_out_format=json
node bench/fit_sdk_decode.mjs node_modules tests/data/fit > "$work/sdk.json"
node -e '
const fs = require("fs");
const ours = JSON.parse(fs.readFileSync(process.argv[1])).benchmarks;
const sdk = JSON.parse(fs.readFileSync(process.argv[2]));
console.log(`official SDK (Node ${process.version}): ${sdk.mbPerSecond.toFixed(1)} MB/s`);
for (const b of ours) {
  const mb = b.bytes_per_second / 1e6;
  console.log(`${b.name}: ${mb.toFixed(0)} MB/s, ${(mb / sdk.mbPerSecond).toFixed(0)}x the SDK`);
}' "$work/ours.json" "$work/sdk.json"
