#!/usr/bin/env bash
# Builds the Windows programs and tests with MinGW-w64 against the kit (scripts/windows-kit.sh)
# and runs them under Wine, in a throwaway prefix:
#   - every test executable;
#   - tidewren-inspect.exe on every real device file, its JSON compared with the Linux build's;
#   - tidewren.exe on the windows platform plugin under Xvfb: dashboard, state file, an import,
#     a restart, and screenshots (light and dark, wide and narrow) into build/windows-mingw/screens;
#   - TIDEWREN-Setup.exe, signed with a throwaway certificate: the update's signature check on it,
#     a silent install, the installed app updating itself to the next build that tidewren-server.exe
#     offers (downloaded over HTTPS from loopback), and an uninstall that keeps the athlete's data.
# Every program it starts has a time limit. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/apt-install.sh wine64 wine xvfb xauth imagemagick curl xdotool openssl
. scripts/windows/configure.sh
build_windows || { echo "windows-test: no kit; scripts/windows-kit.sh makes one" >&2; exit 1; }
kit=$TIDEWREN_WINDOWS_KIT
build=$root/build/windows-mingw
# The Linux build's answers, for the comparison.
cmake --preset dev >/dev/null
cmake --build --preset dev --target tidewren-inspect >/dev/null

work=$(mktemp -d /tmp/tidewren-wine.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wine_stop
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. scripts/windows/wine.sh
wine_prefix "$work" "$kit"
wine_display
failures=0
fail() {
  echo "windows-test: FAILED: $*" >&2
  failures=$((failures + 1))
}

# --- The test executables, several at once. The account server's run on SQLite only: the kit's
# Qt has no PostgreSQL driver, so the cluster that scripts/test.sh may have started is not theirs.
# Those that ask Node.js for the FIT SDK's answer are not cross-built: Wine cannot start the
# Linux Node.js, and the code they check is the same as on Linux.
mapfile -t test_exes < <(find "$build" -maxdepth 1 \( -name '*_test.exe' -o -name '*_tests.exe' \) | sort)
mkdir -p "$work/tests"
(unset TIDEWREN_TEST_POSTGRES && QT_QPA_PLATFORM=offscreen HOME=$wine_home \
  python3 scripts/windows/run_tests.py --jobs "$(nproc)" --timeout 1200 --logs "$work/tests" \
    --in-turn platform_tests,app_tests "${test_exes[@]}") ||
  fail "the test executables"

# --- tidewren-inspect: the same JSON from both builds for every real file.
data=("$root/tests/data")
[ -d ../shared/data ] && data+=("$(realpath ../shared/data)")
mapfile -t files < <(find "${data[@]}" -type f \( -iname '*.fit' -o -iname '*.gpx' -o -iname '*.tcx' \) | sort)
mapfile -t routes < <(printf '%s\n' "${files[@]}" | grep -i '\.gpx$')
compare_inspect() { # KIND FILE...
  local kind=$1
  shift
  timeout 300 build/dev/src/app/tidewren-inspect "$kind" "$@" >"$work/inspect-linux.json" 2>/dev/null || true
  local windows_files=() status=0
  for f in "$@"; do windows_files+=("$(windows_path "$f")"); done
  wine_time_limit=300 win "$build/tidewren-inspect.exe" "$kind" "${windows_files[@]}" >"$work/inspect-windows.json" \
    2>"$work/inspect-windows.err" || status=$?
  if [ $status = 124 ] || [ $status = 137 ]; then
    fail "tidewren-inspect.exe $kind did not end within 300 s; its last lines:"
    tail -5 "$work/inspect-windows.json" "$work/inspect-windows.err" | cut -c1-300 >&2
  fi
  python3 scripts/windows/same-json.py "$work/inspect-linux.json" "$work/inspect-windows.json" ||
    fail "tidewren-inspect $kind differs from the Linux build"
}
compare_inspect activity "${files[@]}"
compare_inspect route "${routes[@]}"
echo "windows-test: tidewren-inspect agrees with the Linux build on ${#files[@]} files"

# --- The app on a virtual display.
appdata=$(HOME=$wine_home timeout 60 winepath -u "$(win cmd /c echo %APPDATA% | tr -d '\r')")
profile=$(HOME=$wine_home timeout 60 winepath -u "$(win cmd /c echo %USERPROFILE% | tr -d '\r')")
state=$appdata/TIDEWREN/state.json
probe=$work/probe.txt
screens=$build/screens
mkdir -p "$screens"

app_pid=""
app_exe=$build/tidewren.exe
start_app() { # [QT ARGUMENTS...]
  rm -f "$probe"
  TIDEWREN_TEXT_PROBE=$(windows_path "$probe") win "$app_exe" "$@" >>"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}
wait_for() { # SECONDS DESCRIPTION COMMAND...: true once COMMAND succeeds
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq 1 $((seconds * 4))); do
    "$@" && return 0
    sleep 0.25
  done
  fail "$what"
  return 1
}
probe_has() { [ -s "$probe" ] && grep -q "$1" "$probe"; }
stop_app() {
  # Closing the window the way a user does lets the app save. A process that lingers after that
  # would refuse the next start, so it counts as a failure.
  win taskkill /im tidewren.exe >/dev/null 2>&1 || true
  ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  wait_for 10 "tidewren.exe did not end within 10 s of its window closing" ended || kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}
screenshot() { # NAME: the display once the window shows and has settled
  local file=$screens/$1.png last=$work/last-capture.ppm now=$work/capture.ppm shown=0
  rm -f "$last"
  settled() {
    import -display "$DISPLAY" -window root "$now" 2>/dev/null || return 1
    # An empty display is one colour. A window still painting differs from the capture before;
    # one with a blinking caret never stops changing, so a few captures with content will do.
    [ "$(convert "$now" -format '%[fx:standard_deviation>0]' info:)" = 1 ] || return 1
    shown=$((shown + 1))
    { [ -f "$last" ] && cmp -s "$now" "$last"; } || [ $shown -ge 8 ] && return 0
    mv "$now" "$last"
    return 1
  }
  if wait_for 30 "no window of tidewren.exe on the display for $1" settled; then
    convert "$now" "$file"
  fi
}

# A fresh start, on the athlete's first day: a first window.
start_app
wait_for 60 "tidewren.exe showed no window" probe_has . || { cat "$work/app.log" >&2; }
screenshot first-start
stop_app
# The first start writes the state file; what it wrote there must outlive every restart below.
tester_id() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("testerId", ""))' "$state"; }
first_tester=""
if [ -s "$state" ]; then
  first_tester=$(tester_id)
  [ -n "$first_tester" ] || fail "the first start wrote no tester id into $state"
