#!/usr/bin/env bash
# Builds the fuzz targets (clang) and runs each for a bounded time: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A seeds=([fit_fuzz]=fit [gpx_fuzz]=gpx [tcx_fuzz]=tcx)

# Small archives of real files (one nested) seed the ZIP fuzzer.
zip_seeds="$work/zip-seeds"
mkdir -p "$zip_seeds"
if command -v python3 >/dev/null; then
  python3 - "$zip_seeds" <<'PY'
import io, sys, zipfile
out = sys.argv[1]
files = ["tests/data/tcx/no_hr.tcx", "tests/data/gpx/route.gpx", "tests/data/fit/garmin-edge-820-bike.fit"]
for i, name in enumerate(files):
    with zipfile.ZipFile(f"{out}/seed{i}.zip", "w", zipfile.ZIP_DEFLATED) as z:
        z.write(name, "Export/" + name.split("/")[-1])
inner = io.BytesIO()
with zipfile.ZipFile(inner, "w", zipfile.ZIP_STORED) as z:
    z.write(files[0], "inner/run.tcx")
with zipfile.ZipFile(f"{out}/nested.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("inner.zip", inner.getvalue())
PY
fi
mkdir -p build/fuzz/artifacts # a crashing input stays here
# A few real-looking Overpass answers seed the supply-point fuzzer.
overpass_seeds="$work/overpass-seeds"
mkdir -p "$overpass_seeds"
printf '%s' '{"elements":[{"type":"node","lat":51.001,"lon":7.0,"tags":{"amenity":"drinking_water"}},{"type":"node","lat":51.01,"lon":7.001,"tags":{"shop":"bakery","name":"Kornfeld"}}]}' > "$overpass_seeds/two.json"
printf '%s' '{"version":0.6,"elements":null}' > "$overpass_seeds/null.json"
printf '%s' '{"elements":[1,"x",{"lat":51.0},{"lat":51.0,"lon":7.0,"tags":{"amenity":"fuel"}}]}' > "$overpass_seeds/odd.json"

# Profiles, credentials and odd bodies seed the account server's request fuzzer.
server_seeds="$work/server-seeds"
mkdir -p "$server_seeds"
printf '%s' '{"userName":"Ann","userScore":82,"userLongestRun":12.5,"trainingDays":[2,4],"extraSports":["Rad"],"onboardingDone":true,"duathlonSecond":"Rad"}' > "$server_seeds/sync.json"
printf '%s' '{"email":" Ann@Test.DE ","name":"Ann","password":"geheim123"}' > "$server_seeds/register.json"
printf '%s' '{"userScore":82.5,"x":{"y":[null,"\u00e4"]}}' > "$server_seeds/odd.json"

for target in fit_fuzz gpx_fuzz tcx_fuzz zip_fuzz overpass_fuzz server_request_fuzz; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ "$target" = zip_fuzz ]; then
    cp "$zip_seeds"/* "$corpus/" 2>/dev/null || true
  elif [ "$target" = overpass_fuzz ]; then
    cp "$overpass_seeds"/* "$corpus/"
  elif [ "$target" = server_request_fuzz ]; then
    cp "$server_seeds"/* "$corpus/"
  else
    find "tests/data/${seeds[$target]}" -maxdepth 1 -type f ! -name '*.json' -exec cp {} "$corpus/" \;
  fi
  echo "== $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/" "$corpus" 2>&1 | tail -n 4
done
