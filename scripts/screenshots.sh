#!/usr/bin/env bash
# Renders every screen to PNG: scripts/screenshots.sh OUTDIR [GROUP], GROUP one of
# shell, activities, plan, dashboard, onboarding, routes, gear, account, help, progress, settings
# (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: scripts/screenshots.sh OUTDIR [GROUP]}
mkdir -p "$out"
out=$(cd "$out" && pwd)
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target tidewren-screenshots
QT_QPA_PLATFORM=offscreen build/dev/src/app/tidewren-screenshots "$out" ${2:+"$2"}
