#!/usr/bin/env bash
# The Windows build under Wine beside the Linux build, as whole processes, in one run:
#   fit     `tidewren-inspect scan` of a folder of every FIT file of tests/data/fit, 100 copies each;
#   import  `tidewren-inspect scan` of the export ZIP of 3,000 activities that import_folder_bench
#           generates;
#   start   tidewren.exe from launch to its first window under Wine (Xvfb), five starts; the window
#           is seen through the text probe, which writes four times a second.
# Needs a kit (scripts/windows-kit.sh). Both inspect builds are optimised (bench and windows-mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
kit=$(scripts/windows-kit.sh --find) || { echo "wine bench: no kit; scripts/windows-kit.sh makes one" >&2; exit 1; }
export TIDEWREN_WINDOWS_KIT=$kit
. scripts/windows/configure.sh
configure_windows_build
cmake --build --preset windows-mingw --target tidewren tidewren-inspect >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench --target tidewren-inspect import_folder_bench >/dev/null

work=$(mktemp -d /tmp/tidewren-wine-bench.XXXXXX)
cleanup() {
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
. scripts/windows/wine.sh
wine_prefix "$work" "$kit"
wine_display

linux=build/bench/src/app/tidewren-inspect
windows="env HOME=$wine_home wine build/windows-mingw/tidewren-inspect.exe"
mkdir -p "$work/fit"
for i in $(seq 1 100); do
  for f in tests/data/fit/*.fit; do cp "$f" "$work/fit/$i-$(basename "$f")"; done
done
# The whole Garmin export as the athlete drops it into the import folder: one ZIP.
build/bench/bench/import_folder_bench generate "$work/export" >/dev/null

echo "== fit: $(ls "$work/fit" | wc -l) files, $(du -sm "$work/fit" | cut -f1) MB"
hyperfine -N --warmup 1 --runs 5 "$linux scan $work/fit" "$windows scan '$(windows_path "$work/fit")'"
echo "== import: a ZIP of 3,000 activities, $(du -sm "$work/export" | cut -f1) MB"
hyperfine -N --warmup 1 --runs 5 "$linux scan $work/export" "$windows scan '$(windows_path "$work/export")'"

echo "== start: launch to first window of tidewren.exe under Wine"
for run in 1 2 3 4 5 6; do
  rm -f "$work/probe.txt"
  started=$(date +%s.%N)
  TIDEWREN_TEXT_PROBE=$(windows_path "$work/probe.txt") win build/windows-mingw/tidewren.exe >/dev/null 2>&1 &
  app=$!
  until [ -s "$work/probe.txt" ]; do sleep 0.02; done
  shown=$(date +%s.%N)
  win taskkill /im tidewren.exe >/dev/null 2>&1 || true
  wait "$app" 2>/dev/null || true
  # The first start also fills Wine's font cache; it is the warm-up.
  [ "$run" -eq 1 ] || python3 -c 'import sys; print(f"start {sys.argv[1]}: {float(sys.argv[3]) - float(sys.argv[2]):.2f} s")' \
    $((run - 1)) "$started" "$shown"
done
