#!/usr/bin/env bash
# Load test of tidewren-server with wrk over loopback: GET /api/me and POST /api/sync on
# SQLite and (when a throwaway cluster can be started) PostgreSQL, GET /api/me again beside
# 1,000 slow clients (with the server's memory), plus POST /api/login on SQLite.
#   bench/server_bench.sh
#   TIDEWREN_SERVER_BIN=build/x/server/tidewren-server bench/server_bench.sh   # skip the build
# Knobs: BENCH_DURATION (20s), BENCH_CONNECTIONS (64), LOGIN_DURATION (10s), LOGIN_CONNECTIONS (8),
# TIDEWREN_SERVER_THREADS is read by the server itself.
# This is a benchmark, not a test: it prints figures and fails only when something cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."

duration=${BENCH_DURATION:-20s}
connections=${BENCH_CONNECTIONS:-64}
login_duration=${LOGIN_DURATION:-10s}
login_connections=${LOGIN_CONNECTIONS:-8}

command -v wrk >/dev/null || { echo "server_bench: wrk is not installed" >&2; exit 1; }
command -v curl >/dev/null || { echo "server_bench: curl is not installed" >&2; exit 1; }

# The release server alone (the "server" preset): a debug or sanitizer build would
# measure the instrumentation, not the server.
bin=${TIDEWREN_SERVER_BIN:-}
if [[ -z $bin ]]; then
  cmake --preset server >/dev/null
  cmake --build --preset server
  bin=build/server/server/tidewren-server
fi
[[ -x $bin ]] || { echo "server_bench: no server binary at $bin" >&2; exit 1; }

work=$(mktemp -d)
pgdir=
server_pid=
results=$work/results.tsv

# Whatever happens, no server, cluster or temporary file is left behind.
cleanup() {
  stop_server || true
  if [[ -n $pgdir ]]; then scripts/pg_cluster.sh stop "$pgdir" >/dev/null 2>&1 || true; fi
  rm -rf -- "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start_server LABEL DATABASE [VAR=VALUE...]: port 0 lets the kernel pick a free port; the
# server names it on stderr, which also gets one log line per request, so it goes to a file.
start_server() {
  local label=$1 database=$2; shift 2
  log=$work/server-$label.log
  env "$@" "$bin" --listen 127.0.0.1:0 --database "$database" 2>"$log" &
  server_pid=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's|^tidewren-server listening on http://127\.0\.0\.1:\([0-9]*\) .*|\1|p' "$log")
    [[ -n $port ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $port ]]; then
    echo "server_bench: the server did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  base=http://127.0.0.1:$port
}

# SIGTERM is the server's orderly stop; wait so the next run has both cores to itself.
stop_server() {
  [[ -n $server_pid ]] || return 0
  kill -TERM "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=
}

email=bench@example.org
password=correct-horse-battery
register() {
  local reply
  reply=$(curl -sS -X POST -H 'Content-Type: application/json' \
    -d "{\"email\":\"$email\",\"name\":\"Ann\",\"password\":\"$password\"}" "$base/api/register")
  token=$(sed -n 's/.*"token":"\([^"]*\)".*/\1/p' <<<"$reply")
  [[ -n $token ]] || { echo "server_bench: register failed: $reply" >&2; exit 1; }
}

# The bodies go through wrk Lua scripts, as wrk takes a body no other way.
cat >"$work/sync.lua" <<'EOF'
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.body = '{"userName":"Ann","userSport":"Laufen","userGoal":"10 km","userScore":82,"trainingDays":[2,4,6],"extraSports":[],"supplementStock":["Gels"],"deviceBrand":"Garmin","onboardingDone":true,"userWeightKg":61,"userHrMax":null,"userGoalTime":null,"userFtp":null,"duathlonSecond":"Rad"}'
EOF
cat >"$work/login.lua" <<EOF
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.body = '{"email":"$email","password":"$password"}'
EOF

