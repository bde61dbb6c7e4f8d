#!/usr/bin/env bash
# 3000 FIT activities (1-3 h at 1 Hz) in one ZIP dropped into the watched import folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/bench/bench/import_folder_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" generate "$work/gen"
"$bin" import "$work/gen/export.zip"