else
  fail "state.json did not appear in %APPDATA%\\TIDEWREN"
  echo '{}' >"$state"
fi
state_set() { # KEY=JSON...: changes the state file as a user's earlier session would have
  python3 - "$state" "$@" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
for pair in sys.argv[2:]:
    key, value = pair.split('=', 1)
    state[key] = json.loads(value)
json.dump(state, open(sys.argv[1], 'w'))
PY
}
# A known athlete from here on, so that the dashboard is the start screen.
state_set userSport='"Laufen"' userName='"Mara"' onboardingDone=true weatherEnabled=false notificationsEnabled=false \
  themeMode='"light"'
start_app
wait_for 60 "tidewren.exe did not reach the dashboard" probe_has $'^screenTitle\tHallo Mara' || cat "$probe" >&2 || true
screenshot dashboard-light-1280x800
# A watch file dropped into the import folder lands in the app.
mkdir -p "$profile/Documents/TIDEWREN-Import"
cp "$(ls tests/data/fit/*.fit | head -1)" "$profile/Documents/TIDEWREN-Import/"
wait_for 60 "an imported FIT file did not reach the app" probe_has $'^syncLine\tSynchronisiert · 1 Aktivität$' ||
  cat "$probe" >&2 || true
stop_app

# Restarted on the feed (the third destination): the import is still there.
start_app --screen=2
wait_for 60 "after a restart the feed did not show the import" probe_has $'^feedCount\t1 importierte Einheit$' ||
  cat "$probe" >&2 || true
screenshot feed-light-wide
stop_app

# Light and dark, wide and narrow, each from a restart.
dashboard_screenshot() { # THEME WIDTHxHEIGHT
  state_set themeMode="\"$1\""
  start_app -qwindowgeometry "$2+0+0"
  if wait_for 60 "the $1 dashboard at $2 did not show" probe_has $'^screenTitle\tHallo Mara'; then
    screenshot "dashboard-$1-$2"
  fi
  stop_app
}
dashboard_screenshot dark 420x860
dashboard_screenshot dark 1280x800
dashboard_screenshot light 420x860
[ "$(tester_id)" = "$first_tester" ] || fail "the tester id of the first start did not survive the restarts"
echo "windows-test: tidewren.exe ran; screenshots in $screens"

