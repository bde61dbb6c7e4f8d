#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them: scripts/bench.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"
for script in bench/run_*.sh; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .sh); name=${name#run_}
  if [ $# -eq 0 ] || printf '%s\n' "$@" | grep -qx "$name"; then
    echo "== $name"; bash "$script"
  fi
done
