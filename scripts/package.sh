#!/usr/bin/env bash
# Builds the Debian package of the application and the account server from a release build:
# build/release/package/tidewren_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tidewren tidewren-inspect tidewren-server
scripts/make-deb.sh build/release