# --- The update's servers on loopback: tidewren-server.exe offers the next build in its version
# file, and an HTTPS server hands out its installer under a throwaway certificate from a throwaway
# CA, which the prefix is made to trust below.
downloads=$work/downloads
mkdir -p "$downloads"
. scripts/windows/throwaway_cert.sh
throwaway_ca "$work/tls-ca.key" "$work/tls-ca.pem" "TIDEWREN Download-Test-CA"
throwaway_leaf "$work/tls-ca.key" "$work/tls-ca.pem" "$work/tls.key" "$work/tls.pem" 127.0.0.1 \
  "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1"
python3 scripts/windows/serve_https.py --dir "$downloads" --cert "$work/tls.pem" --key "$work/tls.key" \
  --port-file "$work/https-port" >"$work/https.log" 2>&1 &
pids+=($!)
wait_for 30 "the HTTPS download server did not start" test -s "$work/https-port" || cat "$work/https.log" >&2
build_number=$(sed -n 's/^TIDEWREN_BUILD:STRING=//p' "$build/CMakeCache.txt")
next_build=$((build_number + 1))
printf '{"build": %d, "version": "0.9.4 (Build %d)", "notes": "Die Testversion für den Update-Lauf unter Wine.", "windowsUrl": "https://127.0.0.1:%s/TIDEWREN-Setup.exe"}\n' \
  "$next_build" "$next_build" "$(cat "$work/https-port")" >"$work/version.json"
server_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# It serves until the end of the run.
TIDEWREN_SERVER_FILES_VERSION=$(windows_path "$work/version.json") wine_time_limit=1800 win "$build/tidewren-server.exe" \
  --listen "127.0.0.1:$server_port" --database "$(windows_path "$work/server.db")" >"$work/server.log" 2>&1 &
pids+=($!)
version_answers() {
  status=$(curl -s -m 10 -o "$work/version-answer.json" -w '%{http_code}' "http://127.0.0.1:$server_port/api/version" || true)
  [ "$status" = 200 ]
}
if wait_for 60 "tidewren-server.exe did not offer the version file at /api/version" version_answers; then
  echo "windows-test: tidewren-server.exe offers $(cat "$work/version-answer.json")"
else
  cat "$work/server.log" >&2
fi

