#!/usr/bin/env bash
# Installs what is missing, builds the optimised application and tidewren-inspect, and starts the app.
# Arguments are passed on (for example --screen=4).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tidewren tidewren-inspect
exec build/release/src/app/tidewren "$@"
