#!/usr/bin/env bash
# Tries a built Debian package as an athlete and a host would: unpacks it into a temporary
# root, starts the installed app offscreen in a fresh home until its first window shows,
# and starts the installed account server and asks it for /api/version. Leaves nothing behind.
set -euo pipefail
deb=${1:?usage: try-package.sh PACKAGE.deb}
work=$(mktemp -d /tmp/tidewren-package.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
dpkg -x "$deb" "$work/root"
for program in tidewren tidewren-inspect tidewren-server; do
  [ -x "$work/root/usr/bin/$program" ] || { echo "try-package: usr/bin/$program missing" >&2; exit 1; }
done

# The app: its first window shows labels, which the text probe writes down.
mkdir -p "$work/home"
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=offscreen \
  TIDEWREN_TEXT_PROBE="$work/probe.txt" "$work/root/usr/bin/tidewren" >"$work/app.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 120); do
  [ -s "$work/probe.txt" ] && break
  kill -0 "${pids[0]}" 2>/dev/null || { echo "try-package: tidewren ended early" >&2; cat "$work/app.log" >&2; exit 1; }
  sleep 0.5
done
[ -s "$work/probe.txt" ] || { echo "try-package: tidewren showed no window" >&2; cat "$work/app.log" >&2; exit 1; }

# The server, on a free loopback port with a database of its own.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$work/root/usr/bin/tidewren-server" --listen "127.0.0.1:$port" --database "$work/server.db" >"$work/server.log" 2>&1 &
pids+=($!)
answer=""
for _ in $(seq 1 60); do
  answer=$(python3 - "$port" <<'PY' 2>/dev/null || true
import sys, urllib.request, urllib.error
try:
    reply = urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/api/version", timeout=2)
    print(reply.status, reply.read().decode())
except urllib.error.HTTPError as e:
    print(e.code, e.read().decode())
PY
)
  [ -n "$answer" ] && break
  sleep 0.5
done
[ -n "$answer" ] || { echo "try-package: tidewren-server did not answer" >&2; cat "$work/server.log" >&2; exit 1; }
echo "try-package: app window shown ($(wc -l <"$work/probe.txt") labels); server answered /api/version: $answer"