# --- The installer, signed with a throwaway certificate: a silent install, the app from the
# install folder, its update to the next build, and an uninstall that leaves the athlete's data.
failures_before_installer=$failures
if timeout 900 scripts/windows-installer.sh --test-certificate --next-build >"$work/installer.log" 2>&1; then
  cp "$build/TIDEWREN-Setup-next.exe" "$downloads/TIDEWREN-Setup.exe"
  # The update's signature check on it, as far as Wine's WinVerifyTrust goes: it checks that a
  # signature is there, covers the file and names the publisher, but not whom its chain leads to.
  publisher=$(sed -n 's/^TIDEWREN_PUBLISHER:STRING=//p' "$build/CMakeCache.txt")
  signature() { # FILE PUBLISHER: trusted or refused
    win "$build/tidewren-signature-probe.exe" check "$(windows_path "$1")" "$2" | tr -d '\r'
  }
  for ca in "$build/test-signing-ca.pem" "$work/tls-ca.pem"; do
    win "$build/tidewren-signature-probe.exe" trust "$(windows_path "$ca")" ||
      fail "$(basename "$ca") could not be added to the prefix's trusted roots"
  done
  cp "$build/TIDEWREN-Setup.exe" "$work/tampered.exe"
  printf 'x' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc 2>/dev/null
  [ "$(signature "$build/TIDEWREN-Setup.exe" "$publisher")" = trusted ] || fail "the signed installer failed the update's check"
  [ "$(signature "$build/TIDEWREN-Setup.exe" "Someone Else")" = refused ] || fail "another publisher's installer passed"
  [ "$(signature "$build/tidewren-inspect.exe" "$publisher")" = refused ] || fail "an unsigned program passed"
  [ "$(signature "$work/tampered.exe" "$publisher")" = refused ] || fail "a changed installer passed"

  localappdata=$(HOME=$wine_home timeout 60 winepath -u "$(win cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
  install=$localappdata/Programs/TIDEWREN
  uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TIDEWREN'
  start_menu=$appdata/Microsoft/Windows/Start\ Menu/Programs/TIDEWREN.lnk
  win "$build/TIDEWREN-Setup.exe" /SILENT >/dev/null 2>&1 || fail "TIDEWREN-Setup.exe /SILENT failed"
  [ -f "$install/tidewren.exe" ] || fail "the silent install put no tidewren.exe into $install"
  win reg query "$uninstall_key" /v DisplayVersion >/dev/null 2>&1 || fail "the install is not in the user's Apps list"
  [ -f "$start_menu" ] || fail "the install made no Start-menu entry"
  # Only what the install folder holds: the kit's and MinGW's folders are off the search path.
  app_exe=$install/tidewren.exe
  build_winepath=$WINEPATH
  WINEPATH=''
  # With an account server the app asks for an account first; this athlete went on without one.
  export TIDEWREN_SERVER_URL=http://127.0.0.1:$server_port
  state_set authSkipped=true
  start_app
  if wait_for 60 "the installed tidewren.exe did not reach the dashboard" probe_has $'^screenTitle\tHallo Mara'; then
    screenshot installed-dashboard
  fi
  # The update, end to end: the app finds the next build offered, the athlete takes it, the app
  # downloads it over HTTPS, checks its signature, hands over to it with /SILENT
  # /CLOSEAPPLICATIONS and ends; the installer replaces the files and starts the new build, which
  # writes its probe to the same file (the environment is passed on).
  if wait_for 60 "the installed app did not offer the next build" probe_has $'^updateText\t'; then
    screenshot update-offer
    # The offer answers no Enter (it opens over whatever is being typed). Its keys start on
    # "Später", the first of its only two focusable widgets; Tab moves to "Jetzt aktualisieren"
    # and Space presses the focused button.
    xdotool key --window "$(xdotool search --name 'Update verfügbar' | head -1)" Tab space 2>/dev/null ||
      fail "no update dialog window to take the update in"
  fi
  ended() { ! kill -0 "$app_pid" 2>/dev/null; }
  # The app ends once it has handed over; a failed update says why in a note instead.
  update_note=$'^snackBar\t\\(Update\\|Download\\) '
  ended_or_noted() { ended || probe_has "$update_note"; }
  if ! wait_for 120 "the app did not end to let the update in" ended_or_noted || ! ended; then
    ! probe_has "$update_note" || fail "the app did not take the update: $(sed -n 's/^snackBar\t//p' "$probe")"
    screenshot update-not-taken
    tail -20 "$work/app.log" >&2 || true
    # Which step it stopped at: the download, the installer, or the app's own exit.
    echo "windows-test: downloaded installers: $(find "$WINEPREFIX/drive_c/users" -iname 'TIDEWREN-Setup-*.exe' | tr '\n' ' ')" >&2
    echo "windows-test: running: $(pgrep -af '\.exe' | grep -v 'C:\\windows' | tr '\n' ';')" >&2
    [ ! -f "$probe" ] || echo "windows-test: the probe was last written $(($(date +%s) - $(stat -c %Y "$probe"))) s ago" >&2
  fi
  updated() { probe_has "^build"$'\t'"$next_build\$" && probe_has $'^screenTitle\tHallo Mara'; }
  if wait_for 120 "build $next_build did not start after the update" updated; then
    screenshot updated-dashboard
  else
    head -3 "$probe" >&2 || true
  fi
  grep -q '"GET /TIDEWREN-Setup.exe HTTP/1.1" 200' "$work/https.log" ||
    fail "the update was not downloaded from the HTTPS server"
  cmp -s "$install/tidewren.exe" "$build/deploy-next/tidewren.exe" ||
    fail "the install folder does not hold build $next_build after the update"
  win taskkill /im tidewren.exe >/dev/null 2>&1 || true
  none_running() { ! pgrep -x tidewren.exe >/dev/null; }
  wait_for 10 "the updated app did not end when its window closed" none_running || pkill -x tidewren.exe || true
  unset TIDEWREN_SERVER_URL
  WINEPATH=$build_winepath
  app_exe=$build/tidewren.exe

  win "$install/uninstall.exe" /S >/dev/null 2>&1 || fail "uninstall.exe /S failed"
  # The uninstaller hands over to a copy of itself and returns at once.
  gone() { [ ! -e "$install" ]; }
  wait_for 60 "the uninstall left $install behind" gone || ls -R "$install" >&2 || true
  ! win reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall left the entry in the Apps list"
  [ ! -e "$start_menu" ] || fail "the uninstall left the Start-menu entry"
  [ -s "$state" ] || fail "the uninstall took the athlete's state.json"
  [ "$failures" != "$failures_before_installer" ] ||
    echo "windows-test: TIDEWREN-Setup.exe passed the signature checks, installed silently, ran installed, updated itself to build $next_build over HTTPS, uninstalled keeping the data"
else
  fail "scripts/windows-installer.sh"
  tail -30 "$work/installer.log" >&2
fi

if ((failures)); then
  echo "windows-test: $failures failure(s)" >&2
  exit 1
fi
echo "windows-test: everything passed under Wine"
