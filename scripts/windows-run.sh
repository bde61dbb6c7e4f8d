#!/usr/bin/env bash
# Starts a program of the Windows build under Wine, by hand:
#   scripts/windows-run.sh tidewren.exe [ARGUMENTS...]
# in a prefix kept under ~/.cache/tidewren/wine, so that the app's data stays from one start to
# the next. Build first: scripts/windows-test.sh, or the windows-mingw preset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: scripts/windows-run.sh PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
kit=$("$root/scripts/windows-kit.sh" --find) || { echo "windows-run: no kit; scripts/windows-kit.sh makes one" >&2; exit 1; }
program=$root/build/windows-mingw/$1
shift
[ -f "$program" ] || { echo "windows-run: $program is not built yet" >&2; exit 1; }
. "$root/scripts/windows/wine.sh"
wine_prefix "${XDG_CACHE_HOME:-$HOME/.cache}/tidewren/wine" "$kit"
trap wine_stop EXIT
win "$program" "$@"
