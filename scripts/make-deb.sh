#!/usr/bin/env bash
# Makes the Debian package from an already built tree: scripts/make-deb.sh BUILD_DIR.
# Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: make-deb.sh BUILD_DIR}
out="$build/package"
mkdir -p "$out"
(cd "$out" && cpack --config ../CPackConfig.cmake -G DEB >/dev/null)
ls "$out"/tidewren_*_amd64.deb