# measure BACKEND ENDPOINT WRK-ARGS...: runs wrk and keeps requests/s, p99 (in ms) and the
# count of failed requests (non-2xx answers plus socket errors), which would void the figures.
# wrk leaves requests slower than its timeout (2 s by default) out of the latencies and counts
# them as errors; 10 s keeps the slow ones in the p99.
measure() {
  local backend=$1 endpoint=$2; shift 2
  local out=$work/wrk-$backend-${endpoint//[^a-z]/_}.txt
  echo "== $backend $endpoint: wrk $*" >&2
  wrk --timeout 10s "$@" >"$out"
  sed 's/^/   /' "$out" >&2
  awk -v backend="$backend" -v endpoint="$endpoint" '
    function ms(v) {
      if (v ~ /us$/) return substr(v, 1, length(v) - 2) / 1000
      if (v ~ /ms$/) return substr(v, 1, length(v) - 2) + 0
      if (v ~ /m$/) return substr(v, 1, length(v) - 1) * 60000
      if (v ~ /s$/) return substr(v, 1, length(v) - 1) * 1000
      return v + 0
    }
    /^Requests\/sec:/ { rps = $2 }
    $1 == "99%" { p99 = ms($2) }
    /Non-2xx or 3xx responses:/ { failed += $NF }
    /Socket errors:/ { gsub(/,/, ""); failed += $4 + $6 + $8 + $10 }
    END { printf "%s\t%s\t%.0f\t%.2f\t%d\n", backend, endpoint, rps, p99, failed }
  ' "$out" >>"$results"
}

# The account endpoints at the given concurrency, on the server started last.
measure_account() {
  local backend=$1
  measure "$backend" "GET /api/me" -t2 -c"$connections" -d"$duration" --latency \
    -H "Authorization: Bearer $token" "$base/api/me"
  measure "$backend" "POST /api/sync" -t2 -c"$connections" -d"$duration" --latency \
    -H "Authorization: Bearer $token" -s "$work/sync.lua" "$base/api/sync"
}

echo "server: $bin, threads ${TIDEWREN_SERVER_THREADS:-default}, $(nproc) cores," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2

# SQLite: a fresh file per run, as a new server would have.
start_server sqlite "$work/bench.db"
register
measure_account sqlite
stop_server

# The same next to 1,000 clients that hold connections open, half dripping a head that never
# ends, half silent, reopened as soon as the server closes them; then the server's memory.
start_server sqlite-crowd "$work/bench.db" TIDEWREN_SERVER_LIMITS_CONNECTIONS_PER_ADDRESS=2000
python3 bench/hold_connections.py 127.0.0.1 "$port" 1000 >"$work/crowd.log" 2>&1 &
crowd_pid=$!
for _ in $(seq 100); do grep -q '^open' "$work/crowd.log" && break; sleep 0.1; done
measure sqlite "GET /api/me beside 1,000 slow clients" -t2 -c"$connections" -d"$duration" --latency \
  -H "Authorization: Bearer $token" "$base/api/me"
crowd_rss_mb=$(($(ps -o rss= -p "$server_pid") / 1024))
kill "$crowd_pid" 2>/dev/null || true
wait "$crowd_pid" 2>/dev/null || true
stop_server

# Login on the same file; Argon2 is slow on purpose, so fewer connections and a shorter run. The
# default of 10 attempts per 15 minutes per address and e-mail would answer nearly all with 429.
start_server sqlite-login "$work/bench.db" TIDEWREN_SERVER_LIMITS_AUTH_ATTEMPTS=1000000
measure sqlite "POST /api/login" -t2 -c"$login_connections" -d"$login_duration" --latency \
  -s "$work/login.lua" "$base/api/login"
stop_server

# PostgreSQL in a throwaway cluster. pg_cluster.sh runs the cluster as the postgres user when
# we are root, so its folder lies outside our private (mode 700) temporary folder.
pgdir=$(mktemp -d /tmp/tw-pg.XXXXXX)
chmod 755 "$pgdir"
if url=$(scripts/pg_cluster.sh start "$pgdir" 2>"$work/pg.log"); then
  start_server postgres "$url"
  register
  measure_account postgres
  stop_server
else
  echo "server_bench: PostgreSQL could not be started, its rows are left out:" >&2
  tail -n 3 "$work/pg.log" >&2
  printf 'postgres\t%s\t-\t-\t-\n' "GET /api/me" "POST /api/sync" >>"$results"
fi

echo
echo "| backend | endpoint | requests/s | p99 latency | failed (non-2xx, socket errors) |"
echo "| --- | --- | ---: | ---: | ---: |"
awk -F'\t' '{ printf "| %s | %s | %s | %s%s | %s |\n", $1, $2, $3, $4, ($4 == "-" ? "" : " ms"), $5 }' "$results"
echo
echo "Resident memory of the server with 1,000 slow clients: $crowd_rss_mb MB"
